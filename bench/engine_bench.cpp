// Engine throughput: composing and pricing exercises, and judging answers.
// Every heap allocation in this binary is counted, so each evaluation case
// reports how many allocations one call makes (the budget is none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_state.h"
#include "core/tables.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "exercise/composer.h"

// ---- counting allocator -------------------------------------------------
// The replacements pair malloc with free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace zentora {
namespace {

// ---- feedback that shows nothing ------------------------------------------

class NullCanvas : public Canvas {
public:
    void MoveTo(int x, int y) override { pen_ = {x, y}; }
    void LineTo(int x, int y) override { pen_ = {x, y}; }
    Point PenPos() const override { return pen_; }
    void SetPenColor(Color c) override { pen_color_ = c; }
    Color PenColor() const override { return pen_color_; }
    void SetPenWidth(int) override {}
    void SetBrushColor(Color) override {}
    void SetFontName(std::string_view) override {}
    void SetFontSize(int points) override { size_ = points; }
    int FontSize() const override { return size_; }
    void SetFontColor(Color) override {}
    void SetFontBold(bool) override {}
    void Rectangle(int, int, int, int) override {}
    int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * size_ / 2; }
    int TextHeight(std::string_view) override { return size_ * 4 / 3; }
    void TextOut(int, int, std::string_view text) override { drawn += text.size(); }

    std::size_t drawn = 0;

private:
    Point pen_;
    Color pen_color_;
    int size_ = 10;
};

class NullFeedback : public Feedback {
public:
    void ShowText(int, std::string_view message) override
    {
        shown += message.size();
        last = message;
    }
    bool MessagePictureVisible() const override { return picture_; }
    void ShowMessagePicture() override { picture_ = true; }
    void HideMessagePicture() override { picture_ = false; }
    Canvas& MessageCanvas() override { return canvas_; }
    Rect MessageImageBounds() const override { return {0, 0, 420, 28}; }

    std::size_t shown = 0;
    ShortString<75> last;

private:
    bool picture_ = false;
    NullCanvas canvas_;
};

// ---- exercises and answers ---------------------------------------------------

struct Case {
    ExerciseRecord exercise;
    std::string answer;  // code page 1252
};

constexpr std::uint32_t Seed = 20261215;

// Exercises of one kind and direction from all three levels.
std::vector<ExerciseRecord> ComposeMany(int kind, int direction, int count)
{
    SharedState s;
    InitialiseSharedState(s, Seed + static_cast<std::uint32_t>(kind * 10 + direction), "/tmp");
    s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
    s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
    std::vector<ExerciseRecord> out;
    for (int i = 0; i < count; ++i) {
        s.StartSettings.LevelSetting = static_cast<std::uint8_t>(1 + i % 3);
        StartNewExercise(s);
        out.push_back(s.Exercise);
    }
    return out;
}

std::string RightAnswer(const ExerciseRecord& e)
{
    if (e.CurrentDirection == 2) return e.ExerciseFormula.str();
    return e.NameKind == 2 ? e.ExerciseName.str() : ComposedName(e).str();
}

// The diagnosis a wrong answer gets, found from the message it shows.
int DiagnosisOf(const ExerciseRecord& e, std::string_view answer)
{
    SharedState s;
    InitialiseSharedState(s, Seed, "/tmp");
    s.Exercise = e;
    s.ExerciseSettled = false;
    s.PossibleScore = 10;
    NullFeedback view;
    EvaluateAnswer(s, view, answer);
    if (s.ExerciseSettled) return -1;
    if (view.MessagePictureVisible()) return 21;  // 19 or 21: drawn as a formula
    for (int code = 0; code <= messages::HighestDiagnosis; ++code) {
        const messages::DiagnosisText t = messages::DiagnosisTextOf(static_cast<DiagnosisCode>(code));
        const std::string_view last = view.last.view();
        if (last.substr(0, t.Head.size()) == t.Head && !t.Head.empty()
            && last.size() >= t.Head.size() + t.Tail.size() && last.substr(last.size() - t.Tail.size()) == t.Tail)
            return code;
    }
    return 0;
}

// Wrong answers that get through the early checks to the last analysis
// steps: for names the second name (anion) step, for formulas the count and
// order checks that end in "Formlen er galt sat sammen" or a wrong count.
std::vector<Case> DeepWrongCases(int kind, int direction)
{
    const std::array<int, 11> deepName = {17, 19, 21, 22, 29, 34, 16, 20, 25, 30, 33};
    const std::array<int, 9> deepFormula = {9, 10, 11, 12, 13, 14, 23, 24, 41};
    std::vector<Case> out;
    for (const ExerciseRecord& e : ComposeMany(kind, direction, 400)) {
        const std::string right = RightAnswer(e);
        std::vector<std::string> candidates;
        if (direction == 1) {
            // Right up to the anion, then another anion's name, or a misspelt one.
            const std::string head = e.FirstPrefix.str() + e.FirstName.str() + e.SecondPrefix.str();
            for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; row += 5)
                candidates.push_back(head + std::string(AnionTable[row].Name));
            std::string misspelt = right;
            if (misspelt.size() > 3) misspelt[misspelt.size() - 3] = 'q';
            candidates.push_back(misspelt);
        } else {
            // The symbols and counts all there, in the wrong order or with one too many.
            candidates.push_back(e.SecondSymbol.str() + e.SecondCount.str() + e.FirstSymbol.str() + e.FirstCount.str());
            candidates.push_back(right + "2");
            candidates.push_back(e.FirstSymbol.str() + "2" + e.SecondSymbol.str() + "3");
        }
        for (const std::string& a : candidates) {
            const int code = DiagnosisOf(e, a);
            const bool deep = direction == 1
                ? std::find(deepName.begin(), deepName.end(), code) != deepName.end()
                : std::find(deepFormula.begin(), deepFormula.end(), code) != deepFormula.end();
            if (deep) out.push_back({e, a});
        }
    }
    return out;
}

