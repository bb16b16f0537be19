#pragma once
// The menu "Statistik" of the main window: the statistics window, "Øv svage
// stoffer" and the deletion of the history.

#include <QObject>

#include <vector>

#include "core/exercise_record.h"
#include "exercise/boxes.h"
#include "exercise/session.h"
#include "ui/app/user_prompts.h"
#include "ui/history/history_keeper.h"

class QMainWindow;
class QMenu;

namespace zentora {

class StatisticsWindow;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    // Adds the menu to main's menu bar, before the menu of before (none: at the
    // end). Its questions, messages and errors go to prompts.
    HistoryCommands(Session& session, HistoryKeeper& keeper, QMainWindow& main, UserPrompts& prompts,
                    QMenu* before = nullptr);

    // What "Øv svage stoffer" says as it starts (or finds nothing to
    // practise): how many substances are due, how many it asks about, and the
    // level, substance type and task type it drew from.
    static QString weakPracticeText(const DueCount& due, std::size_t chosen, const StartSettingsRecord& settings);

    // Made on first use; null before.
    StatisticsWindow* statisticsWindow() const { return window_; }

public slots:
    void showStatistics();
    void practiseWeakSubstances();
    void deleteHistory();

private:
    Session& session_;
    HistoryKeeper& keeper_;
    QMainWindow& main_;
    UserPrompts& prompts_;
    StatisticsWindow* window_ = nullptr;
};

}  // namespace zentora
