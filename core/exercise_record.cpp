#include "exercise_record.h"

namespace zentora {

ShortString<39> ComposedName(const ExerciseRecord& e)
{
    ShortString<39> name = e.FirstPrefix;
    name.append(e.FirstName);
    name.append(e.SecondPrefix);
    name.append(e.SecondName);
    return name;
}

ShortString<39> TaughtName(const ExerciseRecord& e)
{
    return e.NameKind == NameKind::Own ? ShortString<39>(e.ExerciseName.view()) : ComposedName(e);
}

}  // namespace zentora
