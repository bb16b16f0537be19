#pragma once
// A main window stand-in for the dialogs of the top-ten list and the start
// settings: it records what they show in the status bar and the help; and
// ways to bring a session where a case needs it.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/exercise_record.h"
#include "exercise/session.h"
#include "tests/support/answers.h"
#include "ui/app/main_window_link.h"

namespace zentora::testing {

class FakeMainWindowLink : public MainWindowLink {
public:
    QWidget window;
    QPoint position{40, 30};
    DialogAnchor anchor;
    QPoint toolbarBottom{42, 112};
    QStringList statusMessages;
    int insertModeToggles = 0;
    int keyboardPlaced = 0;
    QStringList helpKeys;

    // Forgets what was recorded, as if the main window had just started.
    void Reset()
    {
        insertModeToggles = 0;
        keyboardPlaced = 0;
        helpKeys.clear();
        statusMessages.clear();
    }

    QWidget* mainWidget() override { return &window; }
    QPoint mainPosition() const override { return position; }
    QPoint belowToolbar() const override { return toolbarBottom; }
    void showStatusMessage(const QString& text) override { statusMessages << text; }
    void toggleInsertMode() override { ++insertModeToggles; }
    bool insertMode() const override { return true; }
    DialogAnchor& exerciseDialogAnchor() override { return anchor; }
    void placeKeyboard() override { ++keyboardPlaced; }
    void showHelp(const QString& key) override { helpKeys << key; }
};

// Right answers until the total reaches at least points.
inline void EarnPoints(Session& session, int points)
{
    while (session.Training().TotalScore() < points) {
        session.NextExercise();
        session.Submit(RightAnswer(session));
    }
}

// The clock down to its end: the session shows the review of the training.
inline void RunOutOfTime(Session& session)
{
    if (!session.Training().ClockStarted()) session.NextExercise();
    while (!session.TimeIsUp()) session.Tick();
}

}  // namespace zentora::testing
