#pragma once
// The record of one evaluation and the codes of the typical errors.

#include <cstdint>

#include "core/short_string.h"

namespace zentora {

// 0 no diagnosis found; 1..41 one typical error each (see DiagnosisMessage).
using DiagnosisCode = std::uint8_t;

struct EvaluationState {
    // The trimmed answer (names also case-folded), with a space in the slot
    // after its end. The name analysis cuts parts off its front.
    ShortString<75> Answer;
    ShortString<75> ExpectedText;
    DiagnosisCode Diagnosis = 0;
};

}  // namespace zentora
