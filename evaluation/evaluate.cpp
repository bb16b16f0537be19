#include "evaluation/evaluate.h"

#include <algorithm>

#include "core/tables.h"
#include "core/text_primitives.h"
#include "evaluation/analysis.h"
#include "evaluation/confusions.h"
#include "evaluation/diagnosis_message.h"
#include "evaluation/evaluation_state.h"
#include "evaluation/hints.h"
#include "evaluation/messages.h"

namespace zentora {

namespace {

// What one judgement reads besides the answer.
struct Judging {
    const ExerciseRecord& Exercise;
    std::int32_t PossibleScore;
    std::int32_t PreviousCaret;
    RandomSource& Random;
};

Verdict Accepted(const Judging& s, std::string_view message)
{
    Verdict v;
    v.Accepted = true;
    v.Message = message.substr(0, v.Message.Capacity);
    v.Caret = s.PreviousCaret;
    v.PossibleScore = s.PossibleScore;
    return v;
}

Verdict Praised(const Judging& s) { return Accepted(s, messages::PraiseTexts[s.Random.Below(messages::PraiseCount)]); }

// Name asked: the alternatives that are accepted with their own reaction.
// Where several rules match, the last one's reaction is the one shown.
std::optional<Verdict> AcceptAlternativeName(const Judging& s, const EvaluationState& st)
{
    const ExerciseRecord& e = s.Exercise;
    const std::string_view answer = st.Answer.view();
    std::optional<Verdict> verdict;

    if (e.CurrentKind == ExerciseKind::Molecular) {
        if (!e.ExerciseName.empty() && answer == e.ExerciseName.view())
            verdict = e.NameKind == NameKind::Own ? Praised(s) : Accepted(s, messages::AlsoCalled);
        if (verdict || e.NameKind != NameKind::Own) return verdict;
        for (const auto& row : messages::AcceptedSystematicNames) {
            if (row.Formula != e.ExerciseFormula.view()) continue;
            bool matches = false;
            for (std::string_view accepted : row.Answers)
                if (!accepted.empty() && accepted == answer) matches = true;
            if (!matches) continue;
            verdict = row.Reaction.empty() ? Praised(s) : Accepted(s, row.Reaction);
        }
        return verdict;
    }

    if ((CationHasOneCharge(e.CationIndex) || e.UsesPrefixes) && answer == e.ExerciseName.view()
        && e.ExerciseName.view() != st.ExpectedText.view() && !e.ExerciseName.empty())
        verdict = Accepted(s, messages::NameAlsoUsable);
    if (!e.AnionSystematicName.empty()) {
        // At most 9 + 5 + 30 characters: nothing is cut.
        ShortString<75> systematic(e.FirstName.view());
        systematic.append(e.SecondPrefix.view());
        systematic.append(e.AnionSystematicName.view());
        if (answer == systematic.view()) verdict = Accepted(s, messages::SystematicAnionName);
    }
    return verdict;
}

// An accepted alternative: the hint line gives the usual name too.
Verdict WithUsualName(const ExerciseRecord& e, const EvaluationState& st, Verdict v)
{
    const ShortString<75> usual = UsualName(e);
    if (usual.empty() || usual == st.Answer) return v;
    AnswerHint hint;
    hint.Kind = HintKind::UsualName;
    hint.Lead = "Det almindelige navn er ";
    hint.Name = usual;
    v.Hint = hint;
    return v;
}

Verdict Diagnosed(const Judging& s, const EvaluationState& st)
{
    Verdict v;
    v.Diagnosis = st.Diagnosis;
    v.Caret = st.Caret;
    v.Message = DiagnosisMessage(s.Exercise, st.Diagnosis, st.Answer.view(), st.Caret);
    if (DrawnAsFormula(st.Diagnosis)) {
        v.DrawnAsFormula = true;
        v.Symbol = st.Diagnosis == Diagnosis::WrongFirstName ? s.Exercise.FirstSymbol.view()
                                                             : s.Exercise.SecondSymbol.view();
        const std::size_t leadLength = v.Message.size() - std::min(v.Message.size(), v.Symbol.size());
        v.Lead = v.Message.view().substr(0, leadLength);
    }
    v.PossibleScore = HalfRoundedToEven(s.PossibleScore);
    return v;
}

}  // namespace

Verdict EvaluateAnswer(const ExerciseRecord& e, std::int32_t possibleScore, std::int32_t previousCaret,
                       RandomSource& random, std::string_view typed)
{
    const Judging s{e, possibleScore, previousCaret, random};
    EvaluationState st;
    st.Answer = typed;  // cut to 75
    st.Caret = previousCaret;
    TrimSpaces(st.Answer);

    if (e.CurrentDirection == Direction::NameAsked) {
        LowerCaseOutsideBrackets(st.Answer);
        const auto composed = ComposedName(e);
        // The bound tells the compiler what the copy may read.
        st.ExpectedText = composed.view().substr(0, composed.Capacity);

        if (st.ExpectedText.contains("phosph") && !st.Answer.contains("phosph")) {
            bool matches = false, spelt = false;
            for (std::string_view variant : messages::PhosphorusVariants) {
                spelt = spelt || st.Answer.contains(variant);
                if (st.Answer.contains(variant) && MatchesPhosphorusVariant(st, variant)) matches = true;
            }
            if (matches) return WithUsualName(e, st, Accepted(s, messages::PhosphorusSpellingAccepted));
            // A scrap shorter than the first name ("s") names no phosphorus at
            // all: the analysis calls it nonsense rather than blame a spelling.
            const bool scrap = !st.Answer.empty() && st.Answer.size() < e.FirstName.size() && !spelt;
            if (!scrap) st.Diagnosis = Diagnosis::PhosphorusSpelling;
        }

        if (auto alternative = AcceptAlternativeName(s, st)) return WithUsualName(e, st, *alternative);

        if (st.Answer == st.ExpectedText) return Praised(s);
        if (st.Diagnosis == Diagnosis::Unidentified) AnalyseNameAnswer(e, st);
    } else {
        st.ExpectedText = e.ExerciseFormula;
        if (st.Answer == st.ExpectedText) return Praised(s);
        AnalyseFormulaAnswer(e, st);
    }
    Verdict v = Diagnosed(s, st);
    // From the answer as typed: the analysis may have changed its copy. A
    // known confusion explains more than the substance the answer names.
    const std::string_view asTyped = typed.substr(0, st.Answer.Capacity);
    v.Hint = ConfusionHint(e, asTyped, v.Diagnosis);
    if (!v.Hint) v.Hint = HintForAnswer(e, asTyped);
    return v;
}

}  // namespace zentora
