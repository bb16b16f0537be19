#pragma once
// Building an exercise record from its rows: the ionic formula, the prefix
// name and the name parts. The composer poses drawn rows with these; the
// evaluation uses them to tell which substance an answer names.

#include <string_view>

#include "core/charset.h"
#include "core/exercise_record.h"

namespace zentora {

// Steers a drawn pair away from the combinations that are never asked.
void ApplyReplacementPairs(int& cation, int& anion);
bool IsSimpleSymbol(std::string_view symbol);
// Reads one symbol of ExerciseFormula at the 1-based position and moves it on.
ShortString<5> ReadSymbol(const ExerciseRecord& e, int& position);

// From CationIndex and AnionIndex.
void BuildIonicFormula(ExerciseRecord& e);
void SetIonicNameParts(ExerciseRecord& e);
// The prefix name of ExerciseFormula.
void ComposePrefixName(ExerciseRecord& e);
// After BuildIonicFormula: ExerciseName and the name parts.
void NameIonicExercise(ExerciseRecord& e);
// From MoleculeIndex.
void NameMolecularExercise(ExerciseRecord& e);
void ClearNameParts(ExerciseRecord& e);

// The exercise of the given rows, composed exactly as a drawn one.
// Rows must lie in their tables (cation 1..25, anion 1..37, molecule 1..100).
void PoseExerciseRecord(ExerciseRecord& e, const ExerciseRows& rows);
// The same as a value.
ExerciseRecord ComposedExercise(const ExerciseRows& rows);

}  // namespace zentora
