#include "top_ten_dialog.h"

#include <QEvent>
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

TopTenDialog::TopTenDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state_(state), training_(training), main_(main)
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

    Memo1 = MakeMemo(this, QStringLiteral("Memo1"), QRect(8, 16, 329, 257));
    Memo1->setLineWrapMode(QTextEdit::NoWrap);
    Memo1->setPlainText(MemoText(QStringLiteral("De bedstes score er:"), {}));
    Memo2 = MakeMemo(this, QStringLiteral("Memo2"), QRect(336, 16, 121, 257));
    QTextOption right(Qt::AlignRight);
    Memo2->document()->setDefaultTextOption(right);
    Memo2->setPlainText(MemoText(QStringLiteral("Point  "), {}));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 280, 560, 20);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 304, 560, 20);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 328, 385, 26);
    Edit1->setMaxLength(25);

    auto makeButton = [this](const QString& name, const QString& caption, QStyle::StandardPixmap icon, int y) {
        auto* button = new QPushButton(StandardButtonIcon(icon, this), caption, this);
        button->setObjectName(name);
        button->setGeometry(464, y, 73, 33);
        return button;
    };
    OK_Knap = makeButton(QStringLiteral("OK_Knap"), QStringLiteral("OK"), QStyle::SP_DialogOkButton, 96);
    Annuller = makeButton(QStringLiteral("Annuller"), QStringLiteral("Luk"), QStyle::SP_DialogCancelButton, 144);
    Hlp = makeButton(QStringLiteral("Hlp"), QString::fromUtf8("&Hjælp"), QStyle::SP_DialogHelpButton, 192);
    OK_Knap->setDefault(true);

    connect(OK_Knap, &QPushButton::clicked, this, &TopTenDialog::OK_KnapClick);
    connect(Annuller, &QPushButton::clicked, this, &TopTenDialog::AnnullerClick);
    connect(Hlp, &QPushButton::clicked, this, &TopTenDialog::HlpClick);
}

void TopTenDialog::Show()
{
    show();
    raise();
    activateWindow();
}

bool TopTenDialog::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return handled;
}

void TopTenDialog::reject() { AnnullerClick(); }

int TopTenDialog::FindTopTenPosition()
{
    const int place = zentora::FindTopTenPosition(state_.TopTenList, state_.TotalScore);
    qualifiesForTopTen_ = place != 0;
    if (qualifiesForTopTen_) topTenPosition_ = place;
    return topTenPosition_;
}

void TopTenDialog::FormActivate()
{
    Edit1->clear();
    qualifiesForTopTen_ = false;
    move(main_.MainPosition() + QPoint(2, 24));

    if (state_.TotalPossible <= 0) {
        Label1->setText(QStringLiteral("Du har intet scoret."));
        Label2->hide();
        Edit1->hide();
        Annuller->setFocus();
    } else {
        const QString percentage = QString::fromStdString(PercentageField(state_.TotalScore, state_.TotalPossible));
        Label1->setText(QStringLiteral("Du scorede i alt %1 point ud af %2 mulige. Det svarer til %3%")
                            .arg(state_.TotalScore)
                            .arg(state_.TotalPossible)
                            .arg(percentage));
        topTenPosition_ = FindTopTenPosition();
        if (qualifiesForTopTen_) {
            Label2->setText(QString::fromUtf8("Hvis du vil ind på topscorerlisten, så skriv dit navn her:"));
            Edit1->show();
        } else {
            Label2->setText(QString::fromUtf8("Du er ikke på topscorerlisten"));
            Edit1->hide();
            Annuller->setFocus();
        }
        Label2->show();
    }

    QStringList names, scores;
    for (int place = 1; place <= 10; ++place) {
        names << FromCp1252(state_.TopTenList[place].Name.view());
        scores << QString::number(state_.TopTenList[place].Score);
    }
    Memo1->setPlainText(MemoText(QStringLiteral("De bedstes score er:"), names));
    Memo2->setPlainText(MemoText(QStringLiteral("Point  "), scores));

    if (qualifiesForTopTen_) Edit1->setFocus();
}

void TopTenDialog::OK_KnapClick()
{
    if (qualifiesForTopTen_) {
        const auto name = PlayerName(ToCp1252(Edit1->text()));
        if (name.empty()) {
            Label2->setText(QString::fromUtf8("Tryk på \"Luk\" hvis du ikke vil på topscorerlisten"));
            return;
        }
        InsertTopTenEntry(state_.TopTenList, topTenPosition_, name.view(), state_.TotalScore);
        ResetTraining(true);
        CloseForm();
        return;
    }
    ResetTraining(false);
    CloseForm();
}

void TopTenDialog::AnnullerClick()
{
    ResetTraining(false);
    CloseForm();
}

void TopTenDialog::HlpClick() { main_.ShowHelp(QStringLiteral("topscore")); }

void TopTenDialog::ResetTraining(bool nameEntered)
{
    if (!training_.CloseTopTen(nameEntered)) return;
    main_.ShowTrainingRestarted();
    main_.SetPossibleScoreText(QStringLiteral("0"));
}

void TopTenDialog::CloseForm()
{
    // The list changed or the training restarted: the next activation redraws.
    qualifiesForTopTen_ = false;
    QDialog::done(QDialog::Rejected);
}

}  // namespace zentora
