#pragma once
// Composing the next exercise: drawing a substance by the start settings from
// the random source handed in, building its formula and name parts, and
// pricing it.

#include "core/composition.h"
#include "core/exercise_record.h"
#include "core/random_source.h"

namespace zentora {

// Ionic compounds at a level (1..3). The pure parts (ApplyReplacementPairs,
// BuildIonicFormula, SetIonicNameParts, ...) live in core/composition.h.
void ChooseIonPair(ExerciseRecord& e, int level, RandomSource& random);
void ComposeIonicExercise(ExerciseRecord& e, int level, RandomSource& random);

// Molecular substances at a level (1..3).
void ChooseMolecule(ExerciseRecord& e, int level, RandomSource& random);
void ComposeMolecularExercise(ExerciseRecord& e, int level, RandomSource& random);

// The points the composed exercise is worth under the settings.
int ComputePossibleScore(const ExerciseRecord& e, const StartSettingsRecord& settings);

// The next exercise as "Nyt stof" draws it: kind and direction from the
// settings, then rows that differ from the previous formula in e, then
// composed. Prices nothing; the training does that.
void DrawExercise(ExerciseRecord& e, const StartSettingsRecord& settings, RandomSource& random);

ExerciseRows RowsOf(const ExerciseRecord& e);

}  // namespace zentora
