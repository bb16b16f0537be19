#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "core/text_primitives.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

constexpr int Ionic = 1, Molecular = 2;

struct NameCase {
    int kind;
    const char* formula;
    const char* answer;   // as typed, UTF-8
    int code;
    const char* message;  // UTF-8; codes 19 and 21 appear on the picture
    int caret;            // 0: not checked
};

const NameCase kNameCases[] = {
    {Ionic, "NaCl", "na", 1, "Ingen pjat", 3},
    {Ionic, "NaCl", "kaliumchlorid", 19, "Galt navn for Na", 1},
    {Ionic, "NaCl", "natrumchlorid", 17, "Jeg tror, at der er en stavefejl", 5},
    {Ionic, "NaCl", "natrichlorid", 29, "Jeg tror, at der mangler noget", 6},
    {Ionic, "NaCl", "natriunklorid", 0, "Ikke identificeret fejl", 7},
    {Ionic, "NaCl", "natriumklorid", 17, "Jeg tror, at der er en stavefejl", 8},
    {Ionic, "NaCl", "natriumsulfat", 21, "Galt navn for Cl", 8},
    {Ionic, "NaCl", "natrium(I)chlorid", 38, "Man bruger ikke parenteser og romertal ved natrium", 8},
    {Ionic, "NaCl", "natrium chlorid", 37, "Der må ikke være mellemrum i navnet", 8},
    {Ionic, "NaCl", "natriumchl", 29, "Jeg tror, at der mangler noget", 11},
    {Ionic, "NaCl", "natrium$chlorid", 36, "Tegnet $ skal ikke bruges", 8},
    {Ionic, "NaCl", "natriumnatriumchloridx", 22, "Du har fået for meget med", 8},
    {Ionic, "NaHSO4", "natriumsulfat", 34, "Bemærk at der er hydrogen i formlen!", 8},
    // A near miss, but the name of another anion at least as long: 21 wins.
    {Ionic, "KHSO4", "kaliumhydrogensulfit", 21, "Galt navn for HSO4", 19},
    {Ionic, "Na2SO4", "natriumhydrogensulfat", 21, "Galt navn for SO4", 8},  // a longer known name
    {Ionic, "FeCl3", "jernchlorid", 25, "Her skal du bruge parenteser og romertal", 5},
    {Ionic, "FeCl3", "jerniiichlorid", 30, "Husk parentes", 5},
    {Ionic, "FeCl3", "Jern(iii)chlorid", 31, "Romertal skrives med store bogstaver", 6},
    {Ionic, "FeCl3", "jern(3)chlorid", 32, "Du skal bruge romertal, ikke arabiske tal", 6},
    {Ionic, "FeCl3", "jern(II)chlorid", 33, "Galt romertal", 8},
    {Ionic, "FeCl3", "jern(IIIchlorid", 35, "Husk slutparentes", 9},
    {Ionic, "FeCl3", "jern(III chlorid", 37, "Der må ikke være mellemrum i navnet", 9},
    {Ionic, "FeCl3", "jern(", 29, "Jeg tror, at der mangler noget", 6},
    {Ionic, "FeCl3", "JERN(III)CHLORID", 0, "", 0},          // folded: right (checked below)
    {Molecular, "N2O4", "nitrogentetraoxid", 16, "Du glemmer at antallet af atomer skal angives", 1},
    {Molecular, "N2O4", "trinitrogentetraoxid", 15, "Du bruger et galt navn for 2", 1},
    {Molecular, "N2O4", "xnitrogentetraoxid", 17, "Jeg tror, at der er en stavefejl", 1},
    {Molecular, "N2O4", "dinitrogenoxid", 16, "Du glemmer at antallet af atomer skal angives", 11},
    {Molecular, "N2O4", "dinitrogentrioxid", 20, "Du bruger et galt navn for 4", 12},
    {Molecular, "N2O4", "dinitro", 1, "Ingen pjat", 8},
    {Molecular, "CO", "carbon(II)oxid", 36, "Tegnet ( skal ikke bruges", 7},
    {Molecular, "HCl", "saltsyre", 39, "Her menes stoffet i gasfase", 1},
    {Molecular, "H2O", "hydrogenoxid", 28, "Dette stof skal have trivialnavn", 1},
    {Molecular, "H2O", "van", 17, "Jeg tror, at der er en stavefejl", 4},
    {Molecular, "H2O", "va", 29, "Jeg tror, at der mangler noget", 3},
};

