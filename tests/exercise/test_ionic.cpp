#include "exercise_fixture.h"

#include <set>
#include <string>

using namespace zentora;
using zentora::testing::ExerciseTest;

namespace {

struct ReplacementRow {
    int fromCation, fromAnion;
    const char* fromFormula;
    int toCation, toAnion;
    const char* toFormula;
};

const ReplacementRow kReplacements[] = {
    {5, 6, "(NH4)2O", 8, 8, "MgI2"},          {9, 10, "Sr3(PO4)2", 9, 15, "Sr(CN)2"},
    {11, 9, "AgOH", 11, 14, "AgClO4"},        {12, 8, "CuI2", 12, 11, "CuCO3"},
    {14, 9, "Hg(OH)2", 14, 18, "HgCrO4"},     {14, 10, "Hg3(PO4)2", 14, 19, "Hg(IO3)2"},
    {14, 12, "HgSO3", 14, 13, "Hg3N2"},       {15, 12, "MnSO3", 15, 24, "MnHPO4"},
    {16, 11, "Al2(CO3)3", 16, 14, "Al(ClO4)3"}, {16, 12, "Al2(SO3)3", 16, 16, "Al(BrO3)3"},
    {5, 13, "(NH4)3N", 16, 13, "AlN"},        {6, 13, "Pb3N2", 9, 13, "Sr3N2"},
    {3, 20, "CaCr2O7", 12, 20, "CuCr2O7"},    {8, 20, "MgCr2O7", 10, 20, "Li2Cr2O7"},
    {6, 21, "Pb(NO2)2", 11, 21, "AgNO2"},     {7, 21, "Zn(NO2)2", 9, 21, "Sr(NO2)2"},
    {6, 22, "Pb(MnO4)2", 10, 22, "LiMnO4"},   {5, 23, "NH4H", 9, 23, "SrH2"},
    {7, 23, "ZnH2", 10, 23, "LiH"},           {7, 24, "ZnHPO4", 11, 24, "Ag2HPO4"},
    {3, 26, "Ca(HSO4)2", 3, 32, "Ca(ClO2)2"}, {4, 26, "Ba(HSO4)2", 4, 31, "BaMnO4"},
    {6, 27, "Pb(HS)2", 6, 32, "Pb(ClO2)2"},   {7, 26, "Zn(HSO4)2", 7, 33, "Zn3P2"},
    {8, 25, "Mg(H2PO4)2", 8, 33, "Mg3P2"},    {9, 20, "SrCr2O7", 9, 26, "Sr(HSO4)2"},
    {10, 15, "LiCN", 10, 25, "LiH2PO4"},      {10, 16, "LiBrO3", 10, 26, "LiHSO4"},
    {10, 18, "Li2CrO4", 10, 27, "LiHS"},      {12, 13, "Cu3N2", 1, 37, "Na2O2"},
    {13, 13, "Ni3N2", 13, 33, "Ni3P2"},       {13, 18, "NiCrO4", 1, 33, "Na3P"},
    {13, 20, "NiCr2O7", 2, 35, "KI3"},        {14, 14, "Hg(ClO4)2", 3, 33, "Ca3P2"},
    {15, 13, "Mn3N2", 15, 25, "Mn(H2PO4)2"},  {15, 14, "Mn(ClO4)2", 15, 33, "Mn3P2"},
    {15, 15, "Mn(CN)2", 3, 34, "Ca2C"},       {15, 16, "Mn(BrO3)2", 4, 34, "Ba2C"},
    {15, 17, "Mn(ClO3)2", 4, 37, "BaO2"},     {15, 18, "MnCrO4", 5, 30, "NH4HSO3"},
    {16, 15, "Al(CN)3", 16, 34, "Al4C3"},     {17, 9, "Be(OH)2", 17, 23, "BeH2"},
    {17, 12, "BeSO3", 17, 34, "Be2C"},        {17, 14, "Be(ClO4)2", 5, 35, "NH4I3"},
    {17, 15, "Be(CN)2", 25, 6, "PbO2"},       {17, 16, "Be(BrO3)2", 9, 24, "SrHPO4"},
    {18, 7, "CuNO3", 18, 23, "CuH"},          {18, 9, "CuOH", 18, 33, "Cu3P"},
    {18, 10, "Cu3PO4", 9, 34, "Sr2C"},        {18, 14, "CuClO4", 11, 32, "AgClO2"},
    {19, 13, "Fe3N2", 25, 1, "PbCl4"},        {20, 11, "Cr2(CO3)3", 20, 33, "CrP"},
    {21, 8, "FeI3", 21, 19, "Fe(IO3)3"},      {21, 11, "Fe2(CO3)3", 21, 20, "Fe2(Cr2O7)3"},
    {21, 12, "Fe2(SO3)3", 21, 33, "FeP"},     {22, 11, "SnCO3", 22, 24, "SnHPO4"},
    {23, 9, "Sn(OH)4", 23, 18, "Sn(CrO4)2"},  {23, 10, "Sn3(PO4)4", 23, 23, "SnH4"},
    {24, 7, "Cr(NO3)2", 22, 25, "Sn(H2PO4)2"},
};

}  // namespace

