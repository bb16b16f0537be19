#pragma once
// The box system of flash cards for the substances a learner answered: each
// substance and direction sits in a box from 1 to 5. A right first answer
// moves it up one box, a miss sends it back to box 1. The lower the box, the
// sooner and the more often it comes back in "Øv svage stoffer".

#include <cstddef>
#include <span>
#include <vector>

#include "core/random_source.h"
#include "core/exercise_record.h"

namespace zentora {

constexpr int FirstBox = 1;
constexpr int LastBox = 5;

// The box after one answer (attempt 1 for the first answer to an exercise).
// A right answer after a miss leaves the substance where the miss put it.
int BoxAfterAnswer(int box, int attempt, bool accepted);

// How many trainings a substance in the box rests before it is due again:
// box 1 at once, then 1, 2, 4 and 8.
int TrainingsBeforeRepetition(int box);

// One substance and direction as the history keeps it.
struct SubstanceBox {
    ExerciseRows Rows;
    int Box = FirstBox;
    int TrainingsSince = 0;  // trainings begun after its last answer
};

bool IsDue(const SubstanceBox& substance);

// Whether the level's draw (1..3) can pose these rows, as "Nyt stof" draws them.
bool InLevel(const ExerciseRows& rows, int level);
// Whether the start settings' level, substance type and task type include them.
bool WithinSettings(const ExerciseRows& rows, const StartSettingsRecord& settings);

// How many substances are due: within the settings, and beside them those
// due under other settings.
struct DueCount {
    std::size_t WithinSettings = 0;
    std::size_t OutsideSettings = 0;
};
DueCount CountDue(std::span<const SubstanceBox> substances, const StartSettingsRecord& settings);

// How many substances one "Øv svage stoffer" asks about at most.
inline constexpr std::size_t WeakRoundSize = 10;

// "Øv svage stoffer": up to count of the due substances within the settings.
// Each is drawn with a weight that doubles for each box lower (box 1 weighs
// 16 times box 5), and the drawn ones come lowest box first; the random
// source makes the choice reproducible.
std::vector<ExerciseRows> SelectWeakSubstances(std::span<const SubstanceBox> substances,
                                               const StartSettingsRecord& settings, RandomSource& random,
                                               std::size_t count);

}  // namespace zentora
