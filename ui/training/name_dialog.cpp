#include "ui/training/name_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/render/accessibility.h"
#include "core/formula_buffer.h"
#include "core/formula_drawing.h"
#include "ui/render/text_codec.h"

namespace zentora {

NameDialog::NameDialog(Training& training, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(training, main, parent)
{
    setObjectName(QStringLiteral("FormelTilNavnForm"));
    setTitles(QStringLiteral("Skriv navnet"), QString::fromUtf8("Øvelse: skriv navnet"));

    formulaLeadLabel_ = makeLabel(this, "formulaLeadLabel", 19, 19, QStringLiteral("Formlen for stoffet er:"), Qt::black);
    formulaLeadLabel_->resize(formulaLeadLabel_->width(), 19);
    formulaView_ = new FormulaView(315, 96, colors::Silver, this);
    formulaView_->setObjectName(QStringLiteral("formulaView"));
    formulaView_->move(19, 38);
    answerPromptLabel_ = makeLabel(this, "answerPromptLabel", 19, 143, QStringLiteral("Skriv navnet for stoffet"), Qt::black);
    answerEdit_ = new QLineEdit(this);
    answerEdit_->setObjectName(QStringLiteral("answerEdit"));
    answerEdit_->setFont(programFont());
    answerEdit_->setGeometry(19, 171, 362, 29);
    answerPromptLabel_->setBuddy(answerEdit_);  // the field's name for a screen reader
    solutionCaptionLabel_ = makeLabel(this, "solutionCaptionLabel", 19, 219, QString(), QColor(0, 128, 0));
    messageView_ = new FormulaView(457, 39, colors::Silver, this);
    messageView_->setObjectName(QStringLiteral("messageFormulaView"));
    messageView_->move(19, 247);
    messageView_->hide();
    messageLabel_ = makeLabel(this, "messageLabel", 19, 257, QString(), Qt::red);
    // The longest messages need a second line at this width.
    messageLabel_->setWordWrap(true);
    messageLabel_->resize(messageLabel_->width(), 42);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hint goes beneath the two lines of the message; the dialog grows
    // by its line.
    setFixedSize(width(), height() + 26);
    hintLabel_ = makeHintLabel(this, 19, 300);
    // Beneath the one line of the solution in messageLabel_.
    lastDiagnosis_ = makeLastDiagnosisLabel(this, QRect(19, 281, width() - 23, 19));
    instructionLabel_ = makeLabel(this, "instructionLabel", 18, 326, QStringLiteral("Tryk <RETUR> for nyt stof"), Qt::black);
    setParts(messageLabel_, solutionCaptionLabel_, hintLabel_, lastDiagnosis_, instructionLabel_);
    guardAnswerKeys(answerEdit_);

    for (FormulaView* view : {formulaView_, messageView_}) {
        QtCanvas& c = view->canvas();
        c.SetBrushColor(colors::Silver);
        c.SetPenColor(colors::Silver);
        c.SetFontName("Times New Roman");
    }
    formulaView_->canvas().Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    formulaView_->canvas().SetFontColor(colors::Green);
    messageView_->canvas().Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
    messageView_->canvas().SetFontColor(colors::Red);
    messageView_->canvas().SetFontBold(true);

    placeAtAnchor();
}

void NameDialog::showPosedExercise()
{
    QtCanvas& c = formulaView_->canvas();
    c.Rectangle(0, 0, FormulaImageBounds.right, FormulaImageBounds.bottom);
    c.MoveTo(0, 0);
    for (char ch : training_.Formula()) DrawFormulaChar(ch, c);
    // Read with the field, so the formula is heard where the answer goes.
    answerEdit_->setAccessibleDescription(formulaLeadLabel_->text() + QLatin1Char(' ') + formulaView_->spokenText());
    answerEdit_->clear();
    messageLabel_->resize(messageLabel_->width(), 42);
    showMessageLabel();
}

void NameDialog::showMessageLabel()
{
    if (messageView_->isHidden()) return;
    messageView_->hide();
    messageLabel_->show();
}

void NameDialog::showVerdictMessage(const Verdict& verdict)
{
    showMessageLabel();
    // Also when the message is drawn: the solution after a third miss is
    // written into messageLabel_ in the colour set here.
    showMessage(messageLabel_, verdict);
    if (verdict.DrawnAsFormula) {
        messageLabel_->hide();
        messageView_->show();
        QtCanvas& c = messageView_->canvas();
        c.Rectangle(0, 0, MessageImageBounds.right, MessageImageBounds.bottom);
        c.MoveTo(0, 0);
        for (char ch : verdict.Message.view()) DrawSmallFormulaChar(ch, c);
        announce(messageView_);
    }
}

std::string NameDialog::takeAnswer() { return toCp1252(answerEdit_->text()).substr(0, 75); }

QWidget* NameDialog::showSolution()
{
    solutionCaptionLabel_->setText(QStringLiteral("Det rigtige svar er"));
    showMessageLabel();
    messageLabel_->setText(fromCp1252(training_.Name().view()));
    // The solution takes one line; what was wrong stays beneath it.
    messageLabel_->resize(messageLabel_->width(), 22);
    return messageLabel_;
}

void NameDialog::placeCursor(const std::string& answer, int caret)
{
    answerEdit_->setCursorPosition(std::min(CaretAfterError(answer, caret), static_cast<int>(answerEdit_->text().size())));
}

bool NameDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (ExerciseDialog::eventFilter(watched, event)) return true;
    if (watched == answerEdit_ && event->type() == QEvent::ShortcutOverride) {
        // The line edit would take Ctrl+K for deleting to the end of the line;
        // here it opens the list of positive ions, as from every window.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier) return true;
    }
    if (watched != answerEdit_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert) {
        main_.toggleInsertMode();
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        submitAnswer();
        return true;
    }
    const QString text = key->text();
    if (!main_.insertMode() && !text.isEmpty() && text.at(0) >= QChar(32) && text.at(0) != QChar(127)) {
        const int start = answerEdit_->hasSelectedText() ? answerEdit_->selectionStart() : answerEdit_->cursorPosition();
        if (start < answerEdit_->text().size()) {
            answerEdit_->setSelection(start, 1);
            answerEdit_->del();
        }
    }
    return false;
}

void NameDialog::takeFocus()
{
    activateWindow();
    answerEdit_->setFocus();
}

}  // namespace zentora
