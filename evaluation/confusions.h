#pragma once
// Hints for the learner confusions that the general diagnoses do not name:
// talord where the program wants none, English or everyday Danish spellings,
// -syre for -syrling, swapped elements, a symbol's letter in the wrong case.

#include <optional>
#include <string_view>

#include "core/exercise_record.h"
#include "core/short_string.h"
#include "evaluation/verdict.h"

namespace zentora {

// For a wrong answer (the verdict's diagnosis; nothing for an accepted one):
// one short sentence (code page 1252, at most 75 characters, in the hint's
// Lead) that names the confusion behind the answer, and its kind; or nothing. Only the general diagnoses get a
// hint (spelling, unidentified, something missing or too much, wrong name or
// prefix, counts missing, brackets missing, trivial name needed, a space in
// a name; for a formula a small letter, a wrong symbol or composition); the
// precise ones speak for themselves. The answer is folded as the evaluation
// folds it. Allocates nothing.
std::optional<AnswerHint> ConfusionHint(const ExerciseRecord& exercise, std::string_view typedAnswer,
                                             std::optional<Diagnosis> diagnosis);

}  // namespace zentora
