#pragma once
// What the two exercise dialogs share: a dialog above the main window (not
// above every window: the help and the review opened from it come in front),
// a shared placement anchor that follows the main window, this dialog's own
// offset from that anchor, and the display of an answer's outcome.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <optional>
#include <string>

#include "evaluation/verdict.h"
#include "exercise/session.h"
#include "ui/training/exercise_frontend.h"
#include "ui/app/main_window_link.h"
#include "ui/render/formula_line_label.h"
#include "ui/render/program_font.h"

class QHBoxLayout;
class QLabel;

namespace zentora {

// A label in the dialog's font, plain text and the given colour. A wrapped
// label takes the width its layout gives it and grows by the lines it needs.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QColor& color, bool wrapped = false);
// The colours of a verdict: praise and accepted alternatives in the dialogs'
// green, diagnoses in red.
QColor praiseColor();
QColor diagnosisColor();
// The verdict's message: a wrapped label in the dialog's font, its formulas
// and ions drawn, read as written.
FormulaLineLabel* makeMessageLabel(QWidget* parent);
// Writes the verdict's message into the label in the verdict's colour.
void showMessage(FormulaLineLabel* label, const Verdict& verdict);
// The line beneath the diagnosis that tells which substance the answer names,
// in a calm colour: empty until a verdict brings a hint. A hint longer than
// its line wraps.
FormulaLineLabel* makeHintLabel(QWidget* parent);
// The verdict's hint, its formulas and ions drawn; or nothing.
void showHint(FormulaLineLabel* label, const Verdict& verdict);
// After the third miss, beside the solution: "Dit svar: " and that attempt's
// diagnosis in red, its formulas drawn, wrapped.
FormulaLineLabel* makeLastDiagnosisLabel(QWidget* parent);
void showLastDiagnosis(FormulaLineLabel* label, const Verdict& verdict);

// One exercise dialog: the front end of one direction. It shows what the
// training returns; the display of an outcome is written here once, and a
// dialog gives only what differs (its answer field, the way it shows the
// message and the solution, where it puts the cursor).
class ExerciseDialog : public QDialog, public ExerciseFrontend {
    Q_OBJECT
public:
    ExerciseDialog(Session& session, MainWindowLink& main, QWidget* parent);

    // Shows the exercise the training has just opened: the given side, an
    // empty answer, no verdict.
    void prepareExercise();

    // ExerciseFrontend
    void showExercise() override;
    void submitAnswer() override;
    void showOutcome(const AnswerOutcome& outcome) override;
    void allowAnswer(bool allowed) override { setEnabled(allowed); }
    void closeExercise() override { hide(); }
    QRect shownFrame() const override { return isVisible() ? frameGeometry() : QRect(); }

protected:
    // What a dialog shows of a posed exercise, beyond what both clear.
    virtual void showPosedExercise() = 0;
    // The answer as typed, in code page 1252, at most 75 characters.
    virtual std::string takeAnswer() = 0;
    // A character the program cannot read in the answer (another keyboard,
    // pasted) is not taken: true when the dialog has said so. The formula
    // editor refuses such a character as it is typed, so holds none.
    virtual bool refuseForeignCharacter() { return false; }
    // The line beneath the answer names the character not taken.
    void showRefusedCharacter(const QString& notice);
    // The verdict's message; a dialog may draw it as a formula instead.
    virtual void showVerdictMessage(const Verdict& verdict) { showMessage(messageLabel_, verdict); }
    // After the third miss: the caption and the solution; returns what shows the solution.
    virtual QWidget* showSolution() = 0;
    // A miss before the third: the cursor goes where the verdict points.
    virtual void placeCursor(const std::string& answer, int caret) = 0;
    // Step 3 of the dialog's activation for an open exercise.
    virtual void focusAnswer() = 0;

    // The hint's line: the hint and, after it, the "Hvorfor?" link; the
    // dialog puts it in its layout.
    QWidget* makeHintLine();
    FormulaLineLabel* hintLabel() const { return hintLabel_; }
    // The dialog's parts that the outcome fills in. Each dialog makes them.
    void setParts(FormulaLineLabel* message, QLabel* solutionCaption, FormulaLineLabel* lastDiagnosis, QLabel* instruction);
    void setTitles(const QString& title, const QString& practiceTitle);

    // FormCreate's placement: offsets 0, at the anchor.
    void placeAtAnchor();
    // FormActivate; FocusAnswer is its step 3 for an open exercise.
    void formActivate();

    // Escape in the answer, and Alt with any key, are the dialog's: Escape
    // stops the exercise, Alt with a letter opens the main window's menu.
    // Nothing typed with Alt reaches the answer.
    void guardAnswerKeys(QWidget* answer);
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* event) override;
    // Escape, or the window manager's close: the exercise stops, as by Stop.
    void reject() override;

    Session& session_;
    const Training& training_;
    MainWindowLink& main_;

private:
    // The dialog's height follows its parts' texts, up and down.
    void fitToParts();
    // What both dialogs do once an exercise is settled.
    void settleExercise();
    // The small "Hvorfor?" link after the hint (or alone on the hint's line)
    // where the outcome has a rule to explain; it opens the help at the rule.
    void showVerdictHelp(const AnswerOutcome& outcome);

    FormulaLineLabel *messageLabel_ = nullptr, *hintLabel_ = nullptr, *lastDiagnosis_ = nullptr;
    QLabel *solutionCaption_ = nullptr, *instruction_ = nullptr;
    QLabel* whyLink_ = nullptr;
    QHBoxLayout* hintLine_ = nullptr;
    QString title_, practiceTitle_;
    int topOffset_ = 0, leftOffset_ = 0;
    bool offsetsValid_ = true;
    int anchorMovesSeen_ = 0;
};

}  // namespace zentora
