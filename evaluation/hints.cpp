#include "evaluation/hints.h"

#include "core/composition.h"
#include "evaluation/recogniser.h"

namespace zentora {

namespace {

constexpr std::string_view NameLead = "Dit svar er navnet p\xE5 ";
constexpr std::string_view FormulaLead = "Din formel er formlen for ";

// Molecules whose other name is the one Danish books use.
constexpr std::string_view UsualOtherNames[] = {"H2O2", "B2H6", "SiH4", "PH3"};

}  // namespace

ShortString<75> UsualName(const ExerciseRecord& e)
{
    if (e.CurrentKind == ExerciseKind::Molecular && !e.ExerciseName.empty())
        for (std::string_view formula : UsualOtherNames)
            if (e.ExerciseFormula == formula) return e.ExerciseName;
    return ShortString<75>(TaughtName(e).view());
}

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
        const ShortString<75> name = UsualName(named);
        if (name == UsualName(e)) return std::nullopt;
        hint.Lead = FormulaLead;
        hint.Name = name;
    }
    return hint;
}

}  // namespace zentora
