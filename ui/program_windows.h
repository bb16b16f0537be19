#pragma once
// The program's windows, created once in their fixed order and wired to each
// other. main() and the widget tests build the program the same way.

#include <memory>

#include "core/shared_state.h"
#include "exercise_feedback.h"
#include "for2nav.h"
#include "formmain.h"
#include "hlp_unit.h"
#include "nav2for.h"
#include "printing.h"
#include "sco_unit.h"
#include "score_file_commands.h"
#include "vlg1.h"

namespace zentora {

struct ProgramWindows {
    std::unique_ptr<TForm1> Form1;
    // The windows below are owned by Form1.
    TValg1* Valg1 = nullptr;
    TFormelTilNavnForm* FormelTilNavnForm = nullptr;
    TNavnTilFormel* NavnTilFormel = nullptr;
    TScoreForm* ScoreForm = nullptr;
    Thlp_form* hlp_form = nullptr;
    std::unique_ptr<ExerciseFeedback> Feedback;
    std::unique_ptr<ScoreFileCommands> FileCommands;
    std::unique_ptr<PrintCommands> Printing;
};

ProgramWindows CreateProgramWindows(SharedState& s, MainWindowOptions options = {});

}  // namespace zentora
