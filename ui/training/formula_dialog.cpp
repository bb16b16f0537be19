#include "ui/training/formula_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "ui/render/accessibility.h"
#include "core/formula_drawing.h"
#include "ui/render/text_codec.h"

namespace zentora {

FormulaDialog::FormulaDialog(Training& training, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(training, main, parent)
{
    setObjectName(QStringLiteral("NavnTilFormel"));
    setTitles(QStringLiteral("Skriv formlen"), QString::fromUtf8("Øvelse: skriv formlen"));
    setFocusPolicy(Qt::StrongFocus);

    nameLeadLabel_ = makeLabel(this, "nameLeadLabel", 16, 4, QStringLiteral("Navnet for stoffet er"), Qt::black);
    nameLabel_ = makeLabel(this, "nameLabel", 16, 34, QString(), QColor(0, 128, 0));
    QLabel* prompt = makeLabel(this, "answerPromptLabel", 16, 64, QStringLiteral("Skriv formlen for stoffet"), Qt::black);
    editor_ = new FormulaEditor(this);
    prompt->setBuddy(editor_);  // the field's name for a screen reader
    editor_->setObjectName(QStringLiteral("formulaEditor"));
    editor_->move(16, 88);
    setFocusProxy(editor_);
    guardAnswerKeys(editor_);
    solutionLabel_ = makeLabel(this, "solutionCaptionLabel", 16, 184, QString(), QColor(0, 128, 0));
    messageLabel_ = makeLabel(this, "messageLabel", 18, 220, QString(), Qt::red);
    // The longest messages need a second line at this width.
    messageLabel_->setWordWrap(true);
    messageLabel_->resize(messageLabel_->width(), 44);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Beneath the message's two lines; the solution's picture covers it.
    hintLabel_ = makeHintLabel(this, 18, 266);
    solution_ = new FormulaView(SolutionBounds.right, SolutionBounds.bottom, colors::Silver, this);
    solution_->setObjectName(QStringLiteral("solutionFormulaView"));
    solution_->move(16, 208);
    instructionLabel_ = makeLabel(this, "instructionLabel", 18, 306, QString(), Qt::black);
    // To the right of the solution's picture.
    const int besideSolution = 16 + SolutionBounds.right + 12;
    lastDiagnosis_ = makeLastDiagnosisLabel(this, QRect(besideSolution, 212, width() - besideSolution - 4, SolutionBounds.bottom - 4));
    setParts(messageLabel_, solutionLabel_, hintLabel_, lastDiagnosis_, instructionLabel_);
    connect(editor_, &FormulaEditor::submitted, this, &FormulaDialog::submitAnswer);
    connect(editor_, &FormulaEditor::insertModeToggleRequested, this, [this] {
        main_.toggleInsertMode();
        editor_->setInsertMode(main_.insertMode());
    });

    QtCanvas& c2 = solution_->canvas();
    c2.SetBrushColor(colors::Silver);
    c2.SetPenColor(colors::Silver);
    c2.SetFontName("Times New Roman");
    c2.SetFontColor(colors::Red);

    prepareExercise();
    editor_->stopBlinking();  // the dialog is hidden until the first exercise of its kind
    placeAtAnchor();
}

void FormulaDialog::showPosedExercise()
{
    editor_->setAcceptedChars(FormulaAnswerChars);
    editor_->setInsertMode(main_.insertMode());
    editor_->clear();
    solution_->hide();
    messageLabel_->show();
    nameLabel_->setText(fromCp1252(training_.Name().view()));
    // Read with the field, so the name is heard where the answer goes.
    editor_->setAccessibleDescription(nameLeadLabel_->text() + QLatin1Char(' ') + nameLabel_->text());
}

void FormulaDialog::keyPressEvent(QKeyEvent* event)
{
    // The editor takes every key, so nothing comes back here.
    if (editor_->isEnabled()) QCoreApplication::sendEvent(editor_, event);
    event->accept();
}

std::string FormulaDialog::takeAnswer()
{
    editor_->stopBlinking();
    editor_->hideCaret();
    return editor_->text().str();
}

QWidget* FormulaDialog::showSolution()
{
    solutionLabel_->setText(QStringLiteral("Den rigtige formel er:"));
    messageLabel_->hide();
    hintLabel_->clear();
    solution_->show();
    QtCanvas& c = solution_->canvas();
    c.Rectangle(0, 0, SolutionBounds.right, SolutionBounds.bottom);
    c.MoveTo(EditorLeft, 0);
    for (char ch : training_.Formula()) DrawFormulaChar(ch, c);
    return solution_;
}

void FormulaDialog::placeCursor(const std::string& answer, int caret)
{
    editor_->placeAtError(ShortString<75>(answer), caret);
    editor_->startBlinking();
}

void FormulaDialog::focusAnswer()
{
    editor_->showCaret();
    editor_->startBlinking();
    setFocus();
}

void FormulaDialog::takeFocus()
{
    activateWindow();
    setFocus();
}

void FormulaDialog::releaseFocus()
{
    if (!isVisible()) return;
    editor_->hideCaret();
    editor_->stopBlinking();
}

void FormulaDialog::closeExercise()
{
    editor_->stopBlinking();
    hide();
}

}  // namespace zentora
