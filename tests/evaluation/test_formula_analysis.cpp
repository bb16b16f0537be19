#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "core/text_primitives.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

constexpr int Ionic = 1, Molecular = 2;

struct FormulaCase {
    int kind;
    const char* formula;
    const char* answer;
    int code;
    const char* message;  // UTF-8
    int caret;            // 0: not checked
};

const FormulaCase kFormulaCases[] = {
    {Ionic, "NaCl", "nacl", 2, "Et kemisk symbol skal begynde med stort bogstav", 1},
    {Ionic, "NaCl", "NaCL", 3, "Er der 2 bogstaver i et grundstofs symbol skal det andet være lille", 4},
    {Ionic, "NaCl", "Na Cl", 26, "Der må ikke være mellemrum i en formel", 3},
    {Ionic, "Na2SO4", "Na2SO4.", 6, "Tegnet . må ikke forekomme i en formel", 7},
    {Ionic, "NaCl", "Na$Cl", 6, "Tegnet $ må ikke forekomme i en formel", 3},
    {Molecular, "HCl(aq)", "HCl", 40, "Saltsyre er en vandig opløsning af hydrogenchlorid", 4},
    {Ionic, "Na2O", "N", 1, "Ingen pjat", 2},
    {Ionic, "Na2SO4", "Na", 1, "Ingen pjat", 3},
    {Ionic, "Na2SO4", "Na2", 5, "Galt symbol for sulfat", 4},  // half the length is enough
    {Ionic, "NaCl", "", 1, "Ingen pjat", 1},
    {Ionic, "Al2(SO4)3", "Al2SO43", 27, "Der skal bruges parenteser i denne formel", 4},
    {Ionic, "NaCl", "Na(Cl)", 8, "Der skal ikke bruges parenteser i denne formel", 3},
    {Ionic, "Al2(SO4)3", "Al2(SO4))3", 7, "Parentesen er anbragt galt", 9},
    {Ionic, "CaO", "Ca2O2", 10, "Dette er ikke den simplest mulige formel, valenserne har en fællesnævner.", 3},
    {Ionic, "Al2O3", "Al3O2", 14, "Formlen er galt sat sammen", 3},
    {Ionic, "CaCl2", "CaCl", 9, "Der er noget galt med valenserne", 5},
    {Molecular, "N2O4", "NO2", 23, "Du glemmer tal for di", 2},
    {Molecular, "N2O4", "N3O4", 11, "Du skriver et galt tal for di", 2},
    {Molecular, "N2O4", "N2O", 24, "Du glemmer tal for tetra", 4},
    {Molecular, "CO", "C2O", 41, "Her skal der ikke være noget tal", 2},
    {Molecular, "HCl", "HCl2", 41, "Her skal der ikke være noget tal", 4},
    {Molecular, "CO2", "CO3", 12, "Du skriver et galt tal for di", 3},
    {Ionic, "NaCl", "NaClNa", 13, "Der er overflødige tegn i formlen", 5},
    {Molecular, "H2O", "H2O2", 13, "Der er overflødige tegn i formlen", 4},
    {Molecular, "H2SO4", "H2SO", 0, "Ikke identificeret fejl", 5},
    {Molecular, "H2O", "h2o", 2, "Et kemisk symbol skal begynde med stort bogstav", 1},
    {Ionic, "NaCl", "KCl", 4, "Galt symbol for natrium", 1},
    {Ionic, "NaCl", "NaBr", 5, "Galt symbol for chlorid", 3},
};

class FormulaAnalysis : public EvaluationTest {};

TEST_F(FormulaAnalysis, DiagnosesTheTypicalErrors)
{
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(std::string(c.formula) + " answered '" + c.answer + "'");
        Pose(c.kind, 2, c.formula);

        EvaluationState st;
        st.Answer = c.answer;
        TrimSpaces(st.Answer);
        st.ExpectedText = s.Exercise.ExerciseFormula;
        AnalyseFormulaAnswer(s, st);
        EXPECT_EQ(st.Diagnosis, c.code);

        s.CaretPosition = -1;
        EvaluateAnswer(s, view, c.answer);
        EXPECT_FALSE(s.ExerciseSettled);
        EXPECT_EQ(view.Visible(), Cp(c.message));
        if (c.caret != 0) {
            EXPECT_EQ(s.CaretPosition, c.caret);
        }
        EXPECT_EQ(s.PossibleScore, 5);
    }
}

TEST_F(FormulaAnalysis, AMolecularFormulaNeverNeedsBracketsWhateverCameBefore)
{
    PoseMolecular(2, "SO2");
    for (bool leftOver : {false, true}) {
        s.Exercise.NeedsParentheses = leftOver;
        view.Reset();
        EvaluateAnswer(s, view, "S(O2)");
        EXPECT_EQ(view.LastText(), Cp("Der skal ikke bruges parenteser i denne formel"));
    }
}

TEST_F(FormulaAnalysis, ATotallyWrongFormulaNamesTheFirstSymbol)
{
    PoseIonic(2, "Fe2O3");
    EvaluateAnswer(s, view, "Cu2O3");
    EXPECT_EQ(view.LastText(), Cp("Galt symbol for jern"));
}

}  // namespace
