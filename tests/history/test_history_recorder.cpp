// The training's record written into the history: after a random, seeded
// sequence of training operations the file holds exactly the answers given,
// in order, each in the training (or practice round) it was given in, with
// that training's points; and a write that fails stops the history once,
// not the training.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/cp1252.h"
#include "exercise/composer.h"
#include "exercise/practice_round.h"
#include "exercise/training.h"
#include "history/history_recorder.h"
#include "history/statistics.h"
#include "history_fixture.h"
#include "tests/exercise/exercise_fixture.h"
#include "tests/support/answers.h"

namespace zentora {
namespace {

using testing::HistoryTest;
using testing::RightAnswer;

struct Given {
    QString typed;
    ExerciseRows rows;
    int attempt;
    bool accepted;
    bool practice;
    int trainingNumber;  // counts the restarts and practice switches
};

class RecorderTest : public HistoryTest {
protected:
    void SetUp() override
    {
        db = OpenHistory();
        ASSERT_TRUE(db);
        recorder = std::make_unique<HistoryRecorder>(*db);
        recorder->onFailure = [this](const QString& text) { failures << text; };
    }
    std::unique_ptr<HistoryDatabase> db;
    std::unique_ptr<HistoryRecorder> recorder;
    QStringList failures;
};

TEST_F(RecorderTest, TheHistoryHoldsExactlyTheAnswersGivenInOrder)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        db->DeleteAll();
        // A recorder for each program run, as the program makes one.
        recorder = std::make_unique<HistoryRecorder>(*db);
        recorder->onFailure = [this](const QString& text) { failures << text; };
        RandomSource random;
        random.Seed(seed);
        Training training(random, {static_cast<std::uint8_t>(1 + seed % 3), 3, 3, 1});
        const Subscription recording = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { recorder->Record(e, r); });

        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pick(0, 99);
        std::vector<Given> expected;
        std::ostringstream ops;
        bool practice = false;
        // Each training and each practice round is a row; after a round the
        // training it interrupted goes on in its own.
        int trainingNumber = 0, lastNumber = 0, interrupted = 0;
        const auto endPractice = [&] {
            if (!practice) return;
            practice = false;
            trainingNumber = interrupted;
        };
        for (int step = 0; step < 150; ++step) {
            const int p = pick(rng);
            if (p < 25) {
                ops << "N ";
                if (training.NewExercise() == NewExerciseResult::PracticeOver) endPractice();
            } else if (p < 75) {
                const bool right = p < 45;
                const bool nameAsked = training.Exercise().CurrentDirection == Direction::NameAsked;
                std::string typed = right ? std::string(nameAsked ? UsualName(training.Exercise())
                                                                  : training.Exercise().ExerciseFormula.view())
                                          : std::string("s\xE6lt, \"") + std::to_string(step);
                ops << (right ? "R " : "W ");
                const ExerciseRows rows = EssentialRows(training.Rows());
                const AnswerOutcome out = training.SubmitAnswer(typed);
                if (out.Attempt > 0)
                    expected.push_back({QString::fromStdString(Cp1252ToUtf8(typed)), rows, out.Attempt,
                                        out.Verdict.Accepted, practice, trainingNumber});
            } else if (p < 80) {
                ops << "S ";
                training.Stop();
            } else if (p < 90) {
                // A new training: a name on the top ten, new start settings.
                ops << "C ";
                training.Restart();
                endPractice();
                trainingNumber = ++lastNumber;
            } else if (p < 95) {
                ops << "P ";
                if (practice) {
                    training.EndPractice();
                    endPractice();
                } else {
                    training.StartPractice(MissedExercises(training.Record()));
                    practice = true;
                    interrupted = trainingNumber;
                    trainingNumber = ++lastNumber;
                }
            } else {
                ops << "T ";
                for (int i = 0; i < 200; ++i) training.Tick();
            }
        }
        SCOPED_TRACE(ops.str());

        const auto stored = db->Answers();
        ASSERT_EQ(stored.size(), expected.size()) << failures.join(QStringLiteral(" | ")).toStdString();
        const auto trainings = db->Trainings();
        std::map<int, std::int64_t> rowOfTraining;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(i);
            const AnswerEntry& a = stored[i].Answer;
            EXPECT_EQ(a.Typed, expected[i].typed);
            EXPECT_EQ(a.Rows, expected[i].rows);
            EXPECT_EQ(a.Attempt, expected[i].attempt);
            EXPECT_EQ(a.Accepted, expected[i].accepted);
            EXPECT_EQ(a.Diagnosis.has_value(), !expected[i].accepted);
            // A practice round earns nothing, in the history as on the screen.
            if (expected[i].practice) EXPECT_EQ(a.Points, 0);
            if (!expected[i].accepted) EXPECT_EQ(a.Points, 0);
            // One row per training that had answers, and only answers of that training in it.
            auto [it, fresh] = rowOfTraining.try_emplace(expected[i].trainingNumber, stored[i].Training);
            EXPECT_EQ(it->second, stored[i].Training);
            if (fresh && i > 0) {
                EXPECT_NE(stored[i - 1].Training, stored[i].Training);
            }
            ASSERT_GE(stored[i].Training, 1);
            ASSERT_LE(stored[i].Training, static_cast<std::int64_t>(trainings.size()));
            EXPECT_EQ(trainings[static_cast<std::size_t>(stored[i].Training - 1)].Practice, expected[i].practice)
                << "row " << stored[i].Training << " number " << expected[i].trainingNumber << " of " << trainings.size();
        }
        EXPECT_EQ(trainings.size(), rowOfTraining.size());
        // The current training's (or round's) row has the points of its record.
        if (const auto row = rowOfTraining.find(trainingNumber); row != rowOfTraining.end()) {
            int earned = 0, possible = 0;
            for (const RecordedExercise& e : (practice ? training.PracticeRecord() : training.Record()).Exercises) {
                earned += e.PointsEarned;
                possible += e.PointsPossible;
            }
            const TrainingEntry& t = trainings[static_cast<std::size_t>(row->second - 1)];
            EXPECT_EQ(t.PointsEarned, earned);
            EXPECT_EQ(t.PointsPossible, possible);
        }
        EXPECT_TRUE(failures.isEmpty());
    }
}

