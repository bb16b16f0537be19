#pragma once
// The factors of an exercise's worth, by start setting 1..3. The scoring
// multiplies them; the start settings dialog shows them beside its buttons.

#include <array>
#include <cstdint>

#include "core/exercise_record.h"

namespace zentora {

// "Kun ionforbindelser", "Kun kovalente forbindelser", "Alle neutrale stoffer".
constexpr std::array<int, 3> SubstanceTypeFactors = {7, 5, 10};
// Name asked, formula asked, both at random.
constexpr std::array<int, 3> TaskTypeFactors = {7, 7, 10};
constexpr std::array<int, 3> LevelFactors = {5, 7, 10};

// The minutes an exercise's worth is divided by: the more time a training
// gives, the less each exercise is worth. A training without a time limit is
// priced as the longest time: it gives at least as much time per exercise, so
// it must pay no more than any timed choice, yet its points still count.
constexpr int PricedMinutes(std::int32_t timeSetting)
{
    return MinutesOfTimeSetting(IsTimed(timeSetting) ? timeSetting : 3);
}

}  // namespace zentora
