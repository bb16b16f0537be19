#include "ui/training/exercise_frontend.h"

namespace zentora {

void ExerciseController::showPosed()
{
    ExerciseFrontend* posed = Posed();
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend && frontend != posed) frontend->closeExercise();
    if (posed) posed->showExercise();
}

void ExerciseController::SubmitAnswer()
{
    if (ExerciseFrontend* posed = Posed(); posed && training_.IsOpen()) posed->SubmitAnswer();
}

void ExerciseController::takeFocus()
{
    if (ExerciseFrontend* posed = Posed()) posed->takeFocus();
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

QString ExerciseController::HelpTopic() const
{
    const ExerciseFrontend* posed = Posed();
    return posed ? posed->HelpTopic() : QStringLiteral("programmet");
}

QRect ExerciseController::shownFrame() const
{
    for (const ExerciseFrontend* frontend : byDirection_)
        if (frontend && !frontend->shownFrame().isNull()) return frontend->shownFrame();
    return {};
}

}  // namespace zentora
