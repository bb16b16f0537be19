#pragma once
// The program's windows, created once in their fixed order and wired to each
// other. main() and the widget tests build the program the same way.

#include <memory>

#include "core/shared_state.h"
#include "exercise_feedback.h"
#include "for2nav.h"
#include "formmain.h"
#include "nav2for.h"

namespace zentora {

struct ProgramWindows {
    std::unique_ptr<TForm1> Form1;
    TFormelTilNavnForm* FormelTilNavnForm = nullptr;  // owned by Form1
    TNavnTilFormel* NavnTilFormel = nullptr;          // owned by Form1
    std::unique_ptr<ExerciseFeedback> Feedback;
};

ProgramWindows CreateProgramWindows(SharedState& s, MainWindowOptions options = {});

}  // namespace zentora
