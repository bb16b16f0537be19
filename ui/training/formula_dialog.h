#pragma once
// FormulaDialog: the name is given, the formula is asked. The formula is
// typed into the dialog's FormulaEditor.

#include "core/short_string.h"
#include "ui/training/exercise_dialog.h"
#include "ui/training/formula_editor.h"
#include "ui/render/formula_view.h"

class QLabel;
class QStackedLayout;

namespace zentora {

class FormulaDialog : public ExerciseDialog {
    Q_OBJECT
public:
    FormulaDialog(Session& session, MainWindowLink& main, QWidget* parent = nullptr);

    void takeFocus() override;
    // The main window's activation hides the caret and switches the blink
    // off; Stop switches the blink off.
    void releaseFocus() override;
    void closeExercise() override;
    void stopBlink() { editor_->stopBlinking(); }

    const ShortString<75>& typedFormula() const { return editor_->text(); }
    int caretColumn() const { return editor_->caretColumn(); }

    static constexpr int EditorLeft = FormulaEditor::TextLeft;
    // The picture of the right formula after the third miss; it starts at
    // the editor's column and holds the widest formula the program poses.
    static constexpr Rect SolutionBounds{0, 0, 312, 81};

protected:
    // Keys sent to the dialog go to the editor.
    void keyPressEvent(QKeyEvent* event) override;
    void showPosedExercise() override;
    std::string takeAnswer() override;
    QWidget* showSolution() override;
    void placeCursor(const std::string& answer, int caret) override;
    void focusAnswer() override;

private:
    static constexpr int DialogWidth = 562;

    QLabel *nameLeadLabel_, *nameLabel_, *solutionLabel_, *instructionLabel_;
    FormulaLineLabel *messageLabel_, *hintLabel_, *lastDiagnosis_;
    FormulaEditor* editor_;
    FormulaView* solution_;
    QWidget* solutionPage_;
    QStackedLayout* verdictArea_;
};

}  // namespace zentora
