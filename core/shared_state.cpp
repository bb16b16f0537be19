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

namespace {

void SetDefaults(SharedState& s, std::string_view currentDirectory)
{
    s.StartSettings.SubstanceTypeSetting = 1;
    s.StartSettings.TaskTypeSetting = 1;
    s.StartSettings.LevelSetting = 1;
    s.StartSettings.TimeSetting = 1;
    s.DigitsAndSigns = DigitChars | CharList({'+', '-'});
    for (int i = 1; i <= TopTenEntryCount; ++i) s.TopTenList[i] = TopTenEntry{};
    s.Exercise.CationIndex = 0;
    s.Exercise.AnionIndex = 0;
    s.Exercise.MoleculeIndex = 0;
    s.InsertMode = true;
    s.TotalScore = 0;
    s.TotalPossible = 0;
    s.PossibleScore = 0;
    s.SecondsLeft = 60 * MinutesOfTimeSetting(s.StartSettings.TimeSetting);
    s.ScoreDirectory = Utf8ToCp1252(currentDirectory);  // cut to 75 on store
    s.StartDirectory = std::string(currentDirectory);
    s.ScoreFileName = "HI-SCORE.ZTR";
    s.ExerciseSettled = true;
    s.ExerciseOpen = false;
    s.DialogLeft = 2;
    s.DialogTop = 75;
}

}  // namespace

void InitialiseSharedState(SharedState& s)
{
    s.Random.SeedFromTimeOfDay();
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