TEST_F(ExerciseTest, EveryReplacementPairBuildsItsFormulasAndReplaces)
{
    ASSERT_EQ(std::size(kReplacements), 59u);
    for (const ReplacementRow& r : kReplacements) {
        s.Exercise.CationIndex = static_cast<std::uint8_t>(r.fromCation);
        s.Exercise.AnionIndex = static_cast<std::uint8_t>(r.fromAnion);
        BuildIonicFormula(s.Exercise);
        EXPECT_EQ(s.Exercise.ExerciseFormula.view(), r.fromFormula);

        s.Exercise.CationIndex = static_cast<std::uint8_t>(r.toCation);
        s.Exercise.AnionIndex = static_cast<std::uint8_t>(r.toAnion);
        BuildIonicFormula(s.Exercise);
        EXPECT_EQ(s.Exercise.ExerciseFormula.view(), r.toFormula);

        int cation = r.fromCation, anion = r.fromAnion;
        ApplyReplacementPairs(cation, anion);
        EXPECT_EQ(cation, r.toCation) << r.fromFormula;
        EXPECT_EQ(anion, r.toAnion) << r.fromFormula;

        cation = r.toCation, anion = r.toAnion;
        ApplyReplacementPairs(cation, anion);
        EXPECT_EQ(cation, r.toCation) << "a replacement is final: " << r.toFormula;
        EXPECT_EQ(anion, r.toAnion) << r.toFormula;
    }
}

