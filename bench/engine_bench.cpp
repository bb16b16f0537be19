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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "core/tables.h"
#include "evaluation/evaluate.h"
#include "evaluation/confusions.h"
#include "evaluation/hints.h"
#include "evaluation/recogniser.h"
#include "exercise/composer.h"
#include "exercise/session.h"
#include "typical_errors.h"
#include "tests/support/composing.h"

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
using testing::Composing;
namespace {

// ---- exercises and answers ---------------------------------------------------

struct Case {
    ExerciseRecord exercise;
    std::string answer;  // code page 1252
};

constexpr std::uint32_t Seed = 20261215;

// Exercises of one kind and direction from all three levels.
std::vector<ExerciseRecord> ComposeMany(int kind, int direction, int count)
{
    Composing s;
    s.Random.Seed(Seed + static_cast<std::uint32_t>(kind * 10 + direction));
    s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
    s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
    std::vector<ExerciseRecord> out;
    for (int i = 0; i < count; ++i) {
        s.StartSettings.LevelSetting = static_cast<std::uint8_t>(1 + i % 3);
        DrawExercise(s.Exercise, s.StartSettings, s.Random);
        out.push_back(s.Exercise);
    }
    return out;
}

std::string RightAnswer(const ExerciseRecord& e)
{
    if (e.CurrentDirection == Direction::FormulaAsked) return e.ExerciseFormula.str();
    return TaughtName(e).str();
}

// The diagnosis a wrong answer gets; nothing for an accepted one.
std::optional<Diagnosis> DiagnosisOf(const ExerciseRecord& e, std::string_view answer)
{
    Composing s;
    s.Random.Seed(Seed);
    s.Exercise = e;
    s.PossibleScore = 10;
    return EvaluateAnswer(s.Exercise, s.PossibleScore, 0, s.Random, answer).Diagnosis;
}

// Wrong answers that get through the early checks to the last analysis
// steps: for names the second name (anion) step, for formulas the count and
// order checks that end in "Formlen er galt sat sammen" or a wrong count.
std::vector<Case> DeepWrongCases(int kind, int direction)
{
    using enum Diagnosis;
    const std::array deepName = {SpellingError, WrongFirstName, WrongSecondName, TooMuchIncluded,
                                 SomethingMissing, HydrogenForgotten, CountsMissing, WrongSecondPrefix,
                                 BracketsAndNumeralNeeded, BracketMissing, WrongNumeral};
    const std::array deepFormula = {ChargesUnbalanced, NotSimplestFormula, WrongFirstCount,
                                    WrongSecondCount, SurplusCharacters, FormulaWronglyComposed,
                                    MissingFirstCount, MissingSecondCount, NoCountHere};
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
            const std::optional<Diagnosis> d = DiagnosisOf(e, a);
            if (!d) continue;
            const bool deep = direction == 1
                ? std::find(deepName.begin(), deepName.end(), *d) != deepName.end()
                : std::find(deepFormula.begin(), deepFormula.end(), *d) != deepFormula.end();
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
    Composing s;
    s.Random.Seed(Seed + 99);
    std::vector<Case> out;
    for (const ExerciseRecord& e : ComposeMany(kind, direction, 300)) {
        std::string junk;
        for (int i = 0; i < 75; ++i) junk += static_cast<char>(33 + s.Random.Below(222));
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
    Composing s;
    s.Random.Seed(Seed);
    s.PossibleScore = 64;
    std::size_t i = 0;
    // Setting the exercise up copies a record of fixed-size fields; the
    // answer is a view of text made beforehand.
    const long before = g_allocations.load();
    for (auto _ : state) {
        const Case& c = cases[i];
        if (++i == cases.size()) i = 0;
        s.Exercise = c.exercise;
        Verdict v = EvaluateAnswer(s.Exercise, s.PossibleScore, 0, s.Random, c.answer);
        benchmark::DoNotOptimize(v);
    }
    ReportAllocations(state, before);
    state.counters["cases"] = static_cast<double>(cases.size());
}

void BM_Compose(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    Composing s;
    s.Random.Seed(Seed);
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
            ComposeIonicExercise(s.Exercise, s.StartSettings.LevelSetting, s.Random);
        else
            ComposeMolecularExercise(s.Exercise, s.StartSettings.LevelSetting, s.Random);
        s.PossibleScore = ComputePossibleScore(s.Exercise, s.StartSettings);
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

// What typed answers name: the right names and formulas of every level-3
// substance, then the same with a letter changed (names nothing, mostly).
std::vector<std::string> RecognitionInputs(bool formulas)
{
    Composing s;
    s.Random.Seed(Seed);
    std::vector<std::string> out;
    auto add = [&](const ExerciseRows& rows) {
        PoseExerciseRecord(s.Exercise, rows);
        const std::string right = formulas ? s.Exercise.ExerciseFormula.str() : ComposedName(s.Exercise).str();
        std::string wrong = right;
        if (wrong.size() > 2) wrong[wrong.size() - 2] = formulas ? 'X' : 'q';
        out.push_back(right);
        out.push_back(wrong);
    };
    for (int cation = 1; cation <= 24; ++cation)
        for (int anion = 1; anion <= 33 - cation; ++anion) {
            int c = cation, a = anion;
            ApplyReplacementPairs(c, a);
            add({ExerciseKind::Ionic, Direction::NameAsked, c, a, 0});
        }
    for (int molecule = 1; molecule <= 100; ++molecule) add({ExerciseKind::Molecular, Direction::NameAsked, 0, 0, molecule});
    return out;
}

template <bool Formulas>
void BM_Recognise(benchmark::State& state)
{
    static const std::vector<std::string> inputs = RecognitionInputs(Formulas);
    auto recognise = [](std::string_view typed) { return Formulas ? RecogniseFormula(typed) : RecogniseName(typed); };
    benchmark::DoNotOptimize(recognise(inputs.front()));  // builds the tables once
    std::size_t i = 0, found = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const auto rows = recognise(inputs[i]);
        if (++i == inputs.size()) i = 0;
        found += rows.has_value();
        benchmark::DoNotOptimize(rows);
    }
    ReportAllocations(state, before);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["inputs"] = static_cast<double>(inputs.size());
}
BENCHMARK(BM_Recognise<false>)->Name("BM_Recognise/name");
BENCHMARK(BM_Recognise<true>)->Name("BM_Recognise/formula");

// The typical learner errors, each posed on its own copy of the state.
struct PosedError {
    Composing State;
    std::string Typed;  // code page 1252
};

const std::vector<PosedError>& PosedErrors()
{
    static const std::vector<PosedError> posed = [] {
        std::vector<PosedError> out;
        for (const bench::TypicalError& e : bench::TypicalErrors) {
            PosedError p;
            p.State.Random.Seed(Seed);
            if (bench::PoseTypicalError(p.State, e)) {
                p.Typed = Utf8ToCp1252(e.Typed);
                out.push_back(std::move(p));
            }
        }
        return out;
    }();
    return posed;
}

// The whole verdict of a typical wrong answer, its hint included.
void BM_TypicalErrorVerdict(benchmark::State& state)
{
    std::vector<PosedError> posed = PosedErrors();
    benchmark::DoNotOptimize(RecogniseName(""));  // builds the tables once
    std::size_t i = 0, hinted = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        PosedError& p = posed[i];
        const Verdict v = EvaluateAnswer(p.State.Exercise, p.State.PossibleScore, 0, p.State.Random, p.Typed);
        hinted += v.Hint.has_value();
        benchmark::DoNotOptimize(v);
        if (++i == posed.size()) i = 0;
    }
    ReportAllocations(state, before);
    state.counters["with hint"] = static_cast<double>(hinted) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_TypicalErrorVerdict);

// The hint alone: the known confusions, then the recogniser.
void BM_TypicalErrorHint(benchmark::State& state)
{
    const std::vector<PosedError>& posed = PosedErrors();
    std::vector<std::optional<Diagnosis>> diagnoses;
    for (const PosedError& p : posed) {
        RandomSource random = p.State.Random;
        diagnoses.push_back(EvaluateAnswer(p.State.Exercise, p.State.PossibleScore, 0, random, p.Typed).Diagnosis);
    }
    benchmark::DoNotOptimize(RecogniseName(""));
    std::size_t i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        const PosedError& p = posed[i];
        auto hint = ConfusionHint(p.State.Exercise, p.Typed, diagnoses[i]);
        if (!hint) hint = HintForAnswer(p.State.Exercise, p.Typed);
        benchmark::DoNotOptimize(hint);
        if (++i == posed.size()) i = 0;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TypicalErrorHint);

// One exercise through the session as a front end drives it: "Nyt stof", a
// wrong answer, the right one, and after each command what the window shows
// (the phase, what it allows, the status and the instruction). A fresh
// session every 200 exercises keeps the training's record short.
void BM_SessionExercise(benchmark::State& state)
{
    StartSettingsRecord settings;
    settings.SubstanceTypeSetting = 3;
    settings.TaskTypeSetting = 3;
    settings.LevelSetting = 3;
    RandomSource random;
    random.Seed(Seed);
    std::optional<Session> session;
    int posed = 200;
    std::size_t shown = 0;
    auto render = [&] {
        const SessionControls c = session->Controls();
        const StatusTexts t = session->Status();
        shown += static_cast<std::size_t>(session->Phase()) + c.Submit + t.Time.size() + session->Instruction().size();
    };
    const long before = g_allocations.load();
    for (auto _ : state) {
        if (posed == 200) {
            state.PauseTiming();
            session.emplace(random, settings);
            posed = 0;
            state.ResumeTiming();
        }
        ++posed;
        session->NextExercise();
        render();
        session->Submit("Q");
        render();
        session->Submit(RightAnswer(session->Training().Exercise()));
        render();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_SessionExercise);

}  // namespace
}  // namespace zentora

BENCHMARK_MAIN();
