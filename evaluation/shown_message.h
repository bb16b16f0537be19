#pragma once
// What a front end shows for a verdict: the message, or the hint in its place
// where the hint knows better.

#include "core/short_string.h"
#include "evaluation/verdict.h"

namespace zentora {

// Whether the hint takes the message's place: the diagnosis is one of the
// vague ones ("Ikke identificeret fejl", a guessed spelling error, something
// missing or too much) or contradicts what the hint has found (an everyday
// name answered with "Ingen pjat", brackets asked for where the ratio of the
// ions is wrong). Only a hint that names a confusion leads; the line beneath
// then stays empty. The verdict itself is unchanged.
bool HintShownAsMessage(const Verdict& verdict);

// The text shown in the message's place (code page 1252, at most 75 characters).
ShortString<75> ShownMessage(const Verdict& verdict);

}  // namespace zentora
