#pragma once
// FormulaDialog: the name is given, the formula is asked. The formula is
// typed into the dialog's FormulaEditor, Image1.

#include "core/charset.h"
#include "core/short_string.h"
#include "exercise_dialog.h"
#include "formula_editor.h"
#include "formula_view.h"

class QLabel;
class QTimer;

namespace zentora {

class FormulaDialog : public ExerciseDialog {
    Q_OBJECT
public:
    FormulaDialog(SharedState& state, MainWindowLink& main, QWidget* parent = nullptr);

    void PrepareExercise() override;
    void TestAnswer() override;

    // The main window's activation and Stop hide the caret and switch the
    // blink off.
    void EraseCaret() { Image1->hideCaret(); }
    void StopBlink() { Image1->stopBlinking(); }

    const ShortString<75>& Formula() const { return Image1->text(); }
    int CaretColumn() const { return Image1->caretColumn(); }

    QLabel *Label1, *Stofnavn, *Label3, *Label4, *Label5, *Label2;
    FormulaEditor* Image1;
    FormulaView* Image2;
    QTimer* Timer1;  // the editor's blink

    static constexpr int EditorLeft = FormulaEditor::TextLeft;

protected:
    // Keys sent to the dialog go to the editor.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void FocusAnswer() override;

private:
    void ToggleInsertMode();

    Rect SolutionBounds{0, 0, 265, 81};
};

}  // namespace zentora
