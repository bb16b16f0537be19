#include "evaluation/verdicts.h"

#include "core/formula_drawing.h"
#include "core/tables.h"
#include "evaluation/messages.h"

namespace zentora {

namespace {

constexpr std::size_t MessageLength = 75;

// The field a code appends to its text: a view into the exercise, the
// answer or the tables, so that a diagnosis costs no heap allocation.
std::string_view DiagnosisField(const ExerciseRecord& e, DiagnosisCode code, std::string_view answer, int caret)
{
    switch (code) {
    case 4: return e.FirstName.view();
    case 5: return e.SecondName.view();
    case 6:
    case 36:
        if (caret >= 1 && static_cast<std::size_t>(caret) <= answer.size())
            return answer.substr(static_cast<std::size_t>(caret - 1), 1);
        return " ";
    case 11:
    case 23: return e.FirstPrefix.view();
    case 12:
    case 24: return e.SecondPrefix.view();
    case 15: return e.FirstCount.view();
    case 20: return e.SecondCount.view();
    case 19: return e.FirstSymbol.view();
    case 21: return e.SecondSymbol.view();
    case 38:
        if (e.CationIndex >= CationTable.FirstRow && e.CationIndex <= CationTable.LastRow)
            return CationTable[e.CationIndex].Name;
        return {};
    default: return {};
    }
}

}  // namespace

void ShowFeedback(const SharedState& s, Feedback& view, std::string_view message)
{
    view.ShowText(s.Exercise.CurrentDirection == 1 ? 1 : 2, message.substr(0, MessageLength));
}

void AcceptAnswer(SharedState& s, Feedback& view, std::string_view message)
{
    s.ExerciseSettled = true;
    ShowFeedback(s, view, message);
}

void PraiseAnswer(SharedState& s, Feedback& view)
{
    AcceptAnswer(s, view, messages::PraiseTexts[s.RandomBelow(messages::PraiseCount)]);
}

void PrepareMessagePicture(Feedback& view)
{
    view.ShowMessagePicture();
    Canvas& canvas = view.MessageCanvas();
    const Rect bounds = view.MessageImageBounds();
    canvas.Rectangle(0, 0, bounds.right, bounds.bottom);
    canvas.MoveTo(0, 0);
}

ShortString<75> DiagnosisMessage(const ExerciseRecord& e, DiagnosisCode code, std::string_view answer,
                                 int caretPosition)
{
    const messages::DiagnosisText text = messages::DiagnosisTextOf(code);
    ShortString<MessageLength> message(text.Head);
    if (code <= messages::HighestDiagnosis) message.append(DiagnosisField(e, code, answer, caretPosition));
    message.append(text.Tail);
    return message;
}

void ShowDiagnosis(const SharedState& s, Feedback& view, DiagnosisCode code, std::string_view answer,
                   int caretPosition)
{
    const ShortString<MessageLength> message = DiagnosisMessage(s.Exercise, code, answer, caretPosition);
    if (code == 19 || code == 21) {
        PrepareMessagePicture(view);
        Canvas& canvas = view.MessageCanvas();
        for (char ch : message.view()) DrawSmallFormulaChar(ch, canvas);
    } else {
        ShowFeedback(s, view, message);
    }
}

}  // namespace zentora
