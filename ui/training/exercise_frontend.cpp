#include "ui/training/exercise_frontend.h"

namespace zentora {

void ExerciseController::showPosed()
{
    ExerciseFrontend* posed = posedFrontend();
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend && frontend != posed) frontend->closeExercise();
    if (posed) posed->showExercise();
}

void ExerciseController::submitAnswer()
{
    if (ExerciseFrontend* posed = posedFrontend(); posed && training_.IsOpen()) posed->submitAnswer();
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

QString ExerciseController::helpTopic() const
{
    const ExerciseFrontend* posed = posedFrontend();
    return posed ? posed->helpTopic() : QStringLiteral("programmet");
}

QRect ExerciseController::shownFrame() const
{
    for (const ExerciseFrontend* frontend : byDirection_)
        if (frontend && !frontend->shownFrame().isNull()) return frontend->shownFrame();
    return {};
}

}  // namespace zentora
