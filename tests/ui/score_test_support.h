#pragma once
// A main window stand-in for the dialogs of the top-ten list and the start
// settings: it records what they show in the status bar and the help.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/exercise_record.h"
#include "exercise/training.h"
#include "ui/app/main_window_link.h"

namespace zentora::testing {

class FakeMainWindowLink : public MainWindowLink {
public:
    QWidget window;
    QPoint position{40, 30};
    DialogAnchor anchor;
    QPoint toolbarBottom{42, 112};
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

    QWidget* mainWidget() override { return &window; }
    QPoint mainPosition() const override { return position; }
    QPoint belowToolbar() const override { return toolbarBottom; }
    void showTrainingRestarted() override { ++restartsShown; }
    void showPossibleScore(int points) override { possibleScoreShown = points; }
    void showStatusMessage(const QString& text) override { statusMessages << text; }
    void toggleInsertMode() override { ++insertModeToggles; }
    bool insertMode() const override { return true; }
    DialogAnchor& exerciseDialogAnchor() override { return anchor; }
    void setAnswerButtonsEnabled(bool enabled) override { answerButtonsEnabled = enabled; }
    void focusNewExercise() override { ++newExerciseFocusCount; }
    void showHelp(const QString& key) override { helpKeys << key; }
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
