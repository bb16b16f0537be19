#pragma once
// NameDialog: the formula is given, the name is asked. The formula is
// drawn in green on Image1; the name goes into Edit1, which gets an overwrite
// mode switched by the Insert key.

#include "ui/training/exercise_dialog.h"
#include "ui/render/formula_view.h"

class QLabel;
class QLineEdit;

namespace zentora {

class NameDialog : public ExerciseDialog {
    Q_OBJECT
public:
    NameDialog(Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    void takeFocus() override;

protected:
    void showPosedExercise() override;
    std::string takeAnswer() override;
    void showVerdictMessage(const Verdict& verdict) override;
    QWidget* showSolution() override;
    void placeCursor(const std::string& answer, int caret) override;
    void focusAnswer() override { takeFocus(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessageLabel();

    static constexpr Rect FormulaImageBounds{0, 0, 315, 96};
    static constexpr Rect MessageImageBounds{0, 0, 457, 39};

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *HintLine, *LastDiagnosis;
    FormulaView *Image1, *Image2;
    QLineEdit* Edit1;
};

}  // namespace zentora
