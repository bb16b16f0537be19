#pragma once
// What posing and judging one exercise takes outside a training: the
// settings it is drawn under, the exercise, the random source and its price.
// For tests, benchmarks and fuzzers that compose and judge exercises alone.

#include "core/exercise_record.h"
#include "core/random_source.h"
#include "exercise/composer.h"

namespace zentora::testing {

inline RandomSource Seeded(std::uint32_t seed)
{
    RandomSource random;
    random.Seed(seed);
    return random;
}

struct Composing {
    StartSettingsRecord StartSettings;
    ExerciseRecord Exercise;
    RandomSource Random;
    int PossibleScore = 0;
};

}  // namespace zentora::testing
