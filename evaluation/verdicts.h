#pragma once
// The output side of an evaluation: feedback, acceptance, praise and the
// messages of the diagnosis codes.

#include <string>
#include <string_view>

#include "core/shared_state.h"
#include "evaluation/evaluation_state.h"
#include "evaluation/feedback.h"

namespace zentora {

// Shows the message, cut to 75 characters, in the feedback label of the
// dialog of the current direction.
void ShowFeedback(const SharedState& s, Feedback& view, std::string_view message);
// Settles the exercise and shows the message.
void AcceptAnswer(SharedState& s, Feedback& view, std::string_view message);
// Accepts with one of the eleven praise texts, drawn at random.
void PraiseAnswer(SharedState& s, Feedback& view);
// Shows the message picture in place of the label, clears it and puts the pen
// at its top-left corner.
void PrepareMessagePicture(Feedback& view);

// The message of a code, cut to the 75 characters that are shown. answer and
// caretPosition give the character named by codes 6 and 36 (1-based; past the
// end it reads as a space).
ShortString<75> DiagnosisMessage(const ExerciseRecord& e, DiagnosisCode code, std::string_view answer,
                                 int caretPosition);
// Shows that message: codes 19 and 21 drawn as a formula on the message
// picture, every other code as text. Does not settle the exercise.
void ShowDiagnosis(const SharedState& s, Feedback& view, DiagnosisCode code, std::string_view answer,
                   int caretPosition);

}  // namespace zentora
