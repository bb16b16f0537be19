#include "ui/training/name_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/render/accessibility.h"
#include "core/formula_drawing.h"
#include "ui/render/text_codec.h"

namespace zentora {

NameDialog::NameDialog(Training& training, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(training, main, parent)
{
    setObjectName(QStringLiteral("FormelTilNavnForm"));
    setTitles(QStringLiteral("Skriv navnet"), QString::fromUtf8("Øvelse: skriv navnet"));

    Label1 = makeLabel(this, "Label1", 19, 19, QStringLiteral("Formlen for stoffet er:"), Qt::black);
    Label1->resize(Label1->width(), 19);
    Image1 = new FormulaView(315, 96, colors::Silver, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(19, 38);
    Label2 = makeLabel(this, "Label2", 19, 143, QStringLiteral("Skriv navnet for stoffet"), Qt::black);
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(dialogFont());
    Edit1->setGeometry(19, 171, 362, 29);
    Label2->setBuddy(Edit1);  // the field's name for a screen reader
    Label3 = makeLabel(this, "Label3", 19, 219, QString(), QColor(0, 128, 0));
    Image2 = new FormulaView(457, 39, colors::Silver, this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->move(19, 247);
    Image2->hide();
    Label4 = makeLabel(this, "Label4", 19, 257, QString(), Qt::red);
    // The longest messages need a second line at this width.
    Label4->setWordWrap(true);
    Label4->resize(Label4->width(), 42);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hint goes beneath the two lines of the message; the dialog grows
    // by its line.
    setFixedSize(width(), height() + 26);
    HintLine = makeHintLabel(this, 19, 300);
    // Beneath the one line of the solution in Label4.
    LastDiagnosis = makeLastDiagnosisLabel(this, QRect(19, 281, width() - 23, 19));
    Label5 = makeLabel(this, "Label5", 18, 326, QStringLiteral("Tryk <RETUR> for nyt stof"), Qt::black);
    setParts(Label4, Label3, HintLine, LastDiagnosis, Label5);
    guardAnswerKeys(Edit1);

    for (FormulaView* view : {Image1, Image2}) {
        QtCanvas& c = view->Canvas();
        c.SetBrushColor(colors::Silver);
        c.SetPenColor(colors::Silver);
        c.SetFontName("Times New Roman");
    }
    Image1->Canvas().Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    Image1->Canvas().SetFontColor(colors::Green);
    Image2->Canvas().Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
    Image2->Canvas().SetFontColor(colors::Red);
    Image2->Canvas().SetFontBold(true);

    placeAtAnchor();
}

void NameDialog::showPosedExercise()
{
    QtCanvas& c = Image1->Canvas();
    c.Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    c.MoveTo(0, 0);
    for (char ch : training_.Formula()) DrawFormulaChar(ch, c);
    // Read with the field, so the formula is heard where the answer goes.
    Edit1->setAccessibleDescription(Label1->text() + QLatin1Char(' ') + Image1->SpokenText());
    Edit1->clear();
    Label4->resize(Label4->width(), 42);
    showMessageLabel();
}

void NameDialog::showMessageLabel()
{
    if (Image2->isHidden()) return;
    Image2->hide();
    Label4->show();
}

void NameDialog::showVerdictMessage(const Verdict& verdict)
{
    showMessageLabel();
    // Also when the message is drawn: the solution after a third miss is
    // written into Label4 in the colour set here.
    showMessage(Label4, verdict);
    if (verdict.DrawnAsFormula) {
        Label4->hide();
        Image2->show();
        QtCanvas& c = Image2->Canvas();
        c.Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
        c.MoveTo(0, 0);
        for (char ch : verdict.Message.view()) DrawSmallFormulaChar(ch, c);
        announce(Image2);
    }
}

std::string NameDialog::takeAnswer() { return ToCp1252(Edit1->text()).substr(0, 75); }

QWidget* NameDialog::showSolution()
{
    Label3->setText(QStringLiteral("Det rigtige svar er"));
    showMessageLabel();
    Label4->setText(fromCp1252(training_.Name().view()));
    // The solution takes one line; what was wrong stays beneath it.
    Label4->resize(Label4->width(), 22);
    return Label4;
}

void NameDialog::placeCursor(const std::string& answer, int caret)
{
    int leading = 0;
    while (leading < static_cast<int>(answer.size()) && answer[static_cast<std::size_t>(leading)] == ' ') ++leading;
    const int position = caret - 1 + leading;
    Edit1->setCursorPosition(std::clamp(position, 0, static_cast<int>(Edit1->text().size())));
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (ExerciseDialog::eventFilter(watched, event)) return true;
    if (watched == Edit1 && event->type() == QEvent::ShortcutOverride) {
        // The line edit would take Ctrl+K for deleting to the end of the line;
        // here it opens the list of positive ions, as from every window.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) return true;
    }
    if (watched != Edit1 || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert) {
        main_.toggleInsertMode();
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        SubmitAnswer();
        return true;
    }
    const QString text = key->text();
    if (!main_.insertMode() && !text.isEmpty() && text.at(0) >= QChar(32) && text.at(0) != QChar(127)) {
        const int start = Edit1->hasSelectedText() ? Edit1->selectionStart() : Edit1->cursorPosition();
        if (start < Edit1->text().size()) {
            Edit1->setSelection(start, 1);
            Edit1->del();
        }
    }
    return false;
}

void NameDialog::takeFocus()
{
    activateWindow();
    Edit1->setFocus();
}

}  // namespace zentora
