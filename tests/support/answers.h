#pragma once
// The right answer to the exercise posed, as a pupil types it.

#include <string>

#include "exercise/session.h"

namespace zentora::testing {

// The taught name, or the formula where the formula is asked (code page 1252).
inline std::string RightAnswer(const Training& training)
{
    return std::string(training.Direction() == Direction::NameAsked ? training.Name().view() : training.Formula());
}

inline std::string RightAnswer(const Session& session) { return RightAnswer(session.Training()); }

}  // namespace zentora::testing