std::vector<Case> RightCases(int kind, int direction)
{
    std::vector<Case> out;
    for (const ExerciseRecord& e : ComposeMany(kind, direction, 300)) out.push_back({e, RightAnswer(e)});
    return out;
}

// 75 printable code page 1252 bytes, some of them letters the editor never takes.
std::vector<Case> GarbageCases(int kind, int direction)
{
    SharedState s;
    InitialiseSharedState(s, Seed + 99, "/tmp");
    std::vector<Case> out;
    for (const ExerciseRecord& e : ComposeMany(kind, direction, 300)) {
        std::string junk;
        for (int i = 0; i < 75; ++i) junk += static_cast<char>(33 + s.RandomBelow(222));
        out.push_back({e, junk});
    }
    return out;
}

// ---- benchmarks ---------------------------------------------------------------

void ReportAllocations(benchmark::State& state, long before)
{
    const double perIteration = static_cast<double>(g_allocations.load() - before)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs"] = benchmark::Counter(perIteration);
}

void EvaluateCases(benchmark::State& state, const std::vector<Case>& cases)
{
    if (cases.empty()) {
        state.SkipWithError("no cases");
        return;
    }
    SharedState s;
    InitialiseSharedState(s, Seed, "/tmp");
    NullFeedback view;
    std::size_t i = 0;
    // Setting the exercise up copies a record of fixed-size fields; the
    // answer is a view of text made beforehand.
    const long before = g_allocations.load();
    for (auto _ : state) {
        const Case& c = cases[i];
        if (++i == cases.size()) i = 0;
        s.Exercise = c.exercise;
        s.ExerciseSettled = false;
        s.PossibleScore = 64;
        EvaluateAnswer(s, view, c.answer);
        benchmark::DoNotOptimize(s.PossibleScore);
        benchmark::DoNotOptimize(s.CaretPosition);
    }
    ReportAllocations(state, before);
    state.counters["cases"] = static_cast<double>(cases.size());
}

void BM_Compose(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    SharedState s;
    InitialiseSharedState(s, Seed, "/tmp");
    s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
    s.StartSettings.LevelSetting = static_cast<std::uint8_t>(level);
    s.StartSettings.TaskTypeSetting = 3;
    const long before = g_allocations.load();
    for (auto _ : state) {
        s.Exercise.FirstPrefix.clear();
        s.Exercise.FirstName.clear();
        s.Exercise.SecondPrefix.clear();
        s.Exercise.SecondName.clear();
        if (kind == 1)
            ComposeIonicExercise(s);
        else
            ComposeMolecularExercise(s);
        s.PossibleScore = ComputePossibleScore(s);
        benchmark::DoNotOptimize(s.PossibleScore);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_Compose)
    ->ArgNames({"kind", "level"})
    ->ArgsProduct({{1, 2}, {1, 2, 3}});

// kind: 1 ionic, 2 molecular; direction: 1 name asked, 2 formula asked.
template <int Kind, int Direction>
void BM_EvaluateRight(benchmark::State& state)
{
    static const std::vector<Case> cases = RightCases(Kind, Direction);
    EvaluateCases(state, cases);
}
template <int Kind, int Direction>
void BM_EvaluateWrongDeep(benchmark::State& state)
{
    static const std::vector<Case> cases = DeepWrongCases(Kind, Direction);
    EvaluateCases(state, cases);
}
template <int Kind, int Direction>
void BM_EvaluateGarbage75(benchmark::State& state)
{
    static const std::vector<Case> cases = GarbageCases(Kind, Direction);
    EvaluateCases(state, cases);
}

BENCHMARK(BM_EvaluateRight<1, 1>)->Name("BM_EvaluateRight/ionic/name");
BENCHMARK(BM_EvaluateRight<1, 2>)->Name("BM_EvaluateRight/ionic/formula");
BENCHMARK(BM_EvaluateRight<2, 1>)->Name("BM_EvaluateRight/molecular/name");
BENCHMARK(BM_EvaluateRight<2, 2>)->Name("BM_EvaluateRight/molecular/formula");
BENCHMARK(BM_EvaluateWrongDeep<1, 1>)->Name("BM_EvaluateWrongDeep/ionic/name");
BENCHMARK(BM_EvaluateWrongDeep<1, 2>)->Name("BM_EvaluateWrongDeep/ionic/formula");
BENCHMARK(BM_EvaluateWrongDeep<2, 1>)->Name("BM_EvaluateWrongDeep/molecular/name");
BENCHMARK(BM_EvaluateWrongDeep<2, 2>)->Name("BM_EvaluateWrongDeep/molecular/formula");
BENCHMARK(BM_EvaluateGarbage75<1, 1>)->Name("BM_EvaluateGarbage75/ionic/name");
BENCHMARK(BM_EvaluateGarbage75<1, 2>)->Name("BM_EvaluateGarbage75/ionic/formula");
BENCHMARK(BM_EvaluateGarbage75<2, 1>)->Name("BM_EvaluateGarbage75/molecular/name");
BENCHMARK(BM_EvaluateGarbage75<2, 2>)->Name("BM_EvaluateGarbage75/molecular/formula");

}  // namespace
}  // namespace zentora

BENCHMARK_MAIN();
