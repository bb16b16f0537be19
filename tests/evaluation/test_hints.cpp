#include <string>

#include "evaluation/evaluate.h"
#include "evaluation/hints.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

using enum zentora::Diagnosis;

struct HintCase {
    ExerciseKind kind;
    Direction direction;
    const char* formula;   // the exercise
    const char* answer;    // as typed, UTF-8
    const char* hint;      // UTF-8, lead and formula or name; empty: no hint
    const char* named;     // the formula (name asked) or name (formula asked) in the hint
};

const HintCase kHintCases[] = {
    // Typical confusions: another oxidation number, another oxo anion, a
    // hydrogen forgotten, the gas for the solution.
    {Ionic, NameAsked, "FeCl3", "jern(II)chlorid", "Dit svar er navnet på FeCl2", "FeCl2"},
    {Ionic, NameAsked, "FeCl3", " Jern(II)Chlorid ", "Dit svar er navnet på FeCl2", "FeCl2"},
    {Ionic, NameAsked, "CuSO4", "kobber(II)sulfit", "Dit svar er navnet på CuSO3", "CuSO3"},
    {Ionic, NameAsked, "NaHSO4", "natriumsulfat", "Dit svar er navnet på Na2SO4", "Na2SO4"},
    {Ionic, NameAsked, "NaCl", "kaliumchlorid", "Dit svar er navnet på KCl", "KCl"},
    {Molecular, NameAsked, "HCl", "saltsyre", "Dit svar er navnet på HCl(aq)", "HCl(aq)"},
    {Molecular, FormulaAsked, "HCl(aq)", "HCl", "Din formel er formlen for hydrogenchlorid", "hydrogenchlorid"},
    {Ionic, FormulaAsked, "FeCl3", "FeCl2", "Din formel er formlen for jern(II)chlorid", "jern(II)chlorid"},
    // No substance of the tables (Fe2Cl3 gets the charges instead, see test_confusions).
    {Ionic, FormulaAsked, "FeCl3", "Fe2Cl6", "", ""},
    {Ionic, FormulaAsked, "NaCl", "nacl", "", ""},
    {Ionic, NameAsked, "NaCl", "natrumchlorid", "", ""},
    {Ionic, NameAsked, "NaCl", "na", "", ""},
};

class Hints : public EvaluationTest {};

TEST_F(Hints, AWrongAnswerNamingAnotherSubstanceGetsAHint)
{
    for (const HintCase& c : kHintCases) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, c.direction, c.formula);
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_FALSE(v.Accepted);
        ASSERT_TRUE(v.Diagnosis.has_value());
        if (c.hint[0] == '\0') {
            EXPECT_FALSE(v.Hint.has_value()) << v.Hint->Text().str();
            continue;
        }
        ASSERT_TRUE(v.Hint.has_value());
        EXPECT_EQ(v.Hint->Text().view(), Cp(c.hint));
        if (c.direction == NameAsked) {
            EXPECT_EQ(v.Hint->Lead.view(), Cp("Dit svar er navnet på "));
            EXPECT_EQ(v.Hint->Formula.view(), c.named);
            EXPECT_TRUE(v.Hint->Name.empty());
        } else {
            EXPECT_EQ(v.Hint->Lead.view(), Cp("Din formel er formlen for "));
            EXPECT_EQ(v.Hint->Name.view(), Cp(c.named));
            EXPECT_TRUE(v.Hint->Formula.empty());
        }
    }
}

// A known confusion is explained instead of only named: the acid's -syre
// for -syrling and the reverse.
TEST_F(Hints, AKnownConfusionExplainsMoreThanTheSubstanceItNames)
{
    const HintCase cases[] = {
        {Molecular, NameAsked, "HNO2", "salpetersyre", "Salpetersyre er HNO3; med et O mindre ender navnet på -syrling", ""},
        {Molecular, FormulaAsked, "HNO3", "HNO2", "HNO2 er salpetersyrling; -syre har et O mere", ""},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, c.direction, c.formula);
        const Verdict v = Judge(Cp(c.answer));
        ASSERT_TRUE(v.Hint.has_value());
        EXPECT_EQ(v.Hint->Text().view(), Cp(c.hint));
        EXPECT_TRUE(v.Hint->Name.empty());
        EXPECT_TRUE(v.Hint->Formula.empty());
    }
}

