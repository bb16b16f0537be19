#include "evaluation/evaluate.h"

#include "core/tables.h"
#include "evaluation/analysis.h"
#include "evaluation/evaluation_state.h"
#include "evaluation/messages.h"
#include "core/text_primitives.h"
#include "evaluation/verdicts.h"

namespace zentora {

namespace {

// Name asked: the alternatives that are accepted with their own reaction.
// Returns when the exercise is settled.
bool AcceptAlternativeName(SharedState& s, Feedback& view, const EvaluationState& st)
{
    const ExerciseRecord& e = s.Exercise;
    const std::string_view answer = st.Answer.view();

    if (e.CurrentKind == 2) {
        if (!e.ExerciseName.empty() && answer == e.ExerciseName.view()) {
            if (e.NameKind == 2)
                PraiseAnswer(s, view);
            else
                AcceptAnswer(s, view, messages::AlsoCalled);
        }
        if (s.ExerciseSettled) return true;
        if (e.NameKind == 2) {
            for (const auto& row : messages::AcceptedSystematicNames) {
                if (row.Formula != e.ExerciseFormula.view()) continue;
                bool matches = false;
                for (std::string_view accepted : row.Answers)
                    if (!accepted.empty() && accepted == answer) matches = true;
                if (!matches) continue;
                if (row.Reaction.empty())
                    PraiseAnswer(s, view);
                else
                    AcceptAnswer(s, view, row.Reaction);
            }
            if (s.ExerciseSettled) return true;
        }
        return false;
    }

    const bool cationHasOneCharge = e.CationIndex >= CationTable.FirstRow && e.CationIndex <= CationTable.LastRow
        && CationTable[e.CationIndex].NeedsRomanNumeral == 0;
    if ((cationHasOneCharge || e.UsesPrefixes) && answer == e.ExerciseName.view()
        && e.ExerciseName.view() != st.ExpectedText.view() && !e.ExerciseName.empty())
        AcceptAnswer(s, view, messages::NameAlsoUsable);
    if (!e.AnionSystematicName.empty()) {
        // At most 9 + 5 + 30 characters: nothing is cut.
        ShortString<75> systematic(e.FirstName.view());
        systematic.append(e.SecondPrefix.view());
        systematic.append(e.AnionSystematicName.view());
        if (answer == systematic.view()) AcceptAnswer(s, view, messages::SystematicAnionName);
    }
    return s.ExerciseSettled;
}

}  // namespace

void EvaluateAnswer(SharedState& s, Feedback& view, std::string_view typed)
{
    const ExerciseRecord& e = s.Exercise;
    EvaluationState st;
    st.Answer = typed;  // cut to 75

    if (view.MessagePictureVisible()) view.HideMessagePicture();

    st.Diagnosis = 0;
    TrimSpaces(st.Answer);

    if (e.CurrentDirection == 1) {
        LowerCaseOutsideBrackets(st.Answer);
        const auto composed = ComposedName(e);
        // The bound tells the compiler what the copy may read.
        st.ExpectedText = composed.view().substr(0, composed.Capacity);

        if (st.ExpectedText.contains("phosph") && !st.Answer.contains("phosph")) {
            for (std::string_view variant : messages::PhosphorusVariants)
                if (st.Answer.contains(variant)) TryPhosphorusVariant(s, st, variant);
            if (s.ExerciseSettled) {
                AcceptAnswer(s, view, messages::PhosphorusSpellingAccepted);
                return;
            }
            st.Diagnosis = 18;
        }

        if (AcceptAlternativeName(s, view, st)) return;

        if (st.Answer == st.ExpectedText) {
            PraiseAnswer(s, view);
            return;
        }
        if (st.Diagnosis == 0) AnalyseNameAnswer(s, st);
    } else {
        st.ExpectedText = e.ExerciseFormula;
        if (st.Answer == st.ExpectedText) {
            PraiseAnswer(s, view);
            return;
        }
        AnalyseFormulaAnswer(s, st);
    }

    ShowDiagnosis(s, view, st.Diagnosis, st.Answer.view(), s.CaretPosition);
    s.PossibleScore = HalfRoundedToEven(s.PossibleScore);
}

}  // namespace zentora
