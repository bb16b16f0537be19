#pragma once
// A main window stand-in for the dialogs of the top-ten list and the start
// settings: it records what they show in the status bar and the help.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/shared_state.h"
#include "exercise/training.h"
#include "ui/app/main_window_link.h"

namespace zentora::testing {

class FakeMainWindowLink : public MainWindowLink {
public:
    QWidget window;
    QPoint position{40, 30};
    DialogAnchor anchor;
    QPoint belowToolbar{42, 112};
    QStringList statusMessages;
    int restartsShown = 0;
    int insertModeToggles = 0;
    int possibleScoreShown = -1;
    bool answerButtonsEnabled = false;
    int newExerciseFocusCount = 0;
    QStringList helpKeys;

    // Forgets what was recorded, as if the main window had just started.
    void Reset()
    {
        restartsShown = 0;
        insertModeToggles = 0;
        possibleScoreShown = -1;
        newExerciseFocusCount = 0;
        helpKeys.clear();
        statusMessages.clear();
    }

    QWidget* MainWidget() override { return &window; }
    QPoint MainPosition() const override { return position; }
    QPoint BelowToolbar() const override { return belowToolbar; }
    void ShowTrainingRestarted() override { ++restartsShown; }
    void ShowPossibleScore(int points) override { possibleScoreShown = points; }
    void ShowStatusMessage(const QString& text) override { statusMessages << text; }
    void ToggleInsertMode() override { ++insertModeToggles; }
    bool InsertMode() const override { return true; }
    DialogAnchor& ExerciseDialogAnchor() override { return anchor; }
    void SetAnswerButtonsEnabled(bool enabled) override { answerButtonsEnabled = enabled; }
    void FocusNewExercise() override { ++newExerciseFocusCount; }
    void ShowHelp(const QString& key) override { helpKeys << key; }
};

// Puts the training's clock where a case needs it: run out, or started again.
// Call it before the case sets up its seconds and points.
inline void SetClock(Training& training, SharedState& state, bool running)
{
    if (running && !training.ClockRunning()) training.CloseTopTen(true);
    if (!running && training.ClockRunning()) {
        state.SecondsLeft = 1;
        training.Tick();
    }
}

}  // namespace zentora::testing
