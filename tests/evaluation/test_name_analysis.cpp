/*
 * Checks how wrong names are diagnosed, from whole answers down to the comparison of single words.
 * The first test gives each wrong answer to AnalyseNameAnswer with a hand-filled state and then to
 * Judge, and expects the same diagnosis and caret from both. The NearMissCheck tests need no
 * exercise: they pass two words and a state directly. The last test looks at the state after an
 * analysis, because the analysis shortens the answer it is given.
 */
#include "evaluation/analysis.h"
#include "evaluation/evaluate.h"
#include "core/text_primitives.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

using enum zentora::Diagnosis;

struct NameCase {
    ExerciseKind kind;
    const char* formula;
    const char* answer;   // as typed, UTF-8
    Diagnosis diagnosis;
    const char* message;  // UTF-8; empty: the answer is right
    // Counted from 1 in the typed answer, usually at the first character that differs.
    // "dinitrogentrioxid" gives 12, not 11, because the t of "tri" still agrees with the t of
    // "tetra".
    int caret;
};

const NameCase kNameCases[] = {
    {Ionic, "NaCl", "na", Nonsense, "Ingen pjat", 3},
    {Ionic, "NaCl", "kaliumchlorid", WrongFirstName, "Galt navn for Na", 1},
    {Ionic, "NaCl", "natrumchlorid", SpellingError, "Jeg tror, at der er en stavefejl", 5},
    {Ionic, "NaCl", "natrichlorid", SomethingMissing, "Jeg tror, at der mangler noget", 6},
    {Ionic, "NaCl", "natriunklorid", Unidentified, "Ikke identificeret fejl", 7},
    {Ionic, "NaCl", "natriumklorid", SpellingError, "Jeg tror, at der er en stavefejl", 8},
    {Ionic, "NaCl", "natriumsulfat", WrongSecondName, "Galt navn for Cl", 8},
    {Ionic, "NaCl", "natrium(I)chlorid", NumeralNotUsed, "Man bruger ikke parenteser og romertal ved natrium", 8},
    {Ionic, "NaCl", "natrium chlorid", SpaceInName, "Der må ikke være mellemrum i navnet", 8},
    {Ionic, "NaCl", "natriumchl", SomethingMissing, "Jeg tror, at der mangler noget", 11},
    {Ionic, "NaCl", "natrium$chlorid", CharacterNotUsed, "Tegnet $ skal ikke bruges", 8},
    {Ionic, "NaCl", "natriumnatriumchloridx", TooMuchIncluded, "Du har fået for meget med", 8},
    {Ionic, "NaHSO4", "natriumsulfat", HydrogenForgotten, "Bemærk at der er hydrogen i formlen!", 8},
    // A near miss, but the name of another anion at least as long: WrongSecondName wins.
    {Ionic, "KHSO4", "kaliumhydrogensulfit", WrongSecondName, "Galt navn for HSO4", 19},
    {Ionic, "Na2SO4", "natriumhydrogensulfat", WrongSecondName, "Galt navn for SO4", 8},  // a longer known name
    {Ionic, "FeCl3", "jernchlorid", BracketsAndNumeralNeeded, "Her skal du bruge parenteser og romertal", 5},
    {Ionic, "FeCl3", "jerniiichlorid", BracketMissing, "Husk parentes", 5},
    {Ionic, "FeCl3", "Jern(iii)chlorid", NumeralLowerCase, "Romertal skrives med store bogstaver", 6},
    {Ionic, "FeCl3", "jern(3)chlorid", ArabicInsteadOfNumeral, "Du skal bruge romertal, ikke arabiske tal", 6},
    {Ionic, "FeCl3", "jern(II)chlorid", WrongNumeral, "Galt romertal", 8},
    {Ionic, "FeCl3", "jern(IIIchlorid", ClosingBracketMissing, "Husk slutparentes", 9},
    {Ionic, "FeCl3", "jern(III chlorid", SpaceInName, "Der må ikke være mellemrum i navnet", 9},
    {Ionic, "FeCl3", "jern(", SomethingMissing, "Jeg tror, at der mangler noget", 6},
    {Ionic, "FeCl3", "JERN(III)CHLORID", Unidentified, "", 0},  // folded: right (checked below)
    {Molecular, "N2O4", "nitrogentetraoxid", CountsMissing, "Du glemmer at antallet af atomer skal angives", 1},
    {Molecular, "N2O4", "trinitrogentetraoxid", WrongFirstPrefix, "Du bruger et galt navn for 2", 1},
    {Molecular, "N2O4", "xnitrogentetraoxid", SpellingError, "Jeg tror, at der er en stavefejl", 1},
    {Molecular, "N2O4", "dinitrogenoxid", CountsMissing, "Du glemmer at antallet af atomer skal angives", 11},
    {Molecular, "N2O4", "dinitrogentrioxid", WrongSecondPrefix, "Du bruger et galt navn for 4", 12},
    {Molecular, "N2O4", "dinitro", Nonsense, "Ingen pjat", 8},
    {Molecular, "CO", "carbon(II)oxid", CharacterNotUsed, "Tegnet ( skal ikke bruges", 7},
    {Molecular, "HCl", "saltsyre", GasPhaseMeant, "Her menes stoffet i gasfase", 1},
    {Molecular, "H2O", "hydrogenoxid", TrivialNameNeeded, "Dette stof skal have trivialnavn", 1},
    {Molecular, "H2O", "van", SpellingError, "Jeg tror, at der er en stavefejl", 4},
    {Molecular, "H2O", "va", SomethingMissing, "Jeg tror, at der mangler noget", 3},
};

class NameAnalysis : public EvaluationTest {};

