#pragma once
// The program's windows, created once in their fixed order, wired to each
// other and to the one session they show. main() and the widget tests build
// the program the same way.

#include <QString>

#include <memory>
#include <string>

#include "core/exercise_record.h"
#include "core/random_source.h"
#include "exercise/session.h"
#include "ui/app/dialog_prompts.h"
#include "ui/training/name_dialog.h"
#include "ui/app/main_window.h"
#include "ui/training/reference_window.h"
#include "ui/review/review_window.h"
#include "ui/training/formula_dialog.h"
#include "ui/history/history_commands.h"
#include "ui/history/history_keeper.h"
#include "ui/review/hand_in_commands.h"
#include "ui/review/printing.h"
#include "ui/training/top_ten_dialog.h"
#include "ui/training/score_file_commands.h"
#include "ui/training/start_settings_dialog.h"

namespace zentora {

// What the session starts from: the random source as seeded (the time of day,
// or a teacher's --seed; nothing drawn yet, so its state is the seed a
// hand-in names), the first training's settings, the folder where top-ten
// files are saved and deleted and hand-ins first offered (UTF-8), and the
// session's clocks (tests fix them).
struct ProgramSetup {
    RandomSource random;
    StartSettingsRecord settings;
    std::string startDirectory;
    TrainingClocks clocks;
};

struct ProgramWindows {
    // The dialogs that ask and tell, over the main window; none when the
    // caller gave its own prompts.
    std::unique_ptr<DialogPrompts> prompts;
    // The session the windows show and command; made before them.
    std::unique_ptr<Session> session;
    // The history listens to the session; StartProgram opens it after the
    // first paint, tests where they choose.
    std::unique_ptr<HistoryKeeper> history;
    std::unique_ptr<MainWindow> mainWindow;
    // The windows below are owned by mainWindow.
    StartSettingsDialog* startSettings = nullptr;
    NameDialog* nameDialog = nullptr;
    FormulaDialog* formulaDialog = nullptr;
    TopTenDialog* topTen = nullptr;
    ReferenceWindow* reference = nullptr;
    std::unique_ptr<ScoreFileCommands> fileCommands;
    std::unique_ptr<PrintCommands> printing;
    // "Aflever …" in the review.
    std::unique_ptr<HandInCommands> handIn;
    // The review of the training; its window is made on first use.
    std::unique_ptr<ReviewCommands> review;
    // The menu "Statistik"; owned by mainWindow.
    HistoryCommands* historyCommands = nullptr;
};

// prompts: where the windows ask and tell (tests give a fake); none: the
// program's dialogs.
ProgramWindows createProgramWindows(const ProgramSetup& setup, MainWindowOptions options = {},
                                    UserPrompts* prompts = nullptr);

}  // namespace zentora
