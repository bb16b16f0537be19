#include "evaluation/hints.h"

#include "core/composition.h"
#include "evaluation/recogniser.h"

namespace zentora {

namespace {

constexpr std::string_view NameLead = "Dit svar er navnet p\xE5 ";
constexpr std::string_view FormulaLead = "Din formel er formlen for ";

// The name the dialogs show for the exercise.
ShortString<75> ShownName(const ExerciseRecord& e)
{
    if (e.NameKind == 2) return e.ExerciseName;
    return ShortString<75>(ComposedName(e).view());
}

}  // namespace

std::optional<AnswerHint> HintForAnswer(const ExerciseRecord& e, std::string_view answer)
{
    const bool nameAsked = e.CurrentDirection == Direction::NameAsked;
    const auto rows = nameAsked ? RecogniseName(answer) : RecogniseFormula(answer);
    if (!rows) return std::nullopt;

    ExerciseRecord named;
    PoseExerciseRecord(named, *rows);
    AnswerHint hint;
    if (nameAsked) {
        if (named.ExerciseFormula == e.ExerciseFormula) return std::nullopt;
        hint.Lead = NameLead;
        hint.Formula = named.ExerciseFormula;
    } else {
        const ShortString<75> name = ShownName(named);
        if (name == ShownName(e)) return std::nullopt;
        hint.Lead = FormulaLead;
        hint.Name = name;
    }
    return hint;
}

}  // namespace zentora
