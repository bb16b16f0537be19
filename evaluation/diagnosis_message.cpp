#include "evaluation/diagnosis_message.h"

#include "core/tables.h"
#include "evaluation/messages.h"

namespace zentora {

namespace {

constexpr std::size_t MessageLength = 75;

// The field a diagnosis appends to its text: a view into the exercise, the
// answer or the tables, so that a diagnosis costs no heap allocation.
std::string_view DiagnosisField(const ExerciseRecord& e, Diagnosis diagnosis, std::string_view answer, int caret)
{
    using enum Diagnosis;
    switch (diagnosis) {
    case WrongFirstSymbol: return e.FirstName.view();
    case WrongSecondSymbol: return e.SecondName.view();
    case CharacterNotInFormulas:
    case CharacterNotUsed:
        if (caret >= 1 && static_cast<std::size_t>(caret) <= answer.size())
            return answer.substr(static_cast<std::size_t>(caret - 1), 1);
        return " ";
    case WrongFirstCount:
    case MissingFirstCount: return e.FirstPrefix.view();
    case WrongSecondCount:
    case MissingSecondCount: return e.SecondPrefix.view();
    case WrongFirstPrefix: return e.FirstCount.view();
    case WrongSecondPrefix: return e.SecondCount.view();
    case WrongFirstName: return e.FirstSymbol.view();
    case WrongSecondName: return e.SecondSymbol.view();
    case NumeralNotUsed:
        if (e.CationIndex >= CationTable.FirstRow && e.CationIndex <= CationTable.LastRow)
            return CationTable[e.CationIndex].Name;
        return {};
    default: return {};
    }
}

}  // namespace

ShortString<75> DiagnosisMessage(const ExerciseRecord& e, Diagnosis diagnosis, std::string_view answer, int caret)
{
    const messages::DiagnosisText text = messages::DiagnosisTextOf(diagnosis);
    ShortString<MessageLength> message(text.Head);
    if (CodeOf(diagnosis) <= HighestDiagnosisCode) message.append(DiagnosisField(e, diagnosis, answer, caret));
    message.append(text.Tail);
    return message;
}

}  // namespace zentora
