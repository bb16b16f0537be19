/*
 * Checks which diagnosis, caret and message a wrong formula gets. The table-driven test sends each
 * answer along two paths: straight into AnalyseFormulaAnswer with a hand-filled EvaluationState,
 * then through Judge, which must reach the same diagnosis and caret and also give the message and
 * points. The other two tests use Judge alone. Both paths work on the exercise held by the
 * fixture, so it has to be posed before an answer is judged.
 */
#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "core/text_primitives.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

using enum zentora::Diagnosis;

struct FormulaCase {
    ExerciseKind kind;
    const char* formula;
    const char* answer;
    Diagnosis diagnosis;
    const char* message;  // UTF-8
    // Counted from 1; one past the end when the answer stops too early: "CaCl" for CaCl2 gives 5,
    // an empty answer 1.
    int caret;
};

// Some rows separate neighbouring diagnoses: Ca2O2 for CaO doubles both counts and is
// NotSimplestFormula, Al3O2 for Al2O3 swaps them and is FormulaWronglyComposed.
const FormulaCase kFormulaCases[] = {
    {Ionic, "NaCl", "nacl", SymbolLowerCase, "Et kemisk symbol skal begynde med stort bogstav", 1},
    {Ionic, "NaCl", "NaCL", SymbolSecondLetterCapital,
     "Er der 2 bogstaver i et grundstofs symbol, skal det andet være lille", 4},
    {Ionic, "NaCl", "Na Cl", SpaceInFormula, "Der må ikke være mellemrum i en formel", 3},
    {Ionic, "Na2SO4", "Na2SO4.", CharacterNotInFormulas, "Tegnet . må ikke forekomme i en formel", 7},
    {Ionic, "NaCl", "Na$Cl", CharacterNotInFormulas, "Tegnet $ må ikke forekomme i en formel", 3},
    {Molecular, "HCl(aq)", "HCl", HydrochloricAcidIsSolution, "Saltsyre er en vandig opløsning af hydrogenchlorid", 4},
    {Ionic, "Na2O", "N", Nonsense, "Ingen pjat", 2},
    {Ionic, "Na2SO4", "Na", Nonsense, "Ingen pjat", 3},
    {Ionic, "Na2SO4", "Na2", WrongSecondSymbol, "Galt symbol for sulfat", 4},  // half the length is enough
    {Ionic, "NaCl", "", Nonsense, "Ingen pjat", 1},
    {Ionic, "Al2(SO4)3", "Al2SO43", BracketsNeeded, "Der skal bruges parenteser i denne formel", 4},
    {Ionic, "NaCl", "Na(Cl)", NeedlessBrackets, "Der skal ikke bruges parenteser i denne formel", 3},
    {Ionic, "Al2(SO4)3", "Al2(SO4))3", BracketMisplaced, "Parentesen er anbragt galt", 9},
    {Ionic, "CaO", "Ca2O2", NotSimplestFormula,
     "Dette er ikke den simplest mulige formel: valenserne har en fællesnævner.", 3},
    {Ionic, "Al2O3", "Al3O2", FormulaWronglyComposed, "Formlen er galt sat sammen", 3},
    {Ionic, "CaCl2", "CaCl", ChargesUnbalanced, "Der er noget galt med valenserne", 5},
    {Molecular, "N2O4", "NO2", MissingFirstCount, "Du glemmer tal for di", 2},
    {Molecular, "N2O4", "N3O4", WrongFirstCount, "Du skriver et galt tal for di", 2},
    {Molecular, "N2O4", "N2O", MissingSecondCount, "Du glemmer tal for tetra", 4},
    {Molecular, "CO", "C2O", NoCountHere, "Her skal der ikke være noget tal", 2},
    {Molecular, "HCl", "HCl2", NoCountHere, "Her skal der ikke være noget tal", 4},
    {Molecular, "CO2", "CO3", WrongSecondCount, "Du skriver et galt tal for di", 3},
    {Ionic, "NaCl", "NaClNa", SurplusCharacters, "Der er overflødige tegn i formlen", 5},
    {Molecular, "H2O", "H2O2", SurplusCharacters, "Der er overflødige tegn i formlen", 4},
    {Molecular, "H2SO4", "H2SO", Unidentified, "Ikke identificeret fejl", 5},
    {Molecular, "H2O", "h2o", SymbolLowerCase, "Et kemisk symbol skal begynde med stort bogstav", 1},
    {Ionic, "NaCl", "KCl", WrongFirstSymbol, "Galt symbol for natrium", 1},
    {Ionic, "NaCl", "NaBr", WrongSecondSymbol, "Galt symbol for chlorid", 3},
};

class FormulaAnalysis : public EvaluationTest {};

TEST_F(FormulaAnalysis, DiagnosesTheTypicalErrors)
{
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, FormulaAsked, c.formula);

        EvaluationState st;
        st.Answer = c.answer;
        TrimSpaces(st.Answer);
        st.ExpectedText = s.Exercise.ExerciseFormula;
        // No row expects -1, so a caret the analysis leaves unset shows up as a mismatch.
        st.Caret = -1;
        AnalyseFormulaAnswer(s.Exercise, st);
        EXPECT_EQ(st.Diagnosis, c.diagnosis);
        EXPECT_EQ(st.Caret, c.caret);

        // Each row starts Judge from the same value, whatever an earlier row left here.
        previousCaret = -1;
        const Verdict v = Judge(c.answer);
        EXPECT_FALSE(v.Accepted);
        EXPECT_EQ(v.Diagnosis, c.diagnosis);
        EXPECT_EQ(v.Message.view(), Cp(c.message));
        EXPECT_EQ(v.Caret, c.caret);
        EXPECT_EQ(v.PossibleScore, 5);
    }
}

TEST_F(FormulaAnalysis, AMolecularFormulaNeverNeedsBracketsWhateverCameBefore)
{
    PoseMolecular(FormulaAsked, "SO2");
    for (bool leftOver : {false, true}) {
        // Set after posing, so that posing cannot overwrite it. True is what an ionic exercise
        // with brackets could leave behind; the message for SO2 must be the same with either
        // value.
        s.Exercise.NeedsParentheses = leftOver;
        EXPECT_EQ(Judge("S(O2)").Message.view(), Cp("Der skal ikke bruges parenteser i denne formel"));
    }
}

TEST_F(FormulaAnalysis, ATotallyWrongFormulaNamesTheFirstSymbol)
{
    PoseIonic(FormulaAsked, "Fe2O3");
    // Only the metal differs, and the message must name the exercise's own iron, not the copper
    // that was typed.
    const Verdict v = Judge("Cu2O3");
    EXPECT_EQ(v.Diagnosis, Diagnosis::WrongFirstSymbol);
    EXPECT_EQ(v.Message.view(), Cp("Galt symbol for jern"));
}

}  // namespace
