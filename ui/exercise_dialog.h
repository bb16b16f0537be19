#pragma once
// What the two exercise dialogs share: a dialog above the main window (not
// above every window: the help and the review opened from it come in front),
// a shared placement anchor (DialogLeft, DialogTop) that follows the main window, and
// this dialog's own offset from that anchor.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <optional>

#include "core/shared_state.h"
#include "evaluation/verdict.h"
#include "exercise/training.h"
#include "ui/main_window_link.h"

class QLabel;

namespace zentora {

// Arial bold with a character height of 17 pixels.
QFont DialogFont();
// A label at (x, y) with the dialog font, plain text and the given colour.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& text, const QColor& color);
// The colours of a verdict: praise and accepted alternatives in the dialogs'
// green, diagnoses in red.
QColor PraiseColor();
QColor DiagnosisColor();
// Writes the verdict's message into the label in the verdict's colour.
void ShowMessage(QLabel* label, const Verdict& verdict);
// The line beneath the diagnosis that tells which substance the answer names,
// in a calm colour: empty until a verdict brings a hint.
QLabel* MakeHintLabel(QWidget* parent, int x, int y);
// The verdict's hint, a formula with its numbers as subscripts; or nothing.
void ShowHint(QLabel* label, const Verdict& verdict);
// A formula as rich text, its numbers as subscripts.
QString FormulaHtml(std::string_view formula);
// After the third miss, beside the solution: "Dit svar: " and that attempt's
// diagnosis in red, a symbol it ends in written as a formula, set smaller
// rather than cut.
QLabel* MakeLastDiagnosisLabel(QWidget* parent, const QRect& place);
void ShowLastDiagnosis(QLabel* label, const Verdict& verdict);

class ExerciseDialog : public QDialog {
    Q_OBJECT
public:
    ExerciseDialog(SharedState& state, Training& training, MainWindowLink& main, QWidget* parent);

    void SetTwin(ExerciseDialog* twin) { twin_ = twin; }
    // The anchor moved with the main window: that is not the user's own move.
    void InvalidateOffsets() { OffsetsValid = false; }

    // Shows the exercise the training has just opened.
    virtual void PrepareExercise() = 0;
    // Hands the typed answer to the training and shows its verdict.
    virtual void SubmitAnswer() = 0;
    // The help topic that explains the last verdict on this exercise; before
    // an answer, the rules of the exercise's direction.
    QString HelpTopic() const;

protected:
    // FormCreate's placement: offsets 0, at the anchor.
    void PlaceAtAnchor();
    // FormActivate; FocusAnswer is its step 3 for an open exercise.
    void FormActivate();
    virtual void FocusAnswer() = 0;
    // An answer sent again unchanged: the status bar says it counted nothing.
    void SayIfRepeated(const AnswerOutcome& outcome);
    // What both dialogs do once an exercise is settled.
    void SettleExercise(QLabel* instruction);
    // The small "Hvorfor?" link after the hint (or alone on the hint's line)
    // for a verdict that has a diagnosis or a hint; it opens the help at the
    // rule. Nothing for praise, and gone while the dialog is settled (a
    // disabled link cannot be clicked; F1 still opens the rule).
    void MakeWhyLink(QLabel* hintLine);
    void ShowVerdictHelp(const Verdict& verdict, bool settled);
    void ClearVerdictHelp();

    // Escape in the answer, and Alt with any key, are the dialog's: Escape
    // stops the exercise, Alt with a letter opens the main window's menu.
    // Nothing typed with Alt reaches the answer.
    void GuardAnswerKeys(QWidget* answer);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool event(QEvent* e) override;
    // Escape, or the window manager's close: the exercise stops, as by Stop.
    void reject() override;

    SharedState& s;
    Training& training_;
    MainWindowLink& main_;
    ExerciseDialog* twin_ = nullptr;
    int TopOffset = 0, LeftOffset = 0;
    bool OffsetsValid = true;

private:
    QLabel* hintLine_ = nullptr;
    QLabel* whyLink_ = nullptr;
    std::optional<Verdict> lastVerdict_;
};

}  // namespace zentora
