#include "ui/training/formula_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/render/accessibility.h"
#include "core/formula_drawing.h"
#include "ui/render/text_codec.h"

namespace zentora {

FormulaDialog::FormulaDialog(Session& session, MainWindowLink& main, QWidget* parent)
    : ExerciseDialog(session, main, parent)
{
    setObjectName(QStringLiteral("NavnTilFormel"));
    setTitles(QStringLiteral("Skriv formlen"), QString::fromUtf8("Øvelse: skriv formlen"));
    setFocusPolicy(Qt::StrongFocus);

    nameLeadLabel_ = makeLabel(this, "nameLeadLabel", QStringLiteral("Navnet for stoffet er:"), Qt::black);
    // A long name wraps rather than widening the dialog.
    nameLabel_ = makeLabel(this, "nameLabel", QString(), QColor(0, 128, 0), true);
    QLabel* prompt = makeLabel(this, "answerPromptLabel", QStringLiteral("Skriv formlen for stoffet"), Qt::black);
    editor_ = new FormulaEditor(this);
    prompt->setBuddy(editor_);  // the field's name for a screen reader
    editor_->setObjectName(QStringLiteral("formulaEditor"));
    setFocusProxy(editor_);
    guardAnswerKeys(editor_);
    solutionLabel_ = makeLabel(this, "solutionCaptionLabel", QString(), QColor(0, 128, 0));

    // The message and its hint until the third miss; then the solution's
    // picture in their place, and beside it what was wrong.
    verdictArea_ = new QStackedLayout;
    auto* messagePage = new QWidget(this);
    messageLabel_ = makeMessageLabel(messagePage);
    QWidget* hintLine = makeHintLine();
    hintLine->setParent(messagePage);
    hintLabel_ = hintLabel();
    auto* messageLayout = new QVBoxLayout(messagePage);
    messageLayout->setContentsMargins(2, 10, 0, 0);
    messageLayout->setSpacing(0);
    messageLayout->addWidget(messageLabel_);
    messageLayout->addSpacing(4);
    messageLayout->addWidget(hintLine);
    messageLayout->addStretch(1);
    // The longest messages need a second line.
    messageLabel_->setMinimumHeight(2 * messageLabel_->fontMetrics().lineSpacing() + 4);

    solutionPage_ = new QWidget(this);
    solution_ = new FormulaView(SolutionBounds.right, SolutionBounds.bottom, colors::Silver, solutionPage_);
    solution_->setObjectName(QStringLiteral("solutionFormulaView"));
    // Its place is kept while the message is shown, so the dialog does not
    // change its height at the third miss.
    QSizePolicy keep = solution_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    solution_->setSizePolicy(keep);
    lastDiagnosis_ = makeLastDiagnosisLabel(solutionPage_);
    lastDiagnosis_->setContentsMargins(0, 4, 0, 0);
    auto* solutionLayout = new QHBoxLayout(solutionPage_);
    solutionLayout->setContentsMargins(0, 0, 0, 0);
    solutionLayout->setSpacing(12);
    solutionLayout->addWidget(solution_, 0, Qt::AlignTop);
    solutionLayout->addWidget(lastDiagnosis_, 1);
    for (QWidget* page : {messagePage, solutionPage_}) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        page->setSizePolicy(policy);
        verdictArea_->addWidget(page);
    }
    instructionLabel_ = makeLabel(this, "instructionLabel", QString(), Qt::black);
    // In line with the message above it.
    instructionLabel_->setContentsMargins(2, 0, 0, 0);
    setParts(messageLabel_, solutionLabel_, lastDiagnosis_, instructionLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 6, 4, 13);
    layout->setSpacing(0);
    layout->addStrut(DialogWidth - 16 - 4);
    layout->addWidget(nameLeadLabel_);
    layout->addSpacing(11);
    layout->addWidget(nameLabel_);
    layout->addSpacing(11);
    layout->addWidget(prompt);
    layout->addSpacing(3);
    layout->addWidget(editor_, 0, Qt::AlignLeft);
    layout->addSpacing(11);
    layout->addWidget(solutionLabel_);
    layout->addSpacing(2);
    layout->addLayout(verdictArea_);
    layout->addSpacing(19);
    layout->addWidget(instructionLabel_);
    connect(editor_, &FormulaEditor::submitted, this, &FormulaDialog::submitAnswer);
    connect(editor_, &FormulaEditor::characterRefused, this, &FormulaDialog::showRefusedCharacter);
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
    verdictArea_->setCurrentIndex(0);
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
    hintLabel_->hide();
    solution_->show();
    verdictArea_->setCurrentWidget(solutionPage_);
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