TEST_F(ExerciseTest, IonicExamplesFillEveryField)
{
    struct Case {
        int cation, anion;
        const char* formula;
        const char* name;  // the ordinary name, ComposedName
        const char* exerciseName;
        const char* cationCharge;
        const char* anionCharge;
        const char* firstCount;
        const char* secondCount;
        bool parentheses;
        const char* secondPrefix;
        const char* systematic;
    };
    const Case cases[] = {
        {1, 1, "NaCl", "natriumchlorid", "natriumchlorid", "1", "1", "1", "1", false, "", ""},
        {3, 1, "CaCl2", "calciumchlorid", "calciumdichlorid", "2", "1", "1", "2", false, "", ""},
        {21, 1, "FeCl3", "jern(III)chlorid", "jerntrichlorid", "3", "1", "1", "3", false, "(III)", ""},
        {21, 6, "Fe2O3", "jern(III)oxid", "dijerntrioxid", "3", "2", "2", "3", false, "(III)", ""},
        {19, 6, "FeO", "jern(II)oxid", "", "2", "2", "1", "1", false, "(II)", ""},
        {18, 6, "Cu2O", "kobber(I)oxid", "dikobberoxid", "1", "2", "2", "1", false, "(I)", ""},
        {16, 34, "Al4C3", "aluminiumcarbid", "tetraaluminiumtricarbid", "3", "4", "4", "3", false, "", ""},
        {5, 4, "(NH4)2SO4", "ammoniumsulfat", "", "1", "2", "1", "2", true, "", "tetraoxosulfat(2-)"},
        {1, 37, "Na2O2", "natriumperoxid", "", "1", "2", "1", "2", false, "", "dioxid(2-)"},
        {3, 9, "Ca(OH)2", "calciumhydroxid", "", "2", "1", "2", "1", true, "", ""},
        {16, 4, "Al2(SO4)3", "aluminiumsulfat", "", "3", "2", "3", "2", true, "", "tetraoxosulfat(2-)"},
        {5, 7, "NH4NO3", "ammoniumnitrat", "", "1", "1", "1", "1", false, "", "trioxonitrat(1-)"},
        {3, 4, "CaSO4", "calciumsulfat", "", "2", "2", "1", "1", false, "", "tetraoxosulfat(2-)"},
        {2, 35, "KI3", "kaliumtriiodid(1-)", "", "1", "1", "1", "1", false, "", ""},
        {25, 6, "PbO2", "bly(IV)oxid", "blydioxid", "4", "2", "1", "2", false, "(IV)", ""},
        {25, 1, "PbCl4", "bly(IV)chlorid", "blytetrachlorid", "4", "1", "1", "4", false, "(IV)", ""},
        {12, 6, "CuO", "kobber(II)oxid", "", "2", "2", "1", "1", false, "(II)", ""},
        {18, 1, "CuCl", "kobber(I)chlorid", "", "1", "1", "1", "1", false, "(I)", ""},
        {11, 1, "AgCl", "s\xF8lvchlorid", "s\xF8lvchlorid", "1", "1", "1", "1", false, "", ""},
        {7, 5, "ZnS", "zinksulfid", "zinksulfid", "2", "2", "1", "1", false, "", ""},
        {1, 16, "NaBrO3", "natriumbromat", "", "1", "1", "1", "1", false, "", "trioxobromat(1-)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        PoseIonic(c.cation, c.anion);
        const ExerciseRecord& e = s.Exercise;
        EXPECT_EQ(e.ExerciseFormula.view(), c.formula);
        EXPECT_EQ(ComposedName(e).view(), c.name);
        EXPECT_EQ(e.ExerciseName.view(), c.exerciseName);
        EXPECT_EQ(e.CationCharge.view(), c.cationCharge);
        EXPECT_EQ(e.AnionCharge.view(), c.anionCharge);
        EXPECT_EQ(e.FirstCount.view(), c.firstCount);
        EXPECT_EQ(e.SecondCount.view(), c.secondCount);
        EXPECT_EQ(e.NeedsParentheses, c.parentheses);
        EXPECT_EQ(e.SecondPrefix.view(), c.secondPrefix);
        EXPECT_EQ(e.AnionSystematicName.view(), c.systematic);
        EXPECT_TRUE(e.FirstPrefix.empty());
        EXPECT_EQ(e.NameKind, NameKind::Composed);
    }
}

TEST_F(ExerciseTest, PrefixNameSetsUsesPrefixesOnlyWhenItRuns)
{
    s.Exercise.UsesPrefixes = false;
    PoseIonic(3, 1);  // CaCl2: prefix-style name made
    EXPECT_TRUE(s.Exercise.UsesPrefixes);
    PoseIonic(5, 4);  // (NH4)2SO4: not made, flag left as it was
    EXPECT_TRUE(s.Exercise.UsesPrefixes);
    PoseIonic(1, 1);  // NaCl: made, no counts
    EXPECT_FALSE(s.Exercise.UsesPrefixes);
}

TEST(IsSimpleSymbol, TellsOneElementFromGroups)
{
    for (const char* simple : {"Cl", "Fe", "C", "Na"}) EXPECT_TRUE(IsSimpleSymbol(simple)) << simple;
    for (const char* group : {"NH4", "OH", "CN", "O2", "I3", "SO4"}) EXPECT_FALSE(IsSimpleSymbol(group)) << group;
}

TEST_F(ExerciseTest, ComposerNeverRepeatsTheFormulaOfThePreviousExercise)
{
    for (std::uint8_t level : {1, 2, 3}) {
        s.StartSettings.LevelSetting = level;
        std::string previous;
        for (int i = 0; i < 2000; ++i) {
            s.Exercise.FirstPrefix.clear();
            s.Exercise.FirstName.clear();
            s.Exercise.SecondPrefix.clear();
            s.Exercise.SecondName.clear();
            ComposeIonicExercise(s.Exercise, s.StartSettings.LevelSetting, s.Random);
            const std::string now(s.Exercise.ExerciseFormula.view());
            ASSERT_NE(now, previous) << "level " << int(level);
            previous = now;
        }
    }
}