TEST_F(RecorderTest, AFailedWriteStopsTheHistoryOnceAndTheTrainingGoesOn)
{
    RandomSource random;
    random.Seed(3);
    Training training(random);
    const Subscription recording = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { recorder->Record(e, r); });
    training.NewExercise();
    training.SubmitAnswer("forkert");
    db->LimitGrowth(0);
    int answered = 1;
    for (int i = 0; i < 300; ++i) {
        training.NewExercise();
        const std::string right(training.Exercise().CurrentDirection == Direction::NameAsked ? UsualName(training.Exercise())
                                                                                   : training.Exercise().ExerciseFormula.view());
        training.SubmitAnswer(right);
        if (recorder->Keeping()) ++answered;
    }
    EXPECT_FALSE(recorder->Keeping());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_FALSE(failures[0].isEmpty());
    EXPECT_EQ(static_cast<int>(db->Answers().size()), answered);
    EXPECT_EQ(training.Record().Exercises.size(), 301u);
    EXPECT_GT(training.TotalScore(), 0);
}

// The time setting is kept as chosen: a training without a time limit is a
// row like any, with its points, and reads back as that choice.
TEST_F(RecorderTest, ATrainingWithoutATimeLimitIsKeptWithItsChoiceAndPoints)
{
    RandomSource random;
    random.Seed(5);
    StartSettingsRecord untimed;
    untimed.TimeSetting = NoTimeLimit;
    Training training(random, untimed);
    const Subscription recording = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { recorder->Record(e, r); });
    training.NewExercise();
    training.SubmitAnswer(RightAnswer(training));
    training.NewExercise();
    training.SubmitAnswer("forkert");
    ASSERT_GT(training.TotalScore(), 0);

    const auto trainings = db->Trainings();
    ASSERT_EQ(trainings.size(), 1u);
    EXPECT_EQ(trainings[0].Settings.TimeSetting, NoTimeLimit);
    EXPECT_EQ(trainings[0].PointsEarned, training.TotalScore());
    EXPECT_EQ(db->Answers().size(), 2u);
    EXPECT_TRUE(failures.isEmpty());
}

// Each wrong answer keeps what the pupil was shown, as the review shows it:
// the hint where it took the message's place, the message with the hint
// beneath where both were shown, the message alone where there was no hint.
// A right answer keeps none.
TEST_F(RecorderTest, AWrongAnswerKeepsWhatThePupilWasShown)
{
    const struct {
        ExerciseKind kind;
        Direction direction;
        const char* formula;
        const char* typed;     // UTF-8
        const char* message;   // UTF-8: the verdict's own, which the history kept before
        const char* shown;     // UTF-8
    } cases[] = {
        {ExerciseKind::Ionic, Direction::NameAsked, "CaCO3", "kalk", "Ingen pjat",
         "Kalk er hverdagsnavnet for CaCO3; skriv det kemiske navn"},
        {ExerciseKind::Molecular, Direction::NameAsked, "CO2", "kuldioxid", "Galt navn for C",
         "Galt navn for C. I kemiske navne bruges carbon, ikke kul"},
        {ExerciseKind::Ionic, Direction::NameAsked, "NaCl", "na", "Ingen pjat", "Ingen pjat"},
    };
    RandomSource random;
    random.Seed(11);
    Training training(random, {3, 3, 3, 1});
    const Subscription recording = training.Subscribe([this](TrainingEvent e, const TrainingRecord& r) { recorder->Record(e, r); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto rows = testing::RowsComposing(c.kind, c.direction, c.formula);
        ASSERT_TRUE(rows);
        training.PoseExercise(*rows);
        training.SubmitAnswer(Utf8ToCp1252(c.typed));
        const Verdict& v = training.Record().Exercises.back().Answers.back().Verdict;
        ASSERT_FALSE(v.Accepted);
        ASSERT_EQ(Cp1252ToUtf8(v.Message.view()), c.message);
        const StoredAnswer kept = db->Answers().back();
        EXPECT_EQ(kept.Answer.Typed, QString::fromUtf8(c.typed));
        EXPECT_EQ(kept.Answer.Shown, QString::fromUtf8(c.shown));
    }
    training.SubmitAnswer("natriumchlorid");
    ASSERT_TRUE(training.Record().Exercises.back().Answers.back().Verdict.Accepted);
    EXPECT_EQ(db->Answers().back().Answer.Shown, std::nullopt);
    EXPECT_TRUE(failures.isEmpty());
}

}  // namespace
}  // namespace zentora
