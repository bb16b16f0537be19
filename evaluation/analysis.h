#pragma once
// Diagnosing a wrong answer: the formula analysis, the name analysis and the
// helpers of the evaluation driver.

#include <cstdint>
#include <string_view>

#include "core/exercise_record.h"
#include "evaluation/evaluation_state.h"

namespace zentora {

// Half of value, an exact half going to the even neighbour (5 -> 2, 7 -> 4).
std::int32_t HalfRoundedToEven(std::int32_t value);

// Both parts are cut to 20 characters. Sets Diagnosis to 29 (much shorter) or
// 17 when the leading and trailing agreement is more than half the expected
// part; otherwise leaves it.
void NearMissCheck(std::string_view expected, std::string_view typed, EvaluationState& st);

// For a formula answer that differs from ExpectedText: sets Diagnosis and
// Caret (the first position where answer and expected text part).
void AnalyseFormulaAnswer(const ExerciseRecord& e, EvaluationState& st);

// For a name answer that differs from ExpectedText: sets Diagnosis and
// Caret; cuts the parts it has walked off the front of Answer.
void AnalyseNameAnswer(const ExerciseRecord& e, EvaluationState& st);

// Whether the answer equals ExpectedText with its first "phosph" spelt as variant.
bool MatchesPhosphorusVariant(const EvaluationState& st, std::string_view variant);

}  // namespace zentora
