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

std::vector<std::string_view> TaughtNameParts(const ExerciseRecord& e)
{
    if (e.NameKind == NameKind::Own) return {e.ExerciseName.view()};
    std::vector<std::string_view> parts;
    for (const std::string_view part : {e.FirstPrefix.view(), e.FirstName.view(), e.SecondPrefix.view(), e.SecondName.view()})
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace zentora
