// An answer as the history keeps it, read from a training's record: the
// substance by its own rows whatever the exercises before it left, the
// verdict's details, and points only where the answer earned them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1252.h"
#include "exercise/answer_csv.h"
#include "exercise/training.h"
#include "tests/exercise/exercise_fixture.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

constexpr ExerciseRows NaClNamed{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
constexpr ExerciseRows WaterNamed{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14};

TEST(KeptAnswer, AnswersAreKeptByTheSubstanceWithTheVerdictAndThePointsEarned)
{
    RandomSource random = testing::Seeded(2024);
    Training training(random, {2, 3, 3, 1});
    training.PoseExercise(NaClNamed);
    training.SubmitAnswer("natriumchlorid");
    // Water posed after a salt: the record keeps the salt's ion rows beside the molecule's.
    training.PoseExercise(WaterNamed);
    training.SubmitAnswer("hydrogenoxid");
    training.SubmitAnswer("vand");
    const TrainingRecord& record = training.Record();
    ASSERT_EQ(record.Exercises[1].Rows.Cation, 1) << "the fixture needs the salt's rows left over";

    const CsvAnswer salt = KeptAnswer(record, 0, 0);
    EXPECT_EQ(salt.Rows, NaClNamed);
    EXPECT_TRUE(salt.Accepted);
    EXPECT_EQ(salt.Points, record.Exercises[0].PointsEarned);
    EXPECT_GT(salt.Points, 0);

    const CsvAnswer miss = KeptAnswer(record, 1, 0);
    const Verdict& missed = record.Exercises[1].Answers[0].Verdict;
    EXPECT_EQ(miss.Rows, WaterNamed);
    EXPECT_EQ(miss.Level, 2);
    EXPECT_FALSE(miss.Practice);
    EXPECT_EQ(miss.Attempt, 1);
    EXPECT_EQ(miss.Typed, "hydrogenoxid");
    EXPECT_FALSE(miss.Accepted);
    EXPECT_EQ(miss.Diagnosis, missed.Diagnosis);
    EXPECT_EQ(miss.Category, CategoryOf(missed));
    EXPECT_EQ(miss.Caret, missed.Caret);
    EXPECT_EQ(miss.Points, 0);
    // The export's error text is the message the pupil was shown.
    const std::vector<std::string> fields = CsvAnswerFields(miss);
    EXPECT_EQ(fields[6], "H2O");
    EXPECT_EQ(fields[7], "vand");
    EXPECT_EQ(fields[11], Cp1252ToUtf8(missed.Message.view()));
    EXPECT_EQ(fields[12], Cp1252ToUtf8(CategoryLabel(CategoryOf(missed))));

    const CsvAnswer later = KeptAnswer(record, 1, 1);
    EXPECT_EQ(later.Attempt, 2);
    EXPECT_FALSE(later.Diagnosis.has_value());
    EXPECT_FALSE(later.Category.has_value());
    EXPECT_EQ(later.Points, record.Exercises[1].PointsEarned);

    // A practice round earns nothing, right or not.
    training.StartPractice({WaterNamed});
    training.NewExercise();
    training.SubmitAnswer("vand");
    const CsvAnswer practised = KeptAnswer(training.PracticeRecord(), 0, 0);
    EXPECT_TRUE(practised.Practice);
    EXPECT_TRUE(practised.Accepted);
    EXPECT_EQ(practised.Points, 0);
    EXPECT_EQ(practised.Rows, WaterNamed);
}

// The CSV's last column says what the pupil was told: the hint where it took
// the message's place, while "Fejl" keeps the diagnosis's message as before;
// an answer kept before the text was has its message there; a right answer
// nothing.
TEST(KeptAnswer, TheLastColumnIsWhatThePupilWasTold)
{
    RandomSource random = testing::Seeded(2024);
    Training training(random, {3, 1, 1, 2});
    training.PoseExercise(*testing::RowsComposing(testing::Ionic, testing::NameAsked, "CaCO3"));
    training.SubmitAnswer("kalk");
    training.SubmitAnswer("calciumcarbonat");
    const std::vector<std::string> header = CsvHeaderFields();
    ASSERT_EQ(header.size(), 15u);
    EXPECT_EQ(header[11], "Fejl");
    EXPECT_EQ(header[14], "Vist for eleven");

    CsvAnswer kalk = KeptAnswer(training.Record(), 0, 0);
    ASSERT_TRUE(kalk.Shown.has_value());
    const std::string hint = "Kalk er hverdagsnavnet for CaCO3; skriv det kemiske navn";
    EXPECT_EQ(*kalk.Shown, hint);
    std::vector<std::string> fields = CsvAnswerFields(kalk);
    ASSERT_EQ(fields.size(), header.size());
    EXPECT_EQ(fields[11], "Ingen pjat");
    EXPECT_EQ(fields[14], hint);

    kalk.Shown.reset();
    fields = CsvAnswerFields(kalk);
    EXPECT_EQ(fields[11], "Ingen pjat");
    EXPECT_EQ(fields[14], "Ingen pjat");

    const CsvAnswer right = KeptAnswer(training.Record(), 0, 1);
    EXPECT_FALSE(right.Shown.has_value());
    EXPECT_EQ(CsvAnswerFields(right)[14], "");
}

}  // namespace
}  // namespace zentora
