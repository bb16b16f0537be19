#pragma once
// The message of a diagnosis: its fixed text and the exercise value or answer
// character it names.

#include <string_view>

#include "core/exercise_record.h"
#include "evaluation/verdict.h"

namespace zentora {

// The message cut to the 75 characters that are shown. answer and caret give
// the character named by CharacterNotInFormulas and CharacterNotUsed (1-based;
// past the end it reads as a space).
ShortString<75> DiagnosisMessage(const ExerciseRecord& e, Diagnosis diagnosis, std::string_view answer, int caret);

// Whether the message ends in a symbol that is drawn as a formula.
constexpr bool DrawnAsFormula(Diagnosis d) { return d == Diagnosis::WrongFirstName || d == Diagnosis::WrongSecondName; }

}  // namespace zentora
