// The history: writing one answer as the training's listener writes it, on
// the GUI thread (one transaction, WAL), into a fresh file and into one of
// 100,000 answers; and the statistics window opened over 100,000 answers
// until it is painted. Real time: the disk counts. Files in a temp dir.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <random>

#include "exercise/training.h"
#include "tests/support/generated_history.h"
#include "history/history_recorder.h"
#include "history/statistics.h"
#include "ui/app/dialog_prompts.h"
#include "ui/history/statistics_window.h"

namespace zentora {
namespace {

constexpr int GeneratedAnswers = 100000;

struct History {
    // One generated history per size for the whole run: generating takes seconds.
    static std::map<int, std::unique_ptr<History>>& Made()
    {
        static std::map<int, std::unique_ptr<History>> made;
        return made;
    }
    static History& Of(int answers)
    {
        auto& h = Made()[answers];
        if (!h) h = std::make_unique<History>(answers);
        return *h;
    }

    QTemporaryDir dir;
    std::unique_ptr<HistoryDatabase> db;
    explicit History(int answers)
    {
        HistoryOpenResult result;
        db = HistoryDatabase::Open(dir.path() + QStringLiteral("/historik.sqlite"), result);
        if (db && answers > 0) testing::GenerateHistory(*db, answers, QDateTime(QDate(2024, 8, 12), QTime(8, 0), Qt::UTC), 16);
    }
};

// One answer as the program writes it: the training's listener, the record's
// last answer, one transaction.
void BM_WriteAnswer(benchmark::State& state)
{
    History& h = History::Of(static_cast<int>(state.range(0)));
    if (!h.db) {
        state.SkipWithError("no history");
        return;
    }
    HistoryRecorder recorder(*h.db);
    RandomSource random;
    random.Seed(7);
    Training training(random, {3, 3, 3, 1});
    const Subscription recording = training.Subscribe([&](TrainingEvent e, const TrainingRecord& r) {
        if (e == TrainingEvent::AnswerJudged) {
            const auto start = std::chrono::steady_clock::now();
            recorder.Record(e, r);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        } else {
            recorder.Record(e, r);
        }
    });
    // Three different misses: an unchanged answer would not be judged again.
    const char* const misses[] = {"natrium klorid", "natriumklorid", "natrium-klorid"};
    int next = 0;
    for (auto _ : state) {
        if (training.State() != ExerciseState::Open) training.NewExercise();
        training.SubmitAnswer(misses[next++ % 3]);
    }
    if (!recorder.Keeping()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_WriteAnswer)->Arg(0)->Arg(GeneratedAnswers)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The figures alone, without the window.
void BM_ComputeStatistics(benchmark::State& state)
{
    History& h = History::Of(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeStatistics(*h.db));
}
BENCHMARK(BM_ComputeStatistics)->Arg(GeneratedAnswers)->UseRealTime()->Unit(benchmark::kMillisecond);

// "Vis statistik" over the generated history: the figures computed, the
// window made, shown and painted.
void BM_OpenStatistics(benchmark::State& state)
{
    History& h = History::Of(static_cast<int>(state.range(0)));
    if (!h.db) {
        state.SkipWithError("no history");
        return;
    }
    DialogPrompts prompts;  // the window asks nothing while it opens
    for (auto _ : state) {
        auto window = std::make_unique<StatisticsWindow>(prompts);
        window->refresh(h.db.get());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) state.SkipWithError("not shown");
        window->repaint();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatistics)->Arg(GeneratedAnswers)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentora

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close while the application still exists.
    zentora::History::Made().clear();
    return 0;
}
