// EvaluateAnswer over real composed exercises of every level, kind and
// direction, with arbitrary answer bytes.
//
// Input: byte 0..3 seed, 4 level, 5 kind, 6 direction, 7 how the answer is
// built and how often it is tested, 8 a position; the rest are answer bytes.
// Mode 0 tests the bytes as they are; modes 1..3 splice them into the right
// answer (appended, inserted, overwriting), which reaches the near misses
// that random bytes alone rarely find.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "core/tables.h"
#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "exercise/composer.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/composing.h"

using zentora::testing::Composing;

using namespace zentora;

namespace {

// The diagnoses whose text carries a character of the answer.
bool CarriesAnswerCharacter(Diagnosis d)
{
    return d == Diagnosis::CharacterNotInFormulas || d == Diagnosis::CharacterNotUsed;
}

// Every text the evaluation may show for this exercise: the praises, the
// reactions, and each diagnosis with one of the exercise values it may name.
bool IsSpecifiedMessage(const ExerciseRecord& e, std::string_view shown)
{
    constexpr std::size_t Shown = 75;
    auto same = [&](std::string_view candidate) { return shown == candidate.substr(0, Shown); };
    for (std::string_view praise : messages::PraiseTexts)
        if (same(praise)) return true;
    for (std::string_view reaction : {messages::PhosphorusSpellingAccepted, messages::AlsoCalled,
                                      messages::NameAlsoUsable, messages::SystematicAnionName})
        if (same(reaction)) return true;
    for (const auto& row : messages::AcceptedSystematicNames)
        if (!row.Reaction.empty() && same(row.Reaction)) return true;

    std::vector<std::string> fields = {"",
                                       e.FirstName.str(),
                                       e.SecondName.str(),
                                       e.FirstPrefix.str(),
                                       e.SecondPrefix.str(),
                                       e.FirstCount.str(),
                                       e.SecondCount.str(),
                                       e.FirstSymbol.str(),
                                       e.SecondSymbol.str()};
    if (e.CationIndex >= CationTable.FirstRow && e.CationIndex <= CationTable.LastRow)
        fields.emplace_back(CationTable[e.CationIndex].Name);
    for (int code = 0; code <= HighestDiagnosisCode; ++code) {
        const auto diagnosis = static_cast<Diagnosis>(code);
        const auto text = messages::DiagnosisTextOf(diagnosis);
        if (CarriesAnswerCharacter(diagnosis)) {
            const std::size_t n = text.Head.size() + 1 + text.Tail.size();
            if (shown.size() == std::min(n, Shown) && shown.starts_with(text.Head)
                && std::string(text.Tail).substr(0, Shown - std::min(Shown, text.Head.size() + 1))
                       == std::string(shown.substr(std::min(shown.size(), text.Head.size() + 1))))
                return true;
            continue;
        }
        for (const std::string& field : fields)
            if (same(std::string(text.Head) + field + std::string(text.Tail))) return true;
    }
    return false;
}

std::string RightAnswer(const ExerciseRecord& e)
{
    if (e.CurrentDirection == Direction::FormulaAsked) return e.ExerciseFormula.str();
    return TaughtName(e).str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    const std::uint32_t seed = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    Composing s;
    s.Random.Seed(seed);
    s.StartSettings.LevelSetting = static_cast<std::uint8_t>(data[4] % 3 + 1);
    s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(data[5] % 3 + 1);
    s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(data[6] % 3 + 1);
    const int mode = data[7] & 3;
    const int tests = (data[7] >> 2) % 3 + 1;
    const std::size_t position = data[8];
    const std::string bytes(reinterpret_cast<const char*>(data + 9), size - 9);

    DrawExercise(s.Exercise, s.StartSettings, s.Random);
    s.PossibleScore = ComputePossibleScore(s.Exercise, s.StartSettings);
    FUZZ_CHECK(s.PossibleScore > 0);
    const ExerciseRecord exercise = s.Exercise;

    std::string answer = RightAnswer(exercise);
    const std::size_t at = std::min(position, answer.size());
    switch (mode) {
    case 0: answer = bytes; break;
    case 1: answer += bytes; break;
    case 2: answer.insert(at, bytes); break;
    default: answer.replace(at, std::min(bytes.size(), answer.size() - at), bytes); break;
    }

    // The length of what is judged: the first 75 characters, trimmed.
    std::size_t first = 0, last = std::min<std::size_t>(answer.size(), 75);
    while (first < last && answer[first] == ' ') ++first;
    while (last > first && answer[last - 1] == ' ') --last;
    const int judged = static_cast<int>(last - first);

    std::int32_t caret = 0;
    bool settled = false;
    for (int attempt = 0; attempt < tests && !settled; ++attempt) {
        const std::int32_t pointsBefore = s.PossibleScore;
        const std::int32_t caretBefore = caret;
        const Verdict v = EvaluateAnswer(s.Exercise, s.PossibleScore, caret, s.Random, answer);

        // One message from the texts the evaluation has, at most 75 characters.
        FUZZ_CHECK(!v.Message.empty() && v.Message.size() <= 75);
        FUZZ_CHECK(IsSpecifiedMessage(exercise, v.Message.view()));
        FUZZ_CHECK(v.Diagnosis.has_value() == !v.Accepted);
        if (v.Diagnosis) FUZZ_CHECK(v.Message.view().starts_with(messages::DiagnosisTextOf(*v.Diagnosis).Head));
        const bool firstName = v.Diagnosis == Diagnosis::WrongFirstName;
        FUZZ_CHECK(v.DrawnAsFormula == (firstName || v.Diagnosis == Diagnosis::WrongSecondName));
        if (v.DrawnAsFormula) {
            FUZZ_CHECK(v.Symbol == (firstName ? exercise.FirstSymbol : exercise.SecondSymbol));
            FUZZ_CHECK(v.Lead.str() + v.Symbol.str() == v.Message.str());
        } else {
            FUZZ_CHECK(v.Lead.empty() && v.Symbol.empty());
        }


        // Points are never raised: kept when accepted, halved when not.
        if (v.Accepted)
            FUZZ_CHECK(v.PossibleScore == pointsBefore);
        else
            FUZZ_CHECK(v.PossibleScore == HalfRoundedToEven(pointsBefore) && v.PossibleScore <= pointsBefore);
        FUZZ_CHECK(v.PossibleScore >= 0);

        // The caret of an analysed answer lies within the judged answer or
        // just past it; otherwise it stays where it was.
        if (v.Accepted || v.Diagnosis == Diagnosis::PhosphorusSpelling)
            FUZZ_CHECK(v.Caret == caretBefore);
        else
            FUZZ_CHECK(v.Caret >= 1 && v.Caret <= judged + 1);

        // Applied as the training applies it.
        s.PossibleScore = v.PossibleScore;
        caret = v.Caret;
        settled = v.Accepted;
    }
    // The right answer is always accepted afterwards.
    if (!settled) FUZZ_CHECK(EvaluateAnswer(s.Exercise, s.PossibleScore, caret, s.Random, RightAnswer(exercise)).Accepted);
    return 0;
}
