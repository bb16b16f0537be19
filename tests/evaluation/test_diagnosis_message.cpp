// The message of each diagnosis, and the texts an accepted answer shows.

#include <set>
#include <string>

#include "evaluation/diagnosis_message.h"
#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

// Builds an ExerciseRecord by hand instead of posing a real exercise, so the message texts are
// tested apart from the evaluation. The fields don't describe one compound: the first symbol is
// NH4 while the first name is natrium. Since no two text fields hold the same string, a message
// that reads the wrong field gives a visibly wrong text, such as "Galt navn for natrium" where
// "Galt navn for NH4" is expected.
class DiagnosisMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        e.CurrentDirection = NameAsked;
        // Message 38 ends in "ammonium", which none of the text fields below contains, so that
        // message can't be built from FirstName, which holds "natrium".
        e.CationIndex = 5;  // ammonium
        e.FirstSymbol = "NH4";
        e.SecondSymbol = "SO4";
        e.FirstCount = "2";
        e.SecondCount = "4";
        e.FirstPrefix = "di";
        e.FirstName = "natrium";
        e.SecondPrefix = "tetra";
        e.SecondName = "chlorid";
    }
    ExerciseRecord e;
};

// One row ties together three things that must agree: the diagnosis, its number and its text. The
// text is converted with Cp before the comparison, because the messages themselves are in code
// page 1252.
struct MessageCase {
    Diagnosis diagnosis;
    int code;             // the number of its message
    const char* message;  // UTF-8, as the user reads it with the fixture's exercise
};

// The position of a row must equal its code, because the test also uses the code as an index into
// this table. A new diagnosis therefore goes at the end with the next number, and
// HighestDiagnosisCode has to grow with it.
const MessageCase kMessages[] = {
    {Diagnosis::Unidentified, 0, "Ikke identificeret fejl"},
    {Diagnosis::Nonsense, 1, "Ingen pjat"},
    {Diagnosis::SymbolLowerCase, 2, "Et kemisk symbol skal begynde med stort bogstav"},
    {Diagnosis::SymbolSecondLetterCapital, 3, "Er der 2 bogstaver i et grundstofs symbol, skal det andet være lille"},
    {Diagnosis::WrongFirstSymbol, 4, "Galt symbol for natrium"},
    {Diagnosis::WrongSecondSymbol, 5, "Galt symbol for chlorid"},
    {Diagnosis::CharacterNotInFormulas, 6, "Tegnet $ må ikke forekomme i en formel"},
    {Diagnosis::BracketMisplaced, 7, "Parentesen er anbragt galt"},
    {Diagnosis::NeedlessBrackets, 8, "Der skal ikke bruges parenteser i denne formel"},
    {Diagnosis::ChargesUnbalanced, 9, "Der er noget galt med valenserne"},
    {Diagnosis::NotSimplestFormula, 10, "Dette er ikke den simplest mulige formel: valenserne har en fællesnævner."},
    {Diagnosis::WrongFirstCount, 11, "Du skriver et galt tal for di"},
    {Diagnosis::WrongSecondCount, 12, "Du skriver et galt tal for tetra"},
    {Diagnosis::SurplusCharacters, 13, "Der er overflødige tegn i formlen"},
    {Diagnosis::FormulaWronglyComposed, 14, "Formlen er galt sat sammen"},
    {Diagnosis::WrongFirstPrefix, 15, "Du bruger et galt navn for 2"},
    {Diagnosis::CountsMissing, 16, "Du glemmer at antallet af atomer skal angives"},
    {Diagnosis::SpellingError, 17, "Jeg tror, at der er en stavefejl"},
    {Diagnosis::PhosphorusSpelling, 18, "Phosphor skal staves med ph-er"},
    {Diagnosis::WrongFirstName, 19, "Galt navn for NH4"},
    {Diagnosis::WrongSecondPrefix, 20, "Du bruger et galt navn for 4"},
    {Diagnosis::WrongSecondName, 21, "Galt navn for SO4"},
    {Diagnosis::TooMuchIncluded, 22, "Du har fået for meget med"},
    {Diagnosis::MissingFirstCount, 23, "Du glemmer tal for di"},
    {Diagnosis::MissingSecondCount, 24, "Du glemmer tal for tetra"},
    {Diagnosis::BracketsAndNumeralNeeded, 25, "Her skal du bruge parenteser og romertal"},
    {Diagnosis::SpaceInFormula, 26, "Der må ikke være mellemrum i en formel"},
    {Diagnosis::BracketsNeeded, 27, "Der skal bruges parenteser i denne formel"},
    {Diagnosis::TrivialNameNeeded, 28, "Dette stof skal have trivialnavn"},
    {Diagnosis::SomethingMissing, 29, "Jeg tror, at der mangler noget"},
    {Diagnosis::BracketMissing, 30, "Husk parentes"},
    {Diagnosis::NumeralLowerCase, 31, "Romertal skrives med store bogstaver"},
    {Diagnosis::ArabicInsteadOfNumeral, 32, "Du skal bruge romertal, ikke arabiske tal"},
    {Diagnosis::WrongNumeral, 33, "Galt romertal"},
    {Diagnosis::HydrogenForgotten, 34, "Bemærk at der er hydrogen i formlen!"},
    {Diagnosis::ClosingBracketMissing, 35, "Husk slutparentes"},
    {Diagnosis::CharacterNotUsed, 36, "Tegnet $ skal ikke bruges"},
    {Diagnosis::SpaceInName, 37, "Der må ikke være mellemrum i navnet"},
    {Diagnosis::NumeralNotUsed, 38, "Man bruger ikke parenteser og romertal ved ammonium"},
    {Diagnosis::GasPhaseMeant, 39, "Her menes stoffet i gasfase"},
    {Diagnosis::HydrochloricAcidIsSolution, 40, "Saltsyre er en vandig opløsning af hydrogenchlorid"},
    {Diagnosis::NoCountHere, 41, "Her skal der ikke være noget tal"},
};

