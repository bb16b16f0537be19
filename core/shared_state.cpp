#include "shared_state.h"

#include <filesystem>

#include "cp1252.h"
#include <system_error>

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

namespace {

void SetDefaults(SharedState& s, std::string_view currentDirectory)
{
    s.StartSettings.SubstanceTypeSetting = 1;
    s.StartSettings.TaskTypeSetting = 1;
    s.StartSettings.LevelSetting = 1;
    s.StartSettings.TimeSetting = 1;
    for (int i = 1; i <= TopTenEntryCount; ++i) s.TopTenList[i] = TopTenEntry{};
    s.Exercise.CationIndex = 0;
    s.Exercise.AnionIndex = 0;
    s.Exercise.MoleculeIndex = 0;
    s.TotalScore = 0;
    s.TotalPossible = 0;
    s.PossibleScore = 0;
    s.SecondsLeft = 60 * MinutesOfTimeSetting(s.StartSettings.TimeSetting);
    s.StartDirectory = std::string(currentDirectory);
}

}  // namespace

void InitialiseSharedState(SharedState& s, std::chrono::system_clock::time_point now)
{
    s.Random.SeedFromTimeOfDay(now);
    std::error_code ec;
    const std::string dir = std::filesystem::current_path(ec).string();
    SetDefaults(s, dir);
}

void InitialiseSharedState(SharedState& s, std::uint32_t seed, std::string_view currentDirectory)
{
    s.Random.Seed(seed);
    SetDefaults(s, currentDirectory);
}

}  // namespace zentora
