#pragma once
// NameDialog: the formula is given, the name is asked. The formula is
// drawn in green in the formula view; the name goes into the answer field, which gets an overwrite
// mode switched by the Insert key.

#include "ui/training/exercise_dialog.h"
#include "ui/render/formula_view.h"

class QLabel;
class QLineEdit;

namespace zentora {

class NameDialog : public ExerciseDialog {
    Q_OBJECT
public:
    NameDialog(Session& session, MainWindowLink& main, QWidget* parent = nullptr);

    void takeFocus() override;

protected:
    void showPosedExercise() override;
    std::string takeAnswer() override;
    bool refuseForeignCharacter() override;
    void showVerdictMessage(const Verdict& verdict) override;
    QWidget* showSolution() override;
    void placeCursor(const std::string& answer, int caret) override;
    void focusAnswer() override { takeFocus(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessageLabel();

    static constexpr Rect FormulaImageBounds{0, 0, 315, 96};
    static constexpr Rect MessageImageBounds{0, 0, 457, 39};
    static constexpr int DialogWidth = 562, MessageTextTop = 10;

    QLabel *formulaLeadLabel_, *answerPromptLabel_, *solutionCaptionLabel_, *instructionLabel_;
    FormulaLineLabel *messageLabel_, *hintLabel_, *lastDiagnosis_;
    // The given formula, and the message when it is drawn as a formula.
    FormulaView *formulaView_, *messageView_;
    QLineEdit* answerEdit_;
};

}  // namespace zentora
