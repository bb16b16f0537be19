#pragma once
// FormulaDialog: the name is given, the formula is asked. The formula is
// typed into the dialog's FormulaEditor, Image1.

#include "core/short_string.h"
#include "exercise_dialog.h"
#include "formula_editor.h"
#include "formula_view.h"

class QLabel;

namespace zentora {

class FormulaDialog : public ExerciseDialog {
    Q_OBJECT
public:
    FormulaDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    void PrepareExercise() override;
    void SubmitAnswer() override;

    // The main window's activation and Stop hide the caret and switch the
    // blink off.
    void EraseCaret() { editor_->hideCaret(); }
    void StopBlink() { editor_->stopBlinking(); }

    const ShortString<75>& Formula() const { return editor_->text(); }
    int CaretColumn() const { return editor_->caretColumn(); }

    static constexpr int EditorLeft = FormulaEditor::TextLeft;

protected:
    // Keys sent to the dialog go to the editor.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void FocusAnswer() override;

private:
    static constexpr Rect SolutionBounds{0, 0, 265, 81};

    QLabel *nameLeadLabel_, *nameLabel_, *solutionLabel_, *messageLabel_, *hintLabel_, *instructionLabel_, *lastDiagnosis_;
    FormulaEditor* editor_;
    FormulaView* solution_;
};

}  // namespace zentora
