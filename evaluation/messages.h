#pragma once
// Every text the evaluation shows, in code page 1252.

#include <array>
#include <string_view>

#include "evaluation/verdict.h"

namespace zentora::messages {

inline constexpr int PraiseCount = 11;
extern const std::array<std::string_view, PraiseCount> PraiseTexts;

// The message of a diagnosis is Head + field + Tail, where the field is the
// exercise value or answer character that the code names (nothing for codes
// without one).
struct DiagnosisText {
    std::string_view Head;
    std::string_view Tail;
};
DiagnosisText DiagnosisTextOf(Diagnosis diagnosis);

extern const std::string_view PhosphorusSpellingAccepted;  // "OK, men phosphorforbindelser ..."
extern const std::string_view AlsoCalled;                  // "Ja, det kan den også hedde"
extern const std::string_view NameAlsoUsable;              // "Ja, det navn kan også bruges"
extern const std::string_view SystematicAnionName;         // "Flot, du bruger systematisk navn ..."

// The spellings tried in place of "phosph", in this order.
extern const std::array<std::string_view, 3> PhosphorusVariants;

// Systematic names accepted for substances that must have their trivial name.
// An empty Reaction means the answer is praised.
struct AcceptedSystematicName {
    std::string_view Formula;
    std::array<std::string_view, 2> Answers;  // the second may be empty
    std::string_view Reaction;
};
extern const std::array<AcceptedSystematicName, 9> AcceptedSystematicNames;

}  // namespace zentora::messages