TEST_F(NameAnalysis, DiagnosesTheTypicalErrors)
{
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(std::string(c.formula) + " named '" + c.answer + "'");
        Pose(c.kind, NameAsked, c.formula);
        // A row without a message holds a right answer: only acceptance is checked, and its
        // diagnosis and caret are placeholders that are not compared.
        if (c.message[0] == '\0') {
            EXPECT_TRUE(Judge(c.answer).Accepted);
            continue;
        }

        EvaluationState st;
        st.Answer = Cp(c.answer);
        TrimSpaces(st.Answer);
        // The composed name is written in small letters outside the brackets, so capitals there
        // must not count as differences. Inside the brackets the case has to survive, or
        // "Jern(iii)chlorid" could not be told from a right numeral and get NumeralLowerCase.
        LowerCaseOutsideBrackets(st.Answer);
        st.ExpectedText = ComposedName(s.Exercise).str();
        st.Caret = -1;
        AnalyseNameAnswer(s.Exercise, st);
        EXPECT_EQ(st.Diagnosis, c.diagnosis);
        EXPECT_EQ(st.Caret, c.caret);

        previousCaret = -1;
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_FALSE(v.Accepted);
        EXPECT_EQ(v.Diagnosis, c.diagnosis);
        EXPECT_EQ(v.Message.view(), Cp(c.message));
        // These two messages end in a symbol or formula from the exercise, as in "Galt navn for
        // SO4"; for the other diagnoses in the table the flag must be false.
        EXPECT_EQ(v.DrawnAsFormula,
                  c.diagnosis == Diagnosis::WrongFirstName || c.diagnosis == Diagnosis::WrongSecondName);
        EXPECT_EQ(v.Caret, c.caret);
    }
}

struct NearMissCase {
    const char* expected;
    const char* typed;
    Diagnosis diagnosis;  // Unidentified: not a near miss
};

// The sums are leading plus trailing letters in agreement, and must exceed H, half the expected
// length with ties rounded to even. For "natrium" H is 4 (3.5 rounded): "natrum" shares "natr" and
// "um", 6 in all, and passes. A near miss two letters shorter is SomethingMissing instead of
// SpellingError. Without the cut to 20, the seven letters of "chlorid" at the end of the long row
// would pass.
const NearMissCase kNearMisses[] = {
    {"natrium", "natrum", SpellingError},     // 4 + 2 > 4
    {"natrium", "natri", SomethingMissing},   // 5 + 0 > 4, two shorter
    {"natrium", "natriu", SpellingError},     // one shorter is a spelling error
    {"natrium", "nax", Unidentified},         // 2 + 0
    {"natrium", "naxxxum", Unidentified},     // 2 + 2 is not more than 4 (3.5 rounds to 4)
    {"natrium", "natxxum", SpellingError},    // 3 + 2
    {"iod", "io", Unidentified},              // H of 3 is 2: 2 + 0 is not more
    {"iod", "ixod", SpellingError},           // 1 + 2
    {"iodid", "iodxx", SpellingError},        // H of 5 is 2 (2.5 to even): 3 + 0
    {"magnesium", "magnexxxx", SpellingError},  // H of 9 is 4: 5 + 0
    {"magnesium", "magnxxxxx", Unidentified}, // 4 + 0
    {"oxid", "ox", Unidentified},             // H of 4 is 2: 2 + 0
    {"oxid", "oxd", SpellingError},           // 2 + 1
    {"sulfid", "sul", Unidentified},          // H of 6 is 3: 3 + 0 is not more
    {"sulfid", "sulf", SomethingMissing},     // 4 + 0, two shorter
    {"chlorid", "xxxxxxxxxxxxxxxxxxxxchlorid", Unidentified},  // cut to 20 before comparing
    {"", "", Unidentified},
};

TEST(NearMissCheck, CountsLeadingAndTrailingAgreementAgainstHalfTheLength)
{
    for (const NearMissCase& c : kNearMisses) {
        // A new state for each row: the check leaves the diagnosis alone when there is no near
        // miss, so a reused state would carry an earlier SpellingError into an Unidentified row.
        EvaluationState st;
        NearMissCheck(c.expected, c.typed, st);
        EXPECT_EQ(st.Diagnosis, c.diagnosis) << c.expected << " / " << c.typed;
    }
}

TEST(NearMissCheck, AnotherCodeStaysWhenItIsNoNearMiss)
{
    EvaluationState st;
    // A code other than Unidentified is needed here, since the table cannot tell a diagnosis left
    // untouched from one set to Unidentified.
    st.Diagnosis = Diagnosis::SpaceInName;
    NearMissCheck("natrium", "xyz", st);
    EXPECT_EQ(st.Diagnosis, Diagnosis::SpaceInName);
}

}  // namespace

namespace {

// After the analysis has cut "jern" off 'jern(' only "(" is left; the bytes
// behind it in the buffer are stale letters and must not count as its second
// character.
TEST_F(NameAnalysis, AOneCharacterRestHasNoSecondCharacter)
{
    PoseIonic(NameAsked, "FeCl3");
    EvaluationState st;
    st.Answer = "jern(";
    TrimSpaces(st.Answer);
    // With the real name "jern(III)chlorid" the answer would agree to its end and give
    // SomethingMissing at 6, as in the table. The ")" makes the fifth character differ instead.
    st.ExpectedText = "jern)";  // a difference inside the answer, so that the walk goes on
    AnalyseNameAnswer(s.Exercise, st);
    EXPECT_EQ(st.Caret, 5);
    // The answer has lost its first four characters, while the caret above still counts from the
    // start of what was typed.
    EXPECT_EQ(st.Answer.view(), "(");
    EXPECT_EQ(st.Diagnosis, Diagnosis::ClosingBracketMissing);
}

}  // namespace
