#pragma once
// The working record of one evaluation.

#include <cstdint>

#include "core/short_string.h"
#include "evaluation/verdict.h"

namespace zentora {

struct EvaluationState {
    // The trimmed answer (names also case-folded), with a space in the slot
    // after its end. The name analysis cuts parts off its front.
    ShortString<75> Answer;
    ShortString<75> ExpectedText;
    zentora::Diagnosis Diagnosis = zentora::Diagnosis::Unidentified;
    // 1-based; the analyses set it, otherwise it keeps the caret it began with.
    std::int32_t Caret = 0;
};

}  // namespace zentora