TEST_F(DiagnosisMessageTest, EveryDiagnosisHasItsMessage)
{
    // The codes run from 0, so 42 rows match a highest code of 41. This is an ASSERT because the
    // loop indexes the table by code: with a row missing, a high code could read past the end, so
    // the test has to stop here.
    ASSERT_EQ(std::size(kMessages), static_cast<std::size_t>(HighestDiagnosisCode + 1));
    for (const MessageCase& m : kMessages) {
        SCOPED_TRACE(m.code);
        EXPECT_EQ(CodeOf(m.diagnosis), m.code);
        EXPECT_EQ(kMessages[m.code].code, m.code);  // the table runs through every code in order
        // Carets count from 1, so caret 3 in "Na$Cl" is the '$' that messages 6 and 36 quote. The
        // other rows get the same answer and caret, and their expected texts don't mention the
        // character.
        EXPECT_EQ(DiagnosisMessage(e, m.diagnosis, "Na$Cl", 3).view(), Cp(m.message));
        // Only codes 19 and 21 may be flagged, the two whose text ends in the symbol of an ion,
        // here NH4 or SO4. Message 4 also concerns a symbol but ends in a name, so it stays plain
        // text.
        EXPECT_EQ(DrawnAsFormula(m.diagnosis),
                  m.diagnosis == Diagnosis::WrongFirstName || m.diagnosis == Diagnosis::WrongSecondName);
    }
}

// The two diagnoses about a character name the one at the caret; at a caret
// outside the answer they read a space.
TEST_F(DiagnosisMessageTest, TheCharacterAtTheCaretIsNamed)
{
    // "Na$Cl" has five characters, so carets 1 to 5 are inside it, and 0 and 6 are the nearest
    // positions outside. A caret outside gives a space between the two spaces of the sentence,
    // which is why those expected texts hold three in a row. "natrium" has seven letters, so caret
    // 8 is just past its end, while in "natrium(chlorid" it is the bracket.
    const struct {
        Diagnosis diagnosis;
        const char* answer;
        int caret;
        const char* message;  // UTF-8
    } cases[] = {
        {Diagnosis::CharacterNotInFormulas, "Na$Cl", 3, "Tegnet $ må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotInFormulas, "Na$Cl", 1, "Tegnet N må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotInFormulas, "Na$Cl", 5, "Tegnet l må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotInFormulas, "Na$Cl", 6, "Tegnet   må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotInFormulas, "Na$Cl", 0, "Tegnet   må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotInFormulas, "", 1, "Tegnet   må ikke forekomme i en formel"},
        {Diagnosis::CharacterNotUsed, "natrium(chlorid", 8, "Tegnet ( skal ikke bruges"},
        {Diagnosis::CharacterNotUsed, "natrium", 8, "Tegnet   skal ikke bruges"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " at " + std::to_string(c.caret));
        EXPECT_EQ(DiagnosisMessage(e, c.diagnosis, c.answer, c.caret).view(), Cp(c.message));
    }
}

class Praise : public EvaluationTest {};

TEST_F(Praise, EveryPraiseTextIsDrawn)
{
    // The texts are written out here and not taken from the messages header, so changing, adding
    // or removing a praise text there also means changing this list.
    const std::set<std::string> expected = {
        Cp("Ja, det er rigtigt"), Cp("Nemlig!"), Cp("Ja, det er det rette svar"), Cp("OK"), Cp("Godt"),
        Cp("Fint"), Cp("Ja, så er den klaret"), Cp("Den er god nok"), Cp("Godt gået"),
        Cp("Ikke så ringe endda"), Cp("Færdigt arbejde"),
    };
    PoseIonic(FormulaAsked, "NaCl");
    std::set<std::string> seen;
    // Each right answer draws one of eleven texts. If the draws are even, the chance that a given
    // text is still missing after 500 of them is (10/11)^500, far below one in a billion.
    for (int i = 0; i < 500; ++i) {
        const Verdict v = Judge("NaCl");
        EXPECT_TRUE(v.Accepted);
        seen.insert(v.Message.str());
    }
    // Comparing whole sets catches both a text that is never drawn and one that is drawn but not
    // expected.
    EXPECT_EQ(seen, expected);
}

// Compares the constants directly, without an evaluation. In code page 1252 "ø" is the single byte
// F8, while in UTF-8 it takes two, so a constant stored as UTF-8 would fail here.
TEST(Messages, ReactionsAreStoredInCodePage1252)
{
    EXPECT_EQ(messages::PhosphorusSpellingAccepted, Cp("OK, men phosphorforbindelser bør staves med ph-er"));
    EXPECT_EQ(messages::AlsoCalled, Cp("Ja, det kan den også hedde"));
    EXPECT_EQ(messages::NameAlsoUsable, Cp("Ja, det navn kan også bruges"));
    EXPECT_EQ(messages::SystematicAnionName, Cp("Flot, du bruger systematisk navn for anionen"));
}

}  // namespace
