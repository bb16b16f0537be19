#include "ui/review/review_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "ui/review/error_chart.h"
#include "exercise/practice_round.h"
#include "exercise/record_summary.h"
#include "ui/review/printing.h"
#include "ui/review/review_text.h"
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
    practiseButton_ = new QPushButton(QString::fromUtf8("Øv de stoffer, du missede"), this);
    practiseButton_->setObjectName(QStringLiteral("Oev"));
    closeButton_ = new QPushButton(QStringLiteral("Luk"), this);
    closeButton_->setObjectName(QStringLiteral("Luk"));
    closeButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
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
    connect(practiseButton_, &QPushButton::clicked, this, &ReviewWindow::practiseRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void ReviewWindow::showRecord(const TrainingRecord& record, bool practising)
{
    const RecordSummary summary = Summarise(record);
    result_->setText(pointsText(summary) + QStringLiteral(" – ") + firstTimeText(summary));
    // Settings changed on the way: one line each, with the exercises of each value.
    settings_->setText(settingsLines(record).join(settingsChanged(record) ? QStringLiteral("\n") : QStringLiteral("   ·   ")));
    table_->showRecord(record);
    chart_->setCounts(summary.ErrorsByCategory);
    const bool missed = !MissedExercises(record).empty();
    practiseButton_->setEnabled(missed && !practising);
    practiseButton_->setToolTip(practising ? QString::fromUtf8("En øvelse er i gang")
                                : missed   ? QString::fromUtf8("Øv dem, til du svarer rigtigt første gang")
                                           : QString::fromUtf8("Du har ikke misset nogen stoffer"));
}

ReviewCommands::ReviewCommands(Training& training, PrintCommands& printing, QWidget* parent)
    : training_(training), printing_(printing), parent_(parent)
{
    following_ = training_.Subscribe([this](TrainingEvent event, const TrainingRecord&) {
        if (ChangesRecord(event) && window_ && window_->isVisible()) refresh();
    });
}

ReviewWindow& ReviewCommands::madeWindow()
{
    if (!window_) {
        window_ = new ReviewWindow(parent_);
        connect(window_, &ReviewWindow::printRequested, this, [this] { printing_.printReview(training_.Record()); });
        connect(window_, &ReviewWindow::practiseRequested, this, [this] {
            std::vector<ExerciseRows> missed = MissedExercises(training_.Record());
            window_->hide();
            emit practiceRequested(std::move(missed));
        });
    }
    return *window_;
}

void ReviewCommands::refresh() { madeWindow().showRecord(training_.Record(), training_.InPractice()); }

void ReviewCommands::showReview()
{
    refresh();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ReviewCommands::showAtEnd()
{
    if (training_.Record().Exercises.empty()) return;
    refresh();
    if (window_->isVisible()) return;
    // Some platforms activate a window shown anyway: the keyboard goes back.
    QWidget* active = QApplication::activeWindow();
    window_->setAttribute(Qt::WA_ShowWithoutActivating);
    window_->show();
    window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (active && active != window_) active->activateWindow();
}

}  // namespace zentora
