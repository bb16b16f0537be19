/*
 * Checks what an exercise is worth and how a training counts it. ComputePossibleScore is first
 * called directly on settings and rows written into the fixture's state s, which avoids any draw.
 * Training then draws thousands of exercises from the same settings, and its price for each must
 * equal what that function gives. The last test calls DrawExercise alone and checks that the
 * settings decide which kind and direction come out.
 */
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
    // The cases with V pin down how halves are rounded: 26.5 and 25.5 both give 26, the even
    // neighbour. Time setting 4 gives CuCl2 the same 28 points as setting 3, and the unknown
    // setting 7 gives NaCl the same 49 as setting 1.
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
        {"NaCl without a time limit: priced as 15 minutes", 1, 1, 1, 4, 1, 1, 1, 1, 0, 0, 16},
        {"CuCl2 without a time limit: the same as in 15 minutes", 2, 1, 1, 4, 1, 1, 12, 1, 0, 0, 28},
        {"settings 0: ionic start value, no task or level factor", 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 2},
        {"settings 4: ionic start value, no level factor", 4, 1, 4, 1, 1, 1, 1, 1, 0, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every input column is written for every case, because s is shared by the whole loop and
        // a value left out would carry over from the case before.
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
        EXPECT_EQ(ComputePossibleScore(s.Exercise, s.StartSettings), c.expected);
    }
}

TEST_F(ExerciseTest, NewExerciseOpensPricesAndCounts)
{
    s.StartSettings.SubstanceTypeSetting = 3;
    s.StartSettings.TaskTypeSetting = 3;
    s.StartSettings.LevelSetting = 3;
    Training training(s.Random, s.StartSettings);
    int total = 0;
    int molecular = 0, formulaAsked = 0;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        // In the first pass no exercise is posed yet and the answer has nothing to act on. From
        // the second pass on it leaves a miss behind, which must not affect the attempt count or
        // the price of the next exercise.
        training.SubmitAnswer("@");  // a miss left open: the next one starts afresh
        ASSERT_EQ(training.NewExercise(), NewExerciseResult::Posed);
        total += training.PossibleScore();
        ASSERT_EQ(training.State(), ExerciseState::Open);
        ASSERT_FALSE(training.IsSettled());
        ASSERT_TRUE(training.IsOpen());
        ASSERT_EQ(training.Attempt(), 0);
        ASSERT_EQ(training.TotalPossible(), total);
        // Compares with a fresh calculation, so a price still lowered by the previous miss would
        // be noticed.
        ASSERT_EQ(training.PossibleScore(), ComputePossibleScore(training.Exercise(), s.StartSettings));
        ASSERT_GT(training.PossibleScore(), 0);
        // A molecule's prefix is not left on a salt drawn after it.
        if (training.Kind() == Ionic) {
            ASSERT_TRUE(training.Exercise().FirstPrefix.empty());
        }
        molecular += training.Kind() == Molecular;
        formulaAsked += training.Direction() == FormulaAsked;
    }
    // With both kinds allowed a third of the draws are molecules, not half: 1000 of 3000, give or
    // take 150. The directions are even, 1500 with the same margin.
    EXPECT_NEAR(molecular, runs / 3, runs / 20);
    EXPECT_NEAR(formulaAsked, runs / 2, runs / 20);
}

TEST_F(ExerciseTest, SettingsPinKindAndDirection)
{
    for (ExerciseKind kind : {Ionic, Molecular}) {
        for (Direction direction : {NameAsked, FormulaAsked}) {
            // The casts work because the settings use the same numbers as the enums: 1 for Ionic
            // and NameAsked, 2 for Molecular and FormulaAsked. The four combinations are drawn 50
            // times each.
            s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
            s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
            for (int i = 0; i < 50; ++i) {
                DrawExercise(s.Exercise, s.StartSettings, s.Random);
                ASSERT_EQ(s.Exercise.CurrentKind, kind);
                ASSERT_EQ(s.Exercise.CurrentDirection, direction);
            }
        }
    }
}
