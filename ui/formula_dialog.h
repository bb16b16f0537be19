#pragma once
// FormulaDialog: the name is given, the formula is asked. The formula is
// typed into an editor of the dialog's own, drawn with subscripts on Image1.

#include <QTimer>

#include "core/charset.h"
#include "core/short_string.h"
#include "exercise_dialog.h"
#include "formula_buffer.h"
#include "formula_view.h"

class QLabel;

namespace zentora {

class FormulaDialog : public ExerciseDialog {
    Q_OBJECT
public:
    FormulaDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent = nullptr);

    void PrepareExercise() override;
    void SubmitAnswer() override;

    void DrawCaret();
    void EraseCaret();
    // The main window's activation and Stop switch the blink off.
    void StopBlink() { Timer1->stop(); }

    const ShortString<75>& Formula() const { return Buffer.text(); }
    int CaretColumn() const { return Image1->Canvas().PenPos().x; }

    QLabel *Label1, *Stofnavn, *Label3, *Label4, *Label5, *Label2;
    FormulaView *Image1, *Image2;
    QTimer* Timer1;

    static constexpr int EditorLeft = 20;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void FocusAnswer() override;

private:
    void FormKeyDown(int key);
    void FormKeyPress(char ch);
    void Image1MouseUp(int x);
    void Timer1Timer();
    void CaretLine(Color color);
    // Wipes the editor field right of column x, inside the frame.
    void WipeFrom(int x);
    // Draws the characters from the 0-based index to the end, from column x.
    void RedrawTail(std::size_t from, int x);
    int Width(char ch);

    // What the shown caret covers, put back when it is hidden.
    QImage caretUnder_;
    bool caretShown_ = false;
    int caretColumn_ = 0;

    // FormulaBuffer: the typed formula; its caret is s.CaretPosition.
    FormulaBuffer Buffer;
    CharSet FormulaKeys;
    Rect EditorBounds{0, 0, 393, 87};
    Rect SolutionBounds{0, 0, 265, 81};
};

}  // namespace zentora
