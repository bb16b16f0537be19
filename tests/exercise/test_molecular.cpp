#include "exercise_fixture.h"

#include <string>

using namespace zentora;
using zentora::testing::ExerciseTest;

TEST_F(ExerciseTest, MolecularExamplesComposeTheirNames)
{
    struct Case {
        int row;
        const char* formula;
        const char* composed;
        const char* exerciseName;
    };
    const Case cases[] = {
        {5, "Br2O", "dibromoxid", "dibromoxidan"},
        {11, "HCl", "hydrogenchlorid", "chloran"},
        {14, "H2O", "vand", "vand"},
        {24, "SO2", "svovldioxid", ""},
        {31, "CO", "carbonoxid", "carbonmonoxid"},
        {41, "PH3", "phosphortrihydrid", "phosphan"},
        {71, "B2H6", "diborhexahydrid", "diboran"},
        {82, "H2O2", "dihydrogenperoxid", "hydrogenperoxid"},
        {84, "P4O10", "tetraphosphordecaoxid", ""},
        {88, "SiC", "siliciumcarbid", "carborundum"},
        {21, "OF2", "oxygendifluorid", "difluoroxidan"},
        {98, "S2F10", "disvovldecafluorid", ""},
        {57, "N2O", "dinitrogenoxid", "nitrogen(I)oxid"},
        {76, "B4Si", "tetraborsilicid", ""},
        {64, "HCl(aq)", "saltsyre", "saltsyre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        PoseMolecule(c.row);
        EXPECT_EQ(s.Exercise.ExerciseFormula.view(), c.formula);
        EXPECT_EQ(ComposedName(s.Exercise).view(), c.composed);
        EXPECT_EQ(s.Exercise.ExerciseName.view(), c.exerciseName);
    }
}

TEST_F(ExerciseTest, MolecularEdgeCasesSetCountsAndPrefixes)
{
    struct Case {
        int row;
        const char* firstSymbol;
        const char* secondSymbol;
        const char* firstCount;
        const char* secondCount;
        const char* firstPrefix;
        const char* secondPrefix;
        const char* firstName;
        const char* secondName;
        bool usesPrefixes;
    };
    const Case cases[] = {
        {31, "C", "O", "1", "1", "", "", "carbon", "oxid", false},                   // CO
        {21, "O", "F", "1", "2", "", "di", "oxygen", "fluorid", true},               // OF2
        {98, "S", "F", "2", "10", "di", "deca", "svovl", "fluorid", true},           // S2F10
        {82, "H", "O2", "2", "1", "di", "", "hydrogen", "peroxid", false},           // H2O2
        {87, "Si", "Br", "2", "6", "di", "hexa", "silicium", "bromid", true},        // Si2Br6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        PoseMolecule(c.row);
        const ExerciseRecord& e = s.Exercise;
        EXPECT_EQ(e.FirstSymbol.view(), c.firstSymbol);
        EXPECT_EQ(e.SecondSymbol.view(), c.secondSymbol);
        EXPECT_EQ(e.FirstCount.view(), c.firstCount);
        EXPECT_EQ(e.SecondCount.view(), c.secondCount);
        EXPECT_EQ(e.FirstPrefix.view(), c.firstPrefix);
        EXPECT_EQ(e.SecondPrefix.view(), c.secondPrefix);
        EXPECT_EQ(e.FirstName.view(), c.firstName);
        EXPECT_EQ(e.SecondName.view(), c.secondName);
        EXPECT_EQ(e.UsesPrefixes, c.usesPrefixes);
    }
}

TEST_F(ExerciseTest, TrivialNameLeavesTheFormulaUnsplit)
{
    PoseMolecule(24);  // SO2 first, so the symbol fields hold something
    PoseMolecule(64);  // HCl(aq)
    const ExerciseRecord& e = s.Exercise;
    EXPECT_EQ(e.SecondName.view(), "saltsyre");
    EXPECT_TRUE(e.FirstPrefix.empty());
    EXPECT_TRUE(e.FirstName.empty());
    EXPECT_TRUE(e.SecondPrefix.empty());
    // Symbols and counts keep the previous exercise's values.
    EXPECT_EQ(e.FirstSymbol.view(), "S");
    EXPECT_EQ(e.SecondCount.view(), "2");
}

TEST_F(ExerciseTest, EveryMoleculeGetsACompleteName)
{
    for (int row = 1; row <= 100; ++row) {
        PoseMolecule(row);
        const ExerciseRecord& e = s.Exercise;
        SCOPED_TRACE(std::string(e.ExerciseFormula.view()));
        EXPECT_FALSE(e.SecondName.empty());
        if (e.NameKind != NameKind::Own) {
            EXPECT_FALSE(e.FirstName.empty());
            // Every count has its prefix.
            if (e.FirstCount.view() != "1") {
                EXPECT_FALSE(e.FirstPrefix.empty());
            }
            if (e.SecondCount.view() != "1" && row != 82) {
                EXPECT_FALSE(e.SecondPrefix.empty());
            }
        }
    }
}

TEST_F(ExerciseTest, ComposeMolecularExerciseCopiesTheDrawnRow)
{
    s.StartSettings.LevelSetting = 3;
    std::string previous;
    for (int i = 0; i < 1000; ++i) {
        s.Exercise.FirstPrefix.clear();
        s.Exercise.FirstName.clear();
        s.Exercise.SecondPrefix.clear();
        s.Exercise.SecondName.clear();
        s.Exercise.AnionSystematicName = "x";
        ComposeMolecularExercise(s.Exercise, s.StartSettings.LevelSetting, s.Random);
        const ExerciseRecord& e = s.Exercise;
        const MoleculeRecord& row = MoleculeTable[e.MoleculeIndex];
        ASSERT_EQ(e.ExerciseFormula.view(), row.Formula);
        ASSERT_EQ(e.NameKind, row.NameKind);
        ASSERT_EQ(e.ExerciseName.view(), row.Name);
        ASSERT_TRUE(e.AnionSystematicName.empty());
        ASSERT_NE(std::string(row.Formula), previous);
        previous = row.Formula;
    }
}
