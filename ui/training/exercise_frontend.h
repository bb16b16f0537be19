#pragma once
// What a front end of the training does with one exercise. The Qt program
// has one per direction, the two exercise dialogs; the controller forwards
// the main window's commands to the one of the posed exercise, so that no
// other window asks which direction it is.

#include <QRect>
#include <QString>

#include <array>

#include "exercise/session.h"

namespace zentora {

class ExerciseFrontend {
public:
    virtual ~ExerciseFrontend() = default;

    // Shows the exercise the training has just posed, ready for the answer.
    virtual void showExercise() = 0;
    // Hands the typed answer to the session and shows its outcome.
    virtual void submitAnswer() = 0;
    // Shows what the session returned for an answer.
    virtual void showOutcome(const AnswerOutcome& outcome) = 0;
    // The answer gets the keyboard.
    virtual void takeFocus() = 0;
    // Another window of the program has the keyboard now.
    virtual void releaseFocus() {}
    // Whether the answer may be typed now: not once it is settled, nor while
    // a window of the session (the review, the top ten) stands in front.
    virtual void allowAnswer(bool allowed) = 0;
    // The exercise is stopped or left: the front end goes.
    virtual void closeExercise() = 0;
    // Where it is on the screen; empty while it is not shown.
    virtual QRect shownFrame() const = 0;
};

class ExerciseController {
public:
    explicit ExerciseController(const Session& session) : session_(session) {}

    void attach(Direction direction, ExerciseFrontend& frontend) { byDirection_[slot(direction)] = &frontend; }

    // After "Nyt stof": the posed exercise's front end shows it, the others go.
    void showPosed();
    // After the session's phase changed: the exercise goes when none is open
    // or settled, and takes answers only while it is open with nothing in front.
    void follow();
    // OK and Enter in the main window.
    void submitAnswer();
    void takeFocus();
    void releaseFocus();
    void closeAll();
    // The shown front end's place on the screen; empty when none is shown.
    QRect shownFrame() const;

private:
    static std::size_t slot(Direction direction) { return static_cast<std::size_t>(direction); }
    ExerciseFrontend* posedFrontend() const { return byDirection_[slot(session_.Training().Direction())]; }

    const Session& session_;
    std::array<ExerciseFrontend*, 3> byDirection_{};  // by Direction: None, NameAsked, FormulaAsked
};

}  // namespace zentora
