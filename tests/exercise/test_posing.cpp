// Posing an exercise by its rows must give exactly the exercise the draw
// composes from those rows: the tests and the training pose what the user
// could have been asked.

#include "exercise_fixture.h"

#include <set>
#include <string>
#include <utility>

using namespace zentora;
using namespace zentora::testing;

namespace {

void ExpectSameRecord(const ExerciseRecord& drawn, const ExerciseRecord& posed)
{
    EXPECT_EQ(drawn.CurrentKind, posed.CurrentKind);
    EXPECT_EQ(drawn.CurrentDirection, posed.CurrentDirection);
    EXPECT_EQ(drawn.CationIndex, posed.CationIndex);
    EXPECT_EQ(drawn.AnionIndex, posed.AnionIndex);
    EXPECT_EQ(drawn.MoleculeIndex, posed.MoleculeIndex);
    EXPECT_EQ(drawn.NameKind, posed.NameKind);
    EXPECT_EQ(drawn.ExerciseFormula.view(), posed.ExerciseFormula.view());
    EXPECT_EQ(drawn.ExerciseName.view(), posed.ExerciseName.view());
    EXPECT_EQ(drawn.FirstSymbol.view(), posed.FirstSymbol.view());
    EXPECT_EQ(drawn.SecondSymbol.view(), posed.SecondSymbol.view());
    EXPECT_EQ(drawn.FirstCount.view(), posed.FirstCount.view());
    EXPECT_EQ(drawn.SecondCount.view(), posed.SecondCount.view());
    EXPECT_EQ(drawn.CationCharge.view(), posed.CationCharge.view());
    EXPECT_EQ(drawn.AnionCharge.view(), posed.AnionCharge.view());
    EXPECT_EQ(drawn.FirstPrefix.view(), posed.FirstPrefix.view());
    EXPECT_EQ(drawn.FirstName.view(), posed.FirstName.view());
    EXPECT_EQ(drawn.SecondPrefix.view(), posed.SecondPrefix.view());
    EXPECT_EQ(drawn.SecondName.view(), posed.SecondName.view());
    EXPECT_EQ(drawn.AnionSystematicName.view(), posed.AnionSystematicName.view());
    EXPECT_EQ(drawn.NeedsParentheses, posed.NeedsParentheses);
    EXPECT_EQ(drawn.UsesPrefixes, posed.UsesPrefixes);
}

// Draws at level 3 with both kinds and both directions until every row the
// draw can produce has come up, and poses each drawn exercise's rows on the
// state as it was before that draw (some fields carry over from the previous
// exercise, in the draw as in the posing).
TEST_F(ExerciseTest, PosingTheDrawnRowsGivesTheDrawnExercise)
{
    s.StartSettings.LevelSetting = 3;
    s.StartSettings.SubstanceTypeSetting = 3;
    s.StartSettings.TaskTypeSetting = 3;

    std::set<std::pair<int, int>> ionicLeft;
    std::set<int> moleculesLeft;
    ForEachLevelThreeRows(Ionic, NameAsked, [&](const ExerciseRows& r) {
        ionicLeft.insert({r.Cation, r.Anion});
        return true;
    });
    ForEachLevelThreeRows(Molecular, NameAsked, [&](const ExerciseRows& r) {
        moleculesLeft.insert(r.Molecule);
        return true;
    });
    std::set<Direction> directions;

    int draws = 0;
    for (; draws < 200000 && (!ionicLeft.empty() || !moleculesLeft.empty()); ++draws) {
        ExerciseRecord posed = s.Exercise;
        DrawExercise(s.Exercise, s.StartSettings, s.Random);
        const ExerciseRows rows = RowsOf(s.Exercise);
        SCOPED_TRACE("draw " + std::to_string(draws) + ": " + s.Exercise.ExerciseFormula.str());

        // Posing from the previous exercise composes exactly what the draw did.
        PoseExerciseRecord(posed, rows);
        ExpectSameRecord(s.Exercise, posed);
        if (::testing::Test::HasFailure()) return;

        directions.insert(rows.Direction);
        if (rows.Kind == Ionic)
            ionicLeft.erase({rows.Cation, rows.Anion});
        else
            moleculesLeft.erase(rows.Molecule);
    }
    EXPECT_TRUE(ionicLeft.empty()) << ionicLeft.size() << " ion pairs never drawn in " << draws << " draws";
    EXPECT_TRUE(moleculesLeft.empty()) << moleculesLeft.size() << " molecules never drawn";
    EXPECT_EQ(directions, (std::set<Direction>{NameAsked, FormulaAsked}));
}

struct PosedCase {
    ExerciseRows rows;
    const char* formula;
    const char* name;          // ComposedName, code page 1252
    const char* exerciseName;  // the other accepted name, if any
};

const PosedCase kPosed[] = {
    {{Ionic, NameAsked, 21, 1, 0}, "FeCl3", "jern(III)chlorid", "jerntrichlorid"},
    {{Ionic, FormulaAsked, 16, 4, 0}, "Al2(SO4)3", "aluminiumsulfat", ""},
    {{Ionic, NameAsked, 5, 4, 0}, "(NH4)2SO4", "ammoniumsulfat", ""},
    {{Ionic, FormulaAsked, 3, 1, 0}, "CaCl2", "calciumchlorid", "calciumdichlorid"},
    {{Ionic, NameAsked, 1, 37, 0}, "Na2O2", "natriumperoxid", ""},
    {{Molecular, NameAsked, 0, 0, 14}, "H2O", "vand", "vand"},
    {{Molecular, FormulaAsked, 0, 0, 53}, "N2O4", "dinitrogentetraoxid", ""},
    {{Molecular, NameAsked, 0, 0, 31}, "CO", "carbonoxid", "carbonmonoxid"},
    {{Molecular, FormulaAsked, 0, 0, 64}, "HCl(aq)", "saltsyre", "saltsyre"},
    {{Molecular, NameAsked, 0, 0, 82}, "H2O2", "dihydrogenperoxid", "hydrogenperoxid"},
};

TEST_F(ExerciseTest, PosedExercisesHaveTheirFormulaAndName)
{
    for (const PosedCase& c : kPosed) {
        SCOPED_TRACE(c.formula);
        s = {};
        s.Random.Seed(20261215);
        PoseExerciseRecord(s.Exercise, c.rows);
        const ExerciseRecord& e = s.Exercise;
        EXPECT_EQ(e.ExerciseFormula.view(), c.formula);
        EXPECT_EQ(ComposedName(e).view(), c.name);
        EXPECT_EQ(e.ExerciseName.view(), c.exerciseName);
        EXPECT_EQ(e.CurrentKind, c.rows.Kind);
        EXPECT_EQ(e.CurrentDirection, c.rows.Direction);
        EXPECT_TRUE(RowsOf(e) == c.rows);
        // The level-3 search of the tests finds the same rows.
        const auto found = RowsComposing(c.rows.Kind, c.rows.Direction, c.formula);
        ASSERT_TRUE(found.has_value());
        EXPECT_TRUE(*found == c.rows);
    }
}

}  // namespace
