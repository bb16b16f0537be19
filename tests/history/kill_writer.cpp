// Trains as the program does, with the history attached, until it is killed:
// "Nyt stof" and one to three answers, for ever. After each answer it prints
// "<number> <typed text>" on a line of its own, once the answer is written.
// Usage: history_kill_writer FILE SEED

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/cp1252.h"
#include "exercise/training.h"
#include "history/history_recorder.h"
#include "history/statistics.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    zentora::HistoryOpenResult result;
    auto db = zentora::HistoryDatabase::Open(QString::fromLocal8Bit(argv[1]), result);
    if (!db) return 3;
    zentora::HistoryRecorder recorder(*db);
    zentora::RandomSource random;
    random.Seed(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    zentora::Training training(random, {3, 3, 3, 1});
    const zentora::Subscription recording =
        training.Subscribe([&](zentora::TrainingEvent e, const zentora::TrainingRecord& r) { recorder.Record(e, r); });
    for (long n = 1;; ++n) {
        if (training.State() != zentora::ExerciseState::Open) training.NewExercise();
        const bool right = random.Below(3) == 0;
        const zentora::ExerciseRecord& posed = training.Exercise();
        const std::string typed = right ? std::string(posed.CurrentDirection == zentora::Direction::NameAsked
                                                          ? zentora::UsualName(posed)
                                                          : posed.ExerciseFormula.view())
                                        : "svar " + std::to_string(n) + " \xE6\xF8\xE5";
        training.SubmitAnswer(typed);
        if (!recorder.Keeping()) return 4;
        std::printf("%ld %s\n", n, zentora::Cp1252ToUtf8(typed).c_str());
        std::fflush(stdout);
    }
}
