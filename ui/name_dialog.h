#pragma once
// NameDialog: the formula is given, the name is asked. The formula is
// drawn in green on Image1; the name goes into Edit1, which gets an overwrite
// mode switched by the Insert key.

#include "exercise_dialog.h"
#include "formula_view.h"

class QLabel;
class QLineEdit;

namespace zentora {

class NameDialog : public ExerciseDialog {
    Q_OBJECT
public:
    NameDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    void PrepareExercise() override;
    void SubmitAnswer() override;
    void FocusEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void FocusAnswer() override { FocusEdit(); }

private:
    // The message in Label4, or drawn as a formula on Image2 in its place.
    void ShowVerdict(const Verdict& verdict);
    void ShowMessageLabel();

    static constexpr Rect FormulaImageBounds{0, 0, 315, 96};
    static constexpr Rect MessageImageBounds{0, 0, 457, 39};

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *HintLine, *LastDiagnosis;
    FormulaView *Image1, *Image2;
    QLineEdit* Edit1;
};

}  // namespace zentora
