#include "ui/training/exercise_frontend.h"

namespace zentora {

void ExerciseController::ShowPosed()
{
    ExerciseFrontend* posed = Posed();
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend && frontend != posed) frontend->CloseExercise();
    if (posed) posed->ShowExercise();
}

void ExerciseController::SubmitAnswer()
{
    if (ExerciseFrontend* posed = Posed(); posed && training_.IsOpen()) posed->SubmitAnswer();
}

void ExerciseController::TakeFocus()
{
    if (ExerciseFrontend* posed = Posed()) posed->TakeFocus();
}

void ExerciseController::ReleaseFocus()
{
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend) frontend->ReleaseFocus();
}

void ExerciseController::CloseAll()
{
    for (ExerciseFrontend* frontend : byDirection_)
        if (frontend) frontend->CloseExercise();
}

QString ExerciseController::HelpTopic() const
{
    const ExerciseFrontend* posed = Posed();
    return posed ? posed->HelpTopic() : QStringLiteral("programmet");
}

QRect ExerciseController::ShownFrame() const
{
    for (const ExerciseFrontend* frontend : byDirection_)
        if (frontend && !frontend->ShownFrame().isNull()) return frontend->ShownFrame();
    return {};
}

}  // namespace zentora
