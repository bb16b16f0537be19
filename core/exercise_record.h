#pragma once
// The start settings, and an exercise as the program composes it: its kind,
// its direction, the table rows it is made of, its formula and its name parts.

#include <cstdint>
#include <string_view>
#include <vector>

#include "short_string.h"
#include "tables.h"

namespace zentora {

struct StartSettingsRecord {
    std::uint8_t LevelSetting = 1;          // 1..3
    std::uint8_t TaskTypeSetting = 1;       // 1 name asked, 2 formula asked, 3 both
    std::uint8_t SubstanceTypeSetting = 1;  // 1 ionic, 2 molecular, 3 both
    std::int32_t TimeSetting = 1;           // 1, 2, 3: see MinutesOfTimeSetting; NoTimeLimit
    friend bool operator==(const StartSettingsRecord&, const StartSettingsRecord&) = default;
};

// The length of a training for each time setting; the price of an exercise,
// the clock and the review all read it here.
inline constexpr int MinutesOfTimeSetting(std::int32_t timeSetting)
{
    constexpr int minutes[] = {5, 10, 15};
    return timeSetting >= 1 && timeSetting <= 3 ? minutes[timeSetting - 1] : minutes[0];
}

// The fourth time setting: a training without a time limit, for a pupil who
// needs more time than any of the three.
inline constexpr std::int32_t NoTimeLimit = 4;
inline constexpr std::int32_t TimeSettingCount = 4;
inline constexpr bool IsTimed(std::int32_t timeSetting) { return timeSetting != NoTimeLimit; }

// The values are those of the start settings' substance type and task type.
enum class ExerciseKind : std::uint8_t { None = 0, Ionic = 1, Molecular = 2 };
enum class Direction : std::uint8_t {
    None = 0,
    NameAsked = 1,     // the formula is given
    FormulaAsked = 2,  // the name is given
};

// Which exercise: the kind, the direction and the rows it is made of
// (cation and anion rows for an ionic compound, a molecule row otherwise).
struct ExerciseRows {
    ExerciseKind Kind = ExerciseKind::Ionic;
    zentora::Direction Direction = zentora::Direction::NameAsked;
    int Cation = 0, Anion = 0;
    int Molecule = 0;
    friend bool operator==(const ExerciseRows&, const ExerciseRows&) = default;
};

struct ExerciseRecord {
    ExerciseKind CurrentKind = ExerciseKind::None;
    Direction CurrentDirection = Direction::None;
    std::uint8_t CationIndex = 0;
    std::uint8_t AnionIndex = 0;
    std::int32_t MoleculeIndex = 0;
    zentora::NameKind NameKind = zentora::NameKind::Composed;
    ShortString<20> ExerciseFormula;
    ShortString<75> ExerciseName;
    ShortString<5> FirstSymbol, SecondSymbol;
    ShortString<2> FirstCount, SecondCount;
    ShortString<2> CationCharge, AnionCharge;
    ShortString<5> FirstPrefix;
    ShortString<9> FirstName;
    ShortString<5> SecondPrefix;
    ShortString<20> SecondName;
    ShortString<30> AnionSystematicName;
    bool NeedsParentheses = false;
    bool UsesPrefixes = false;
};

// FirstPrefix + FirstName + SecondPrefix + SecondName.
ShortString<39> ComposedName(const ExerciseRecord& e);
// The name the program teaches, asks for and shows: a molecule's own name
// where it has one (vand), the composed name otherwise.
ShortString<39> TaughtName(const ExerciseRecord& e);
// The taught name in the pieces a line may break between, where a Danish
// name is hyphenated: prefix, element or ion, prefix, ion (natrium|di|chromat).
// A name of its own is one piece.
std::vector<std::string_view> TaughtNameParts(const ExerciseRecord& e);

}  // namespace zentora
