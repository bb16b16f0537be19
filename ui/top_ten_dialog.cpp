#include "top_ten_dialog.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTextEdit>
#include <QTextOption>

#include "core/score_file.h"
#include "ui/button_icons.h"
#include "ui/text_codec.h"

namespace zentora {

namespace {

constexpr int MemoLineCount = 13;

QTextEdit* MakeMemo(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setFrameStyle(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setAcceptRichText(false);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Text, Qt::black);
    memo->setPalette(palette);
    return memo;
}

// Heading, then one line per place starting on the third line.
QString MemoText(const QString& heading, const QStringList& places)
{
    QStringList lines(MemoLineCount);
    lines[0] = heading;
    for (int i = 0; i < places.size() && i + 2 < MemoLineCount; ++i) lines[i + 2] = places[i];
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TopTenDialog::TopTenDialog(SharedState& state, Training& training, TopTenEntries& entries, MainWindowLink& main,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      training_(training),
      entries_(entries),
      main_(main)
{
    setObjectName(QStringLiteral("ScoreForm"));
    setWindowTitle(QStringLiteral("Top-ti-listen."));
    setFixedSize(573, 389);
    setModal(false);

    QFont formFont(QStringLiteral("Arial"));
    formFont.setPixelSize(15);
    formFont.setBold(true);
    setFont(formFont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    names_ = MakeMemo(this, QStringLiteral("Memo1"), QRect(8, 16, 329, 257));
    names_->setLineWrapMode(QTextEdit::NoWrap);
    // The names start in one column after the place numbers.
    names_->setTabStopDistance(QFontMetricsF(formFont).horizontalAdvance(QStringLiteral("10. ")));
    names_->setPlainText(MemoText(QStringLiteral("De bedstes score er:"), {}));
    scores_ = MakeMemo(this, QStringLiteral("Memo2"), QRect(336, 16, 121, 257));
    QTextOption right(Qt::AlignRight);
    scores_->document()->setDefaultTextOption(right);
    scores_->setPlainText(MemoText(QStringLiteral("Point  "), {}));

    resultLine_ = new QLabel(this);
    resultLine_->setObjectName(QStringLiteral("Label1"));
    resultLine_->setGeometry(8, 280, 560, 20);
    messageLine_ = new QLabel(this);
    messageLine_->setObjectName(QStringLiteral("Label2"));
    messageLine_->setGeometry(8, 304, 560, 20);

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("Edit1"));
    nameEdit_->setGeometry(8, 328, 385, 26);
    nameEdit_->setMaxLength(25);

    auto makeButton = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int y) {
        auto* button = new QPushButton(StandardButtonIcon(icon, this), caption, this);
        button->setObjectName(name);
        button->setGeometry(464, y, 73, 33);
        return button;
    };
    okButton_ = makeButton(QStringLiteral("OK_Knap"), QStringLiteral("OK"), QStyle::SP_DialogOkButton, 96);
    closeButton_ = makeButton(QStringLiteral("Annuller"), QStringLiteral("Luk"), QStyle::SP_DialogCancelButton, 144);
    QPushButton* help = makeButton(QStringLiteral("Hlp"), QString::fromUtf8("&Hjælp"), QStyle::SP_DialogHelpButton, 192);
    okButton_->setDefault(true);

    connect(okButton_, &QPushButton::clicked, this, &TopTenDialog::accept);
    connect(closeButton_, &QPushButton::clicked, this, &TopTenDialog::reject);
    connect(help, &QPushButton::clicked, this, &TopTenDialog::showHelp);
}

void TopTenDialog::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

bool TopTenDialog::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) refresh();
    return handled;
}

int TopTenDialog::findTopTenPosition()
{
    const int place = FindTopTenPosition(state_.TopTenList, state_.TotalScore);
    qualifiesForTopTen_ = place != 0;
    if (qualifiesForTopTen_) topTenPosition_ = place;
    return topTenPosition_;
}

void TopTenDialog::refresh()
{
    nameEdit_->clear();
    qualifiesForTopTen_ = false;
    move(main_.BelowToolbar());

    if (state_.TotalPossible <= 0) {
        resultLine_->setText(QStringLiteral("Du har intet scoret."));
        messageLine_->hide();
        nameEdit_->hide();
        closeButton_->setFocus();
    } else {
        const QString percentage = QString::fromStdString(PercentageText(state_.TotalScore, state_.TotalPossible));
        resultLine_->setText(QStringLiteral("Du scorede i alt %1 point ud af %2 mulige. Det svarer til %3 %")
                                 .arg(state_.TotalScore)
                                 .arg(state_.TotalPossible)
                                 .arg(percentage));
        topTenPosition_ = findTopTenPosition();
        if (qualifiesForTopTen_) {
            messageLine_->setText(QString::fromUtf8("Hvis du vil ind på topscorerlisten, så skriv dit navn her:"));
            nameEdit_->show();
        } else {
            messageLine_->setText(QString::fromUtf8("Du er ikke på topscorerlisten"));
            nameEdit_->hide();
            closeButton_->setFocus();
        }
        messageLine_->show();
    }

    showList();

    if (qualifiesForTopTen_) {
        // A button that had the focus when the dialog was last closed would
        // otherwise still be drawn as the default.
        closeButton_->setDefault(false);
        okButton_->setDefault(true);
        nameEdit_->setFocus();
    }
}

void TopTenDialog::showList()
{
    // Room for a name after its place number: a name cut mid-letter looked
    // like a complete name, so a long one ends in "…".
    const QFontMetrics metrics(names_->font());
    const int nameWidth = names_->width() - 2 * static_cast<int>(names_->document()->documentMargin())
        - static_cast<int>(names_->tabStopDistance()) - 2;
    QStringList names, scores;
    for (int place = 1; place <= 10; ++place) {
        const TopTenEntry& entry = state_.TopTenList[place];
        const bool empty = IsEmptyPlace(entry);
        const QString name = metrics.elidedText(FromCp1252(entry.Name.view()), Qt::ElideRight, nameWidth);
        names << QStringLiteral("%1.\t%2").arg(place).arg(name);
        scores << (empty ? QString() : QString::number(entry.Score));
    }
    names_->setPlainText(MemoText(QStringLiteral("De bedstes score er:"), names));
    scores_->setPlainText(MemoText(QStringLiteral("Point  "), scores));
}

void TopTenDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter in the name field enters the name, whichever button is the default.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && nameEdit_->hasFocus()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TopTenDialog::accept()
{
    if (qualifiesForTopTen_) {
        const auto name = PlayerName(ToCp1252(nameEdit_->text()));
        if (name.empty()) {
            messageLine_->setText(QString::fromUtf8("Tryk på \"Luk\" hvis du ikke vil på topscorerlisten"));
            return;
        }
        entries_.Enter(topTenPosition_, name.view(), state_.TotalScore);
        resetTraining(true);
        dismiss();
        return;
    }
    resetTraining(false);
    dismiss();
}

void TopTenDialog::reject()
{
    resetTraining(false);
    dismiss();
}

void TopTenDialog::showHelp() { main_.ShowHelp(QStringLiteral("topscore")); }

void TopTenDialog::resetTraining(bool nameEntered)
{
    if (!training_.CloseTopTen(nameEntered)) return;
    main_.ShowTrainingRestarted();
}

void TopTenDialog::dismiss()
{
    // The list changed or the training restarted: the next activation redraws.
    qualifiesForTopTen_ = false;
    QDialog::done(QDialog::Rejected);
}

}  // namespace zentora
