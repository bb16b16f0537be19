#include "ui/review/review_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "ui/review/error_chart.h"
#include "exercise/practice_round.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "ui/render/text_codec.h"
#include "ui/review/hand_in_commands.h"
#include "ui/review/printing.h"
#include "ui/training/training_overview.h"

namespace zentora {

ReviewWindow::ReviewWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Traeningsoversigt"));
    setWindowTitle(QString::fromUtf8("Træningsoversigt"));
    setModal(false);
    resize(900, 720);

    auto* column = new QVBoxLayout(this);
    result_ = textLabel(this, "Resultat", 19, true);
    settings_ = textLabel(this, "Indstillinger", 14, false);
    settings_->setWordWrap(true);
    table_ = new TrainingTable(this);
    table_->setObjectName(QStringLiteral("Opgaver"));
    QLabel* chartHeading = textLabel(this, "DiagramOverskrift", 16, true);
    chartHeading->setText(QString::fromUtf8("Fejl fordelt på slags"));
    chart_ = new ErrorChart(this);

    printButton_ = new QPushButton(QString::fromUtf8("&Udskriv …"), this);
    printButton_->setObjectName(QStringLiteral("Udskriv"));
    handInButton_ = new QPushButton(QString::fromUtf8("&Aflever …"), this);
    handInButton_->setObjectName(QStringLiteral("Aflever"));
    handInButton_->setToolTip(QString::fromUtf8("Gem træningen som en fil, du kan aflevere til din lærer"));
    practiseButton_ = new QPushButton(QString::fromUtf8("Øv de stoffer, du missede"), this);
    practiseButton_->setObjectName(QStringLiteral("Oev"));
    closeButton_ = new QPushButton(QStringLiteral("Luk"), this);
    closeButton_->setObjectName(QStringLiteral("Luk"));
    closeButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addWidget(handInButton_);
    buttons->addStretch(1);
    buttons->addWidget(practiseButton_);
    buttons->addWidget(closeButton_);

    column->addWidget(result_);
    column->addWidget(settings_);
    column->addWidget(table_, 3);
    column->addWidget(chartHeading);
    column->addWidget(chart_, 2);
    column->addLayout(buttons);

    connect(printButton_, &QPushButton::clicked, this, &ReviewWindow::printRequested);
    connect(handInButton_, &QPushButton::clicked, this, &ReviewWindow::handInRequested);
    connect(practiseButton_, &QPushButton::clicked, this, &ReviewWindow::practiseRequested);
    connect(closeButton_, &QPushButton::clicked, this, &ReviewWindow::closeRequested);
}

void ReviewWindow::showReview(const Session& session)
{
    const TrainingRecord& record = session.ReviewRecord();
    const RecordSummary summary = Summarise(record);
    result_->setText(fromCp1252(ReviewResultText(summary)));
    // Settings changed on the way: one line each, with the exercises of each value.
    QStringList lines;
    for (const std::string& line : SettingsLines(record)) lines << fromCp1252(line);
    settings_->setText(lines.join(SettingsChanged(record) ? QStringLiteral("\n") : QStringLiteral("   ·   ")));
    table_->showRecord(record);
    chart_->setCounts(summary.ErrorsByCategory);
    // A training without exercises is nothing to hand in.
    handInButton_->setEnabled(!record.Exercises.empty());
    practiseButton_->setEnabled(session.Controls().PractiseMissed);
    practiseButton_->setToolTip(fromCp1252(session.PractiseMissedText()));
    closeButton_->setText(fromCp1252(session.ReviewCloseText()));
}

ReviewCommands::ReviewCommands(Session& session, PrintCommands& printing, HandInCommands& handIn, UserPrompts& prompts,
                               QWidget* parent)
    : session_(session), printing_(printing), handIn_(handIn), prompts_(prompts), parent_(parent)
{
    // The review shows with the session's phase, and follows the record
    // while it shows: the time may run out meanwhile.
    following_ = session_.Subscribe([this](TrainingEvent event, const TrainingRecord&) {
        if (event == TrainingEvent::PhaseChanged) followSession();
        else if (ChangesRecord(event) && window_ && window_->isVisible()) window_->showReview(session_);
    });
}

ReviewWindow& ReviewCommands::madeWindow()
{
    if (!window_) {
        window_ = new ReviewWindow(parent_);
        connect(window_, &ReviewWindow::printRequested, this, [this] {
            const TrainingRecord& record = session_.ReviewRecord();
            printing_.printReview(record, handIn_.handedInAs(record));
            // The print dialogs gave the keyboard back to whichever window they liked.
            window_->activateWindow();
        });
        connect(window_, &ReviewWindow::handInRequested, this, &ReviewCommands::handIn);
        connect(window_, &ReviewWindow::practiseRequested, this, &ReviewCommands::practise);
        connect(window_, &ReviewWindow::closeRequested, this, [this] { session_.CloseReview(); });
    }
    return *window_;
}

void ReviewCommands::handIn()
{
    // The dialogs take the keyboard; it comes back where it was in the review.
    QPointer<QWidget> focused = window_->focusWidget();
    handIn_.handIn(session_.ReviewRecord());
    window_->activateWindow();
    if (focused) focused->setFocus(Qt::OtherFocusReason);
}

void ReviewCommands::practise()
{
    const bool agreed = !session_.Controls().PracticeAsksFirst ||
                        prompts_.askYesNo(fromCp1252(Session::PauseQuestion()));
    if (!session_.PractiseMissed(agreed)) window_->activateWindow();
}

void ReviewCommands::showReview() { session_.OpenReview(); }

void ReviewCommands::followSession()
{
    const bool wanted = session_.Phase() == SessionPhase::Review;
    if (!wanted) {
        if (window_ && window_->isVisible()) window_->hide();
        return;
    }
    ReviewWindow& window = madeWindow();
    window.showReview(session_);
    if (window.isVisible()) return;
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace zentora
