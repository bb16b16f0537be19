#pragma once
// The factors of an exercise's worth, by start setting 1..3. The scoring
// multiplies them; the start settings dialog shows them beside its buttons.

#include <array>

namespace zentora {

// "Kun ionforbindelser", "Kun kovalente forbindelser", "Alle neutrale stoffer".
constexpr std::array<int, 3> SubstanceTypeFactors = {7, 5, 10};
// Name asked, formula asked, both at random.
constexpr std::array<int, 3> TaskTypeFactors = {7, 7, 10};
constexpr std::array<int, 3> LevelFactors = {5, 7, 10};

}  // namespace zentora
