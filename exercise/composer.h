#pragma once
// Composing the next exercise: drawing a substance, building its formula and
// name parts, and pricing it.

#include <string_view>

#include "core/composition.h"
#include "core/shared_state.h"

namespace zentora {

// Ionic compounds.
void ComposeIonicExercise(SharedState& s);
void ChooseIonPair(SharedState& s);
// The pure parts (ApplyReplacementPairs, IsSimpleSymbol, ReadSymbol and the
// record versions of these) live in core/composition.h.
void BuildIonicFormula(SharedState& s);
void SetIonicNameParts(SharedState& s);

// Molecular substances.
void ComposeMolecularExercise(SharedState& s);
void ChooseMolecule(SharedState& s);
void ComposePrefixName(SharedState& s);

// The points the composed exercise is worth.
int ComputePossibleScore(const SharedState& s);

// The next exercise as "Nyt stof" draws it: kind and direction from the
// settings, then rows that differ from the previous formula, then posed.
// Prices nothing; the training does that.
void DrawExercise(SharedState& s);

// Composes the exercise of the given rows exactly as a drawn one is composed.
// Rows must lie in their tables (cation 1..25, anion 1..37, molecule 1..100).
void PoseExercise(SharedState& s, const ExerciseRows& rows);

ExerciseRows RowsOf(const ExerciseRecord& e);

}  // namespace zentora
