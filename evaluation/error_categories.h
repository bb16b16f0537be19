#pragma once
// The kinds of error a learner understands, for the review of a training and
// the statistics: each wrong answer falls in one.

#include <array>
#include <string_view>

#include "evaluation/verdict.h"

namespace zentora {

enum class ErrorCategory {
    Names,              // the name of an ion or element, an acid's ending
    RomanNumerals,
    Prefixes,           // talord
    CountsAndBrackets,
    CapitalLetters,
    Spelling,
    Other,
};

inline constexpr std::array AllErrorCategories = {
    ErrorCategory::Names,          ErrorCategory::RomanNumerals, ErrorCategory::Prefixes,
    ErrorCategory::CountsAndBrackets, ErrorCategory::CapitalLetters, ErrorCategory::Spelling,
    ErrorCategory::Other,
};

// The category of a wrong answer's verdict. A confusion the hint names is
// sharper than the general diagnosis, so it decides where it names one.
ErrorCategory CategoryOf(const Verdict& verdict);

// The category's Danish label (code page 1252), short enough for a chart axis.
std::string_view CategoryLabel(ErrorCategory category);

}  // namespace zentora
