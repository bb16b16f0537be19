#include "ui/training/exercise_frontend.h"

namespace zentora {

void ExerciseController::showPosed()
{
    ExerciseFrontend* posed = posedFrontend();
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend && frontend != posed) frontend->closeExercise();
    if (posed) posed->showExercise();
}

void ExerciseController::follow()
{
    const ExerciseState state = session_.Training().State();
    if (state != ExerciseState::Open && state != ExerciseState::Settled) {
        closeAll();
        return;
    }
    // A settled exercise has already put its answer away as it showed the verdict.
    if (ExerciseFrontend* posed = posedFrontend(); posed && state == ExerciseState::Open)
        posed->allowAnswer(session_.Controls().Submit);
}

void ExerciseController::submitAnswer()
{
    if (ExerciseFrontend* posed = posedFrontend(); posed && session_.Controls().Submit) posed->submitAnswer();
}

void ExerciseController::takeFocus()
{
    if (ExerciseFrontend* posed = posedFrontend()) posed->takeFocus();
}

void ExerciseController::releaseFocus()
{
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend) frontend->releaseFocus();
}

void ExerciseController::closeAll()
{
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend) frontend->closeExercise();
}

QRect ExerciseController::shownFrame() const
{
    for (const ExerciseFrontend* frontend : byDirection_)
        if (frontend && !frontend->shownFrame().isNull()) return frontend->shownFrame();
    return {};
}

}  // namespace zentora
