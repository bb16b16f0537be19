#include "program_windows.h"

namespace zentora {

ProgramWindows CreateProgramWindows(SharedState& s, MainWindowOptions options)
{
    ProgramWindows w;
    w.Form1 = std::make_unique<TForm1>(s, options);
    w.FormelTilNavnForm = new TFormelTilNavnForm(s, *w.Form1, w.Form1.get());
    w.NavnTilFormel = new TNavnTilFormel(s, *w.Form1, w.Form1.get());
    w.Feedback = std::make_unique<ExerciseFeedback>(*w.FormelTilNavnForm, *w.NavnTilFormel);
    w.FormelTilNavnForm->SetFeedback(w.Feedback.get());
    w.NavnTilFormel->SetFeedback(w.Feedback.get());
    w.FormelTilNavnForm->SetTwin(w.NavnTilFormel);
    w.NavnTilFormel->SetTwin(w.FormelTilNavnForm);
    w.Form1->SetExerciseDialogs(w.FormelTilNavnForm, w.NavnTilFormel);
    return w;
}

}  // namespace zentora
