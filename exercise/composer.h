#pragma once
// Composing the next exercise: drawing a substance, building its formula and
// name parts, and pricing it.

#include <string_view>

#include "core/shared_state.h"

namespace zentora {

// Ionic compounds.
void ComposeIonicExercise(SharedState& s);
void ChooseIonPair(SharedState& s);
// Steers a drawn pair away from the combinations that are never asked.
void ApplyReplacementPairs(int& cation, int& anion);
void BuildIonicFormula(SharedState& s);
void SetIonicNameParts(SharedState& s);
bool IsSimpleSymbol(std::string_view symbol);

// Molecular substances.
void ComposeMolecularExercise(SharedState& s);
void ChooseMolecule(SharedState& s);
void ComposePrefixName(SharedState& s);
// Reads one symbol of ExerciseFormula at the 1-based position and moves it on.
ShortString<5> ReadSymbol(const ExerciseRecord& e, int& position);

// The points the composed exercise is worth.
int ComputePossibleScore(const SharedState& s);

// What "Nyt stof" does to the exercise while the clock runs: opens a new
// exercise, draws kind and direction from the settings, empties the four name
// parts, composes and prices it, adds the price to TotalPossible and resets
// AttemptCount.
void StartNewExercise(SharedState& s);

}  // namespace zentora
