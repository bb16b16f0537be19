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

#include "core/shared_state.h"
#include "core/tables.h"
#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "exercise/composer.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/recording_canvas.h"

using namespace zentora;

namespace {

class Recorder : public Feedback {
public:
    std::vector<std::string> texts;
    bool pictureVisible = false;
    int pictureShows = 0;
    testing::RecordingCanvas canvas;

    void ShowText(int direction, std::string_view message) override
    {
        FUZZ_CHECK(direction == 1 || direction == 2);
        texts.emplace_back(message);
    }
    bool MessagePictureVisible() const override { return pictureVisible; }
    void ShowMessagePicture() override
    {
        pictureVisible = true;
        ++pictureShows;
        canvas.Clear();
    }
    void HideMessagePicture() override { pictureVisible = false; }
    Canvas& MessageCanvas() override { return canvas; }
    Rect MessageImageBounds() const override { return {0, 0, 420, 28}; }
};

// The codes whose text carries a character of the answer.
bool CarriesAnswerCharacter(int code) { return code == 6 || code == 36; }

// Every text the evaluation may show for this exercise: the praises, the
// reactions, and each diagnosis with one of the exercise values it may name.
bool IsSpecifiedMessage(const ExerciseRecord& e, const std::string& shown)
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
    for (int code = 0; code <= messages::HighestDiagnosis; ++code) {
        const auto text = messages::DiagnosisTextOf(static_cast<DiagnosisCode>(code));
        if (CarriesAnswerCharacter(code)) {
            const std::size_t n = text.Head.size() + 1 + text.Tail.size();
            if (shown.size() == std::min(n, Shown) && shown.starts_with(text.Head)
                && std::string(text.Tail).substr(0, Shown - std::min(Shown, text.Head.size() + 1))
                       == shown.substr(std::min(shown.size(), text.Head.size() + 1)))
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
    if (e.CurrentDirection == 2) return e.ExerciseFormula.str();
    return e.NameKind == 2 ? e.ExerciseName.str() : ComposedName(e).str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    const std::uint32_t seed = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    SharedState s;
    InitialiseSharedState(s, seed, "/tmp/zentora");
    s.StartSettings.LevelSetting = static_cast<std::uint8_t>(data[4] % 3 + 1);
    s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(data[5] % 3 + 1);
    s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(data[6] % 3 + 1);
    const int mode = data[7] & 3;
    const int tests = (data[7] >> 2) % 3 + 1;
    const std::size_t position = data[8];
    const std::string bytes(reinterpret_cast<const char*>(data + 9), size - 9);

    StartNewExercise(s);
    FUZZ_CHECK(s.ExerciseOpen && !s.ExerciseSettled);
    FUZZ_CHECK(s.PossibleScore >= 0 && s.TotalPossible == s.PossibleScore);
    const ExerciseRecord exercise = s.Exercise;

    std::string answer = RightAnswer(exercise);
    const std::size_t at = std::min(position, answer.size());
    switch (mode) {
    case 0: answer = bytes; break;
    case 1: answer += bytes; break;
    case 2: answer.insert(at, bytes); break;
    default: answer.replace(at, std::min(bytes.size(), answer.size() - at), bytes); break;
    }

    Recorder view;
    for (int attempt = 0; attempt < tests && !s.ExerciseSettled; ++attempt) {
        const std::int32_t before = s.PossibleScore;
        const std::size_t textsBefore = view.texts.size();
        const int picturesBefore = view.pictureShows;
        EvaluateAnswer(s, view, answer);

        // One message per test, as a label text or as the message picture.
        const std::size_t newTexts = view.texts.size() - textsBefore;
        const int newPictures = view.pictureShows - picturesBefore;
        FUZZ_CHECK(newTexts + static_cast<std::size_t>(newPictures) == 1);
        const std::string shown = newTexts == 1 ? view.texts.back() : view.canvas.AllText();
        FUZZ_CHECK(IsSpecifiedMessage(exercise, shown));

        // The exercise is only read.
        FUZZ_CHECK(s.Exercise.ExerciseFormula == exercise.ExerciseFormula);
        FUZZ_CHECK(ComposedName(s.Exercise) == ComposedName(exercise));
        FUZZ_CHECK(s.Exercise.ExerciseName == exercise.ExerciseName);

        // Points are never raised: kept when accepted, halved when not.
        if (s.ExerciseSettled)
            FUZZ_CHECK(s.PossibleScore == before);
        else
            FUZZ_CHECK(s.PossibleScore == HalfRoundedToEven(before) && s.PossibleScore <= before);
        FUZZ_CHECK(s.PossibleScore >= 0);

        // The caret of a wrong answer lies within the answer as typed (at most
        // one past its last character).
        if (!s.ExerciseSettled) {
            std::size_t first = 0, last = std::min<std::size_t>(answer.size(), 75);
            while (first < last && answer[first] == ' ') ++first;
            while (last > first && answer[last - 1] == ' ') --last;
            FUZZ_CHECK(s.CaretPosition >= 0 && s.CaretPosition <= static_cast<int>(last - first) + 1);
        }
    }
    // The right answer is always accepted afterwards.
    if (!s.ExerciseSettled) {
        Recorder again;
        EvaluateAnswer(s, again, RightAnswer(exercise));
        FUZZ_CHECK(s.ExerciseSettled);
    }
    return 0;
}