class NameAnalysis : public EvaluationTest {};

TEST_F(NameAnalysis, DiagnosesTheTypicalErrors)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(std::string(c.formula) + " named '" + c.answer + "'");
        Pose(c.kind, 1, c.formula);
        if (c.message[0] == '\0') {
            EvaluateAnswer(s, view, c.answer);
            EXPECT_TRUE(s.ExerciseSettled);
            continue;
        }

        EvaluationState st;
        st.Answer = Cp(c.answer);
        TrimSpaces(st.Answer);
        LowerCaseOutsideBrackets(st.Answer);
        st.ExpectedText = ComposedName(s.Exercise).str();
        AnalyseNameAnswer(s, st);
        EXPECT_EQ(st.Diagnosis, c.code);

        view.pictureVisible = false;
        s.CaretPosition = -1;
        EvaluateAnswer(s, view, Cp(c.answer));
        EXPECT_FALSE(s.ExerciseSettled);
        EXPECT_EQ(view.Visible(), Cp(c.message));
        EXPECT_EQ(view.pictureVisible, c.code == 19 || c.code == 21);
        if (c.caret != 0) {
            EXPECT_EQ(s.CaretPosition, c.caret);
        }
    }
}

struct NearMissCase {
    const char* expected;
    const char* typed;
    int code;  // 0: not a near miss
};

const NearMissCase kNearMisses[] = {
    {"natrium", "natrum", 17},    // 4 + 2 > 4
    {"natrium", "natri", 29},     // 5 + 0 > 4, two shorter
    {"natrium", "natriu", 17},    // one shorter is a spelling error
    {"natrium", "nax", 0},        // 2 + 0
    {"natrium", "naxxxum", 0},    // 2 + 2 is not more than 4 (3.5 rounds to 4)
    {"natrium", "natxxum", 17},   // 3 + 2
    {"iod", "io", 0},             // H of 3 is 2: 2 + 0 is not more
    {"iod", "ixod", 17},          // 1 + 2
    {"iodid", "iodxx", 17},       // H of 5 is 2 (2.5 to even): 3 + 0
    {"magnesium", "magnexxxx", 17},  // H of 9 is 4: 5 + 0
    {"magnesium", "magnxxxxx", 0},   // 4 + 0
    {"oxid", "ox", 0},            // H of 4 is 2: 2 + 0
    {"oxid", "oxd", 17},          // 2 + 1
    {"sulfid", "sul", 0},         // H of 6 is 3: 3 + 0 is not more
    {"sulfid", "sulf", 29},       // 4 + 0, two shorter
    {"chlorid", "xxxxxxxxxxxxxxxxxxxxchlorid", 0},  // cut to 20 before comparing
    {"", "", 0},
};

TEST(NearMissCheck, CountsLeadingAndTrailingAgreementAgainstHalfTheLength)
{
    for (const NearMissCase& c : kNearMisses) {
        EvaluationState st;
        NearMissCheck(c.expected, c.typed, st);
        EXPECT_EQ(st.Diagnosis, c.code) << c.expected << " / " << c.typed;
    }
}

TEST(NearMissCheck, AnotherCodeStaysWhenItIsNoNearMiss)
{
    EvaluationState st;
    st.Diagnosis = 37;
    NearMissCheck("natrium", "xyz", st);
    EXPECT_EQ(st.Diagnosis, 37);
}

}  // namespace

namespace {

// After the analysis has cut "jern" off 'jern(' only "(" is left; the bytes
// behind it in the buffer are stale letters and must not count as its second
// character.
TEST_F(NameAnalysis, AOneCharacterRestHasNoSecondCharacter)
{
    PoseIonic(1, "FeCl3");
    EvaluationState st;
    st.Answer = "jern(";
    TrimSpaces(st.Answer);
    st.ExpectedText = "jern)";  // a difference inside the answer, so that the walk goes on
    AnalyseNameAnswer(s, st);
    EXPECT_EQ(s.CaretPosition, 5);
    EXPECT_EQ(st.Answer.view(), "(");
    EXPECT_EQ(st.Diagnosis, 35);
}

}  // namespace
