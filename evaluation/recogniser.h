#pragma once
// Which substance of the tables a typed name or formula denotes, at any
// level: to show a learner what their wrong answer actually names.

#include <optional>
#include <string_view>

#include "core/exercise_record.h"

namespace zentora {

// The name as typed (code page 1252, first 75 characters), folded as the
// evaluation folds a name. Knows the composed names (cation, Roman numeral,
// anion), the prefix names, the systematic anion names, the molecules'
// trivial and other accepted names, the accepted systematic names and the
// accepted phosphorus spellings. Rows come with Direction::None; nothing
// found gives nullopt.
std::optional<ExerciseRows> RecogniseName(std::string_view typed);

// The formula as typed, trimmed but not case-folded, must be the formula the
// composer builds for a cation row 1..25 and an anion row 1..37, or a
// molecule's formula. Where several pairs build one formula, the pair the
// draw can produce wins, then the lowest cation row, then the lowest anion row.
std::optional<ExerciseRows> RecogniseFormula(std::string_view typed);

}  // namespace zentora