// The hint is added: the diagnosis, its message, the caret and the points are
// those the analysis gives on its own (the cases of the name and formula
// analysis tests).
struct UnchangedCase {
    ExerciseKind kind;
    Direction direction;
    const char* formula;
    const char* answer;
    Diagnosis diagnosis;
    const char* message;
    int caret;
};

const UnchangedCase kUnchanged[] = {
    {Ionic, NameAsked, "FeCl3", "jern(II)chlorid", WrongNumeral, "Galt romertal", 8},
    {Ionic, NameAsked, "NaHSO4", "natriumsulfat", HydrogenForgotten, "Bemærk at der er hydrogen i formlen!", 8},
    {Ionic, NameAsked, "NaCl", "kaliumchlorid", WrongFirstName, "Galt navn for Na", 1},
    {Molecular, NameAsked, "HCl", "saltsyre", GasPhaseMeant, "Her menes stoffet i gasfase", 1},
    {Molecular, FormulaAsked, "HCl(aq)", "HCl", HydrochloricAcidIsSolution,
     "Saltsyre er en vandig opløsning af hydrogenchlorid", 4},
};

TEST_F(Hints, TheDiagnosisStaysAsItWas)
{
    for (const UnchangedCase& c : kUnchanged) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, c.direction, c.formula);
        previousCaret = -1;
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_TRUE(v.Hint.has_value());
        EXPECT_FALSE(v.Accepted);
        EXPECT_EQ(v.Diagnosis, c.diagnosis);
        EXPECT_EQ(v.Message.view(), Cp(c.message));
        EXPECT_EQ(v.Caret, c.caret);
        EXPECT_EQ(v.PossibleScore, 5);
    }
}

// An answer that is accepted, or that names the exercise's own substance in
// another way, is not a confusion; an accepted other name gets the usual name
// on the hint line.
TEST_F(Hints, TheSameSubstanceGetsNoConfusionAndAnOtherNameTheUsualOne)
{
    struct Case {
        ExerciseKind kind;
        Direction direction;
        const char* formula;
        const char* answer;
        const char* hint;  // UTF-8; empty: none
    };
    const Case cases[] = {
        {Ionic, NameAsked, "FeCl3", "jern(III)chlorid", ""},
        {Ionic, FormulaAsked, "FeCl3", "FeCl3", ""},
        {Molecular, NameAsked, "HCl", "hydrogenchlorid", ""},
        {Molecular, NameAsked, "H2O", "Vand", ""},
        {Molecular, FormulaAsked, "HCl(aq)", "HCl(aq)", ""},
        {Molecular, NameAsked, "HCl", "chloran", "Det almindelige navn er hydrogenchlorid"},
        {Molecular, NameAsked, "HNO2", "dioxonitrogensyre", "Det almindelige navn er salpetersyrling"},
        {Molecular, NameAsked, "H2O", "oxidan", "Det almindelige navn er vand"},
        {Molecular, NameAsked, "CO", "carbonmonoxid", "Det almindelige navn er carbonoxid"},
        // The prefix name, the systematic anion name and the f spelling of the
        // exercise's own substance.
        {Ionic, NameAsked, "FeCl3", "jerntrichlorid", "Det almindelige navn er jern(III)chlorid"},
        {Ionic, NameAsked, "Na2SO4", "natriumtetraoxosulfat(2-)", "Det almindelige navn er natriumsulfat"},
        {Ionic, NameAsked, "Na3PO4", "natriumfosfat", "Det almindelige navn er natriumphosphat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, c.direction, c.formula);
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_TRUE(v.Accepted);
        if (c.hint[0] == '\0') {
            EXPECT_FALSE(v.Hint.has_value()) << v.Hint->Text().str();
        } else {
            ASSERT_TRUE(v.Hint.has_value());
            EXPECT_EQ(v.Hint->Text().view(), Cp(c.hint));
        }
        EXPECT_FALSE(HintForAnswer(s.Exercise, Cp(c.answer)).has_value());
    }
}

}  // namespace
