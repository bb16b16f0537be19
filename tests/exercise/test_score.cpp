#include "exercise_fixture.h"

#include "exercise/training.h"

using namespace zentora;
using namespace zentora::testing;

TEST_F(ExerciseTest, ScoreExamples)
{
    struct Case {
        const char* what;
        int level, task, substance, time;
        int kind, direction;
        int cation, anion, molecule, nameKind;
        int expected;
    };
    const Case cases[] = {
        {"NaCl, first exercise", 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 49},
        {"MgSO3, 26.5 rounds down to even", 1, 2, 1, 2, 1, 2, 8, 12, 0, 0, 26},
        {"V = 255, 25.5 rounds up to even", 1, 2, 1, 2, 1, 2, 8, 2, 0, 0, 26},
        {"H2O after rows 3 and 4", 3, 3, 3, 2, 2, 1, 3, 4, 14, 2, 122},
        {"CuCl2, name asked", 2, 1, 1, 3, 1, 1, 12, 1, 0, 0, 28},
        {"CuCl2, formula asked", 2, 2, 1, 3, 1, 2, 12, 1, 0, 0, 21},
        {"SO2, only covalent", 1, 1, 2, 1, 2, 1, 0, 0, 24, 0, 40},
        {"trivial name asked the other way", 3, 3, 3, 2, 2, 2, 3, 4, 14, 2, 122},
        {"unknown time setting counts as 5 minutes", 1, 1, 1, 7, 1, 1, 1, 1, 0, 0, 49},
        {"settings 0: ionic start value, no task or level factor", 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 2},
        {"settings 4: ionic start value, no level factor", 4, 1, 4, 1, 1, 1, 1, 1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.StartSettings.LevelSetting = static_cast<std::uint8_t>(c.level);
        s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(c.task);
        s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(c.substance);
        s.StartSettings.TimeSetting = c.time;
        s.Exercise.CurrentKind = static_cast<ExerciseKind>(c.kind);
        s.Exercise.CurrentDirection = static_cast<Direction>(c.direction);
        s.Exercise.CationIndex = static_cast<std::uint8_t>(c.cation);
        s.Exercise.AnionIndex = static_cast<std::uint8_t>(c.anion);
        s.Exercise.MoleculeIndex = c.molecule;
        s.Exercise.NameKind = static_cast<NameKind>(c.nameKind);
        EXPECT_EQ(ComputePossibleScore(s), c.expected);
    }
}

TEST_F(ExerciseTest, NewExerciseOpensPricesAndCounts)
{
    s.StartSettings.SubstanceTypeSetting = 3;
    s.StartSettings.TaskTypeSetting = 3;
    s.StartSettings.LevelSetting = 3;
    s.Exercise.FirstPrefix = "xx";  // left from an earlier exercise
    Training training(s);
    int total = 0;
    int molecular = 0, formulaAsked = 0;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        training.SubmitAnswer("@");  // a miss left open: the next one starts afresh
        ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
        total += s.PossibleScore;
        ASSERT_EQ(training.State(), ExerciseState::Open);
        ASSERT_FALSE(training.IsSettled());
        ASSERT_TRUE(training.IsOpen());
        ASSERT_EQ(training.Attempt(), 0);
        ASSERT_EQ(s.TotalPossible, total);
        ASSERT_EQ(s.PossibleScore, ComputePossibleScore(s));
        ASSERT_GT(s.PossibleScore, 0);
        if (s.Exercise.CurrentKind == Ionic) {
            ASSERT_TRUE(s.Exercise.FirstPrefix.empty());
        }
        molecular += s.Exercise.CurrentKind == Molecular;
        formulaAsked += s.Exercise.CurrentDirection == FormulaAsked;
    }
    EXPECT_NEAR(molecular, runs / 3, runs / 20);
    EXPECT_NEAR(formulaAsked, runs / 2, runs / 20);
}

// The training prices and opens what is drawn; drawing alone must not, or
// the points would count twice.
TEST_F(ExerciseTest, DrawingPricesAndOpensNothing)
{
    s.StartSettings.LevelSetting = 3;
    s.StartSettings.SubstanceTypeSetting = 3;
    s.PossibleScore = 17;
    s.TotalPossible = 40;
    for (int i = 0; i < 20; ++i) DrawExercise(s);
    EXPECT_EQ(s.PossibleScore, 17);
    EXPECT_EQ(s.TotalPossible, 40);
}

TEST_F(ExerciseTest, SettingsPinKindAndDirection)
{
    for (ExerciseKind kind : {Ionic, Molecular}) {
        for (Direction direction : {NameAsked, FormulaAsked}) {
            s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
            s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
            for (int i = 0; i < 50; ++i) {
                DrawExercise(s);
                ASSERT_EQ(s.Exercise.CurrentKind, kind);
                ASSERT_EQ(s.Exercise.CurrentDirection, direction);
            }
        }
    }
}
