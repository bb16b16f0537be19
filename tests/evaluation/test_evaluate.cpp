/*
 * Poses an exercise, has a typed answer judged, and checks the verdict that comes back:
 * acceptance, message, diagnosis, caret, score and the symbol to draw. Tests pose first, then set
 * previousCaret or the possible score where they need a particular value, and call Judge last.
 * Accepted answers keep both the score and the caret, while rejected ones halve the score. Judging
 * doesn't store the new score, so a test of repeated mistakes writes it back itself. Two tables
 * hold alternative names that are accepted and near misses that are not, and a final sweep puts
 * every byte value through the evaluation.
 */
#include <string>
#include <string_view>

#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

// Praise is drawn at random, so tests can't expect one particular text and ask instead whether the
// message is any of the praise texts. The match is exact, so a reaction such as "OK, men
// phosphorforbindelser ..." doesn't pass for the praise "OK".
bool IsPraise(std::string_view text)
{
    for (std::string_view praise : messages::PraiseTexts)
        if (text == praise) return true;
    return false;
}

class Evaluate : public EvaluationTest {};

TEST_F(Evaluate, ARightFormulaIsPraisedWithoutLosingPoints)
{
    PoseIonic(FormulaAsked, "NaCl");
    // A right answer gives back the caret it was handed, so a value other than the start of the
    // answer shows that it was passed through. The blanks around "NaCl" below are trimmed before
    // judging.
    previousCaret = 3;
    const Verdict v = Judge(" NaCl ");
    EXPECT_TRUE(v.Accepted);
    EXPECT_TRUE(IsPraise(v.Message.view())) << v.Message.str();
    EXPECT_FALSE(v.Diagnosis.has_value());
    EXPECT_FALSE(v.DrawnAsFormula);
    EXPECT_EQ(v.PossibleScore, 10);
    EXPECT_EQ(v.Caret, 3);
}

TEST_F(Evaluate, AWrongFormulaHalvesThePoints)
{
    PoseIonic(FormulaAsked, "NaCl");
    // In a formula, case carries meaning, so it isn't folded away as it is for names. The caret
    // lands on the first offending letter, the 'n' at position 1.
    const Verdict v = Judge("nacl");
    EXPECT_FALSE(v.Accepted);
    EXPECT_EQ(v.Diagnosis, Diagnosis::SymbolLowerCase);
    EXPECT_EQ(v.Message.view(), Cp("Et kemisk symbol skal begynde med stort bogstav"));
    EXPECT_EQ(v.Caret, 1);
    EXPECT_EQ(v.PossibleScore, 5);
}

// The training applies a verdict; the evaluation reads only what it is
// given and draws from the random source for praise alone, so that a replay
// from the same seed gives the same verdicts.
TEST_F(Evaluate, OnlyPraiseDrawsFromTheRandomSource)
{
    const struct {
        const char* answer;
        bool praised;
    } cases[] = {{"NaCl", true}, {"nacl", false}, {"KCl", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        PoseIonic(FormulaAsked, "NaCl");
        const ExerciseRecord exercise = s.Exercise;
        // Copies the generator before anything is drawn. The second evaluation starts from a copy
        // of this state, so equal messages and carets show that the verdict depends on nothing but
        // the arguments.
        RandomSource before = s.Random;
        const Verdict first = EvaluateAnswer(exercise, 10, 7, s.Random, c.answer);
        RandomSource replay = before;
        const Verdict again = EvaluateAnswer(exercise, 10, 7, replay, c.answer);
        EXPECT_EQ(first.Message, again.Message);
        EXPECT_EQ(first.Caret, again.Caret);
        // Repeats by hand the one draw that praise is allowed to make. For a wrong answer the copy
        // stays where it was, so even a single extra draw makes the states differ. This must come
        // after replay has been copied from it.
        if (c.praised) before.Below(messages::PraiseCount);
        EXPECT_EQ(s.Random.State(), before.State());
        EXPECT_EQ(replay.State(), before.State());
    }
}

TEST_F(Evaluate, ThreeWrongAnswersHalveTenToFiveTwoOne)
{
    PoseIonic(NameAsked, "NaCl");
    for (int expected : {5, 2, 1}) {
        const Verdict v = Judge("kaliumchlorid");
        EXPECT_FALSE(v.Accepted);
        EXPECT_EQ(v.PossibleScore, expected);
        // The verdict only reports the new score. Without this line each round would start from 10
        // again and give 5 three times.
        s.PossibleScore = v.PossibleScore;  // as the training applies it
    }
}

TEST_F(Evaluate, HalvingRoundsHalvesToEven)
{
    PoseIonic(FormulaAsked, "NaCl");
    // Only odd scores leave a half, which goes to the even neighbour: 5 gives 2.5 and then 2, 7
    // gives 3.5 and then 4. Plain integer division would turn 3 into 1 instead of 2, and rounding
    // halves up would turn 5 into 3 instead of 2.
    const int cases[][2] = {{10, 5}, {5, 2}, {3, 2}, {7, 4}, {1, 0}, {0, 0}, {9, 4}, {11, 6}};
    for (const auto& c : cases) {
        s.PossibleScore = c[0];
        EXPECT_EQ(Judge("KCl").PossibleScore, c[1]) << c[0];
    }
}

// Names are judged without regard to capitals or surrounding blanks, so "  Natriumchlorid " counts
// as "natriumchlorid" and is praised like it. Blanks inside a name are still an error.
TEST_F(Evaluate, ANameIsFoldedBeforeItIsJudged)
{
    PoseIonic(NameAsked, "NaCl");
    const Verdict v = Judge("  Natriumchlorid ");
    EXPECT_TRUE(v.Accepted);
    EXPECT_TRUE(IsPraise(v.Message.view())) << v.Message.str();
}

// A wrong cation or anion name ends in the symbol, which is drawn as a
// formula; the message after it is plain text again.
TEST_F(Evaluate, AWrongIonNameNamesItsSymbolToDrawAsAFormula)
{
    PoseIonic(NameAsked, "NaCl");
    Verdict v = Judge("kaliumchlorid");
    EXPECT_EQ(v.Diagnosis, Diagnosis::WrongFirstName);
    EXPECT_TRUE(v.DrawnAsFormula);
    EXPECT_EQ(v.Message.view(), "Galt navn for Na");
    // Lead and Symbol are the message cut in two, so that the symbol can be drawn differently.
    // Lead keeps its trailing blank, since the two must join up to the full message.
    EXPECT_EQ(v.Lead.view(), "Galt navn for ");
    EXPECT_EQ(v.Symbol.view(), "Na");

    v = Judge("natrium chlorid");
    EXPECT_FALSE(v.DrawnAsFormula);
    EXPECT_TRUE(v.Lead.empty());
    EXPECT_TRUE(v.Symbol.empty());
    EXPECT_EQ(v.Message.view(), Cp("Der må ikke være mellemrum i navnet"));

    // The symbol is that of the bare ion, "NH4", without the brackets and count that the formula
    // (NH4)2SO4 puts around it.
    PoseIonic(NameAsked, "(NH4)2SO4");
    v = Judge("kaliumsulfat");
    EXPECT_EQ(v.Diagnosis, Diagnosis::WrongFirstName);
    EXPECT_TRUE(v.DrawnAsFormula);
    EXPECT_EQ(v.Lead.view(), "Galt navn for ");
    EXPECT_EQ(v.Symbol.view(), "NH4");
    EXPECT_EQ(v.Message.view(), "Galt navn for NH4");

    v = Judge("ammoniumsulfit");
    EXPECT_EQ(v.Diagnosis, Diagnosis::WrongSecondName);
    EXPECT_TRUE(v.DrawnAsFormula);
    EXPECT_EQ(v.Lead.view(), "Galt navn for ");
    EXPECT_EQ(v.Symbol.view(), "SO4");
    EXPECT_EQ(v.Message.view(), "Galt navn for SO4");
}

// One accepted name and the text that answers it. A reaction stands for a name that is right but
// not the usual one, while nullptr marks a name that simply earns praise.
struct Acceptance {
    ExerciseKind kind;
    const char* formula;
    const char* answer;    // UTF-8
    const char* reaction;  // UTF-8; nullptr: a praise text
};

// The same name can be treated differently for small deviations: of the four spellings of Na3PO4
// only "natriumphosphat", with ph in both places, is praised, and one f is enough for the remark
// about spelling. Mixed capitals, as in "Nitrogen(I)Oxid", give the same reaction as lower case.
const Acceptance kAcceptances[] = {
    {Ionic, "Na3PO4", "natriumfosfat", "OK, men phosphorforbindelser bør staves med ph-er"},
    {Ionic, "Na3PO4", "natriumphosfat", "OK, men phosphorforbindelser bør staves med ph-er"},
    {Ionic, "Na3PO4", "Natriumfosphat", "OK, men phosphorforbindelser bør staves med ph-er"},
    {Ionic, "Na3PO4", "natriumphosphat", nullptr},
    {Molecular, "PCl3", "fosfortrichlorid", "OK, men phosphorforbindelser bør staves med ph-er"},
    {Ionic, "Ca3P2", "calciumfosfid", "OK, men phosphorforbindelser bør staves med ph-er"},
    {Molecular, "H2O", "vand", nullptr},
    {Molecular, "H2O", "Oxidan", "Ja, det er et lovligt systematisk navn"},
    {Molecular, "H2O", "dihydrogenoxid", "Ja, det er et lovligt systematisk navn"},
    {Molecular, "NH3", "azan", "Ja, det er det systematiske navn"},
    {Molecular, "NH3", "ammoniak", nullptr},
    {Molecular, "H2SO4", "dihydrogentetraoxosulfat", "Ja, det er et lovligt systematisk navn"},
    {Molecular, "H2SO4", "tetraoxosvovlsyre", "Ja, det er et lovligt systematisk navn"},
    {Molecular, "HNO3", "hydrogentrioxonitrat", "Fint, det er det systematiske navn"},
    {Molecular, "HNO3", "trioxonitrogensyre", "Fint, det er det systematiske navn"},
    {Molecular, "H3PO4", "trihydrogentetraoxophosphat",
     "Godt, det er et af de systematiske navne for phosphorsyre"},
    {Molecular, "H3PO4", "tetraoxophosphorsyre", "Godt, det er et af de systematiske navne for phosphorsyre"},
    {Molecular, "H2CO3", "carbonsyre", nullptr},
    {Molecular, "H2CO3", "kulsyre", nullptr},
    {Molecular, "H2CO3", "dihydrogentrioxocarbonat",
     "Helt rigtigt, det er et af de systematiske navne for carbonsyre"},
    {Molecular, "H2CO3", "trioxocarbonsyre", "Helt rigtigt, det er et af de systematiske navne for carbonsyre"},
    {Molecular, "H2SO3", "dihydrogentrioxosulfat", "Ganske rigtigt, det er det systematiske navn"},
    {Molecular, "H2SO3", "trioxosvovlsyre", "Ganske rigtigt, det er det systematiske navn"},
    {Molecular, "HNO2", "hydrogendioxonitrat", "OK, det er et af de systematiske navne for salpetersyrling"},
    {Molecular, "HNO2", "dioxonitrogensyre", "OK, det er et af de systematiske navne for salpetersyrling"},
    {Molecular, "CO", "carbonoxid", nullptr},
    {Molecular, "CO", "carbonmonoxid", "Ja, det kan den også hedde"},
    {Molecular, "N2O", "nitrogen(I)oxid", "Ja, det kan den også hedde"},
    {Molecular, "N2O", "Nitrogen(I)Oxid", "Ja, det kan den også hedde"},
    {Ionic, "FeCl3", "jerntrichlorid", "Ja, det navn kan også bruges"},
    {Ionic, "FeCl3", "jern(III)chlorid", nullptr},
    {Ionic, "Fe2O3", "dijerntrioxid", "Ja, det navn kan også bruges"},
    {Ionic, "CaCl2", "calciumdichlorid", "Ja, det navn kan også bruges"},
    {Ionic, "NaCl", "natriumchlorid", nullptr},  // its prefix name is the same name
    {Ionic, "Na2SO4", "natriumtetraoxosulfat(2-)", "Flot, du bruger systematisk navn for anionen"},
    {Ionic, "FeSO4", "Jern(II)Tetraoxosulfat(2-)", "Flot, du bruger systematisk navn for anionen"},
    {Ionic, "Na3PO4", "natriumtetraoxophosphat(3-)", "Flot, du bruger systematisk navn for anionen"},
};

TEST_F(Evaluate, AcceptsTheRightNameAndItsAlternatives)
{
    for (const Acceptance& c : kAcceptances) {
        SCOPED_TRACE(std::string(c.formula) + " named '" + c.answer + "'");
        Pose(c.kind, NameAsked, c.formula);
        // 77 can't come from an analysis: at most 75 characters are judged, so the furthest caret
        // just past the answer is 76. Finding 77 in the verdict means that the caret was handed
        // back untouched.
        previousCaret = 77;
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_TRUE(v.Accepted);
        EXPECT_FALSE(v.Diagnosis.has_value());
        // An alternative name costs nothing, even when the reaction recommends another spelling.
        EXPECT_EQ(v.PossibleScore, 10);
        EXPECT_EQ(v.Caret, 77);
        EXPECT_FALSE(v.Message.empty());
        if (c.reaction)
            EXPECT_EQ(v.Message.view(), Cp(c.reaction));
        else
            EXPECT_TRUE(IsPraise(v.Message.view())) << v.Message.str();
    }
}

// Unlike an accepted name, a rejected one has a fixed message, so this field is never nullptr.
struct Rejection {
    ExerciseKind kind;
    const char* formula;
    const char* answer;
    const char* message;
};

const Rejection kRejections[] = {
    // A phosphorus compound without "phosph": the spelling is blamed, whatever else is wrong.
    {Ionic, "Na3PO4", "natriumfosfit", "Phosphor skal staves med ph-er"},
    {Ionic, "Na3PO4", "natriumsulfat", "Phosphor skal staves med ph-er"},
    {Ionic, "Na3PO4", "", "Phosphor skal staves med ph-er"},
    {Molecular, "PCl3", "fosforchlorid", "Phosphor skal staves med ph-er"},
    // The systematic names belong to their own substance.
    {Molecular, "H2O", "azan", "Dette stof skal have trivialnavn"},
    {Molecular, "NH3", "oxidan", "Dette stof skal have trivialnavn"},
    {Molecular, "NH3", "", "Jeg tror, at der mangler noget"},  // the table's blank answer slot matches nothing
    // No prefix name was made for FeO: an empty answer is not its "other name".
    {Ionic, "FeO", "", "Ingen pjat"},
};

// Each row is close to something the evaluation accepts in another setting, such as "azan", which
// is right for NH3 but not for H2O. An alternative must therefore be tied to its own substance,
// and an empty answer must not match an empty entry.
TEST_F(Evaluate, RejectsWhatOnlyLooksLikeAnAlternative)
{
    for (const Rejection& c : kRejections) {
        SCOPED_TRACE(std::string(c.formula) + " named '" + c.answer + "'");
        Pose(c.kind, NameAsked, c.formula);
        previousCaret = 77;
        const Verdict v = Judge(Cp(c.answer));
        EXPECT_FALSE(v.Accepted);
        EXPECT_EQ(v.Message.view(), Cp(c.message));
        EXPECT_EQ(v.PossibleScore, 5);
        // The string_view makes this a comparison of text. Comparing two const char pointers would
        // compare addresses.
        if (c.message == std::string_view("Phosphor skal staves med ph-er")) {
            EXPECT_EQ(v.Diagnosis, Diagnosis::PhosphorusSpelling);
            EXPECT_EQ(v.Caret, 77);  // no analysis ran
        }
    }
}

TEST_F(Evaluate, OnlyTheFirstSeventyFiveCharactersCount)
{
    PoseIonic(FormulaAsked, "NaCl");
    // The cut to 75 characters comes before the trimming. The blanks use up the whole limit, so
    // "NaCl" is lost and an empty answer is judged; trimming first would have made it right.
    Verdict v = Judge(std::string(75, ' ') + "NaCl");
    EXPECT_FALSE(v.Accepted);
    EXPECT_EQ(v.Message.view(), Cp("Ingen pjat"));

    PoseIonic(NameAsked, "NaCl");
    // 71 blanks leave room for four letters, so only "natr" reaches the analysis.
    v = Judge(std::string(71, ' ') + "natriumchlorid");
    EXPECT_FALSE(v.Accepted);
    EXPECT_EQ(v.Message.view(), Cp("Ingen pjat"));  // 'natr' is shorter than 'natrium'
}

// The length of the answer that is judged: its first 75 characters, trimmed.
int TrimmedLength(std::string_view answer)
{
    // Follows the order of the evaluation: cut first, then trim. Only blanks are removed, so a
    // lone tab counts as one character, and an answer of 80 blanks has length 0.
    answer = answer.substr(0, 75);
    while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
    while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
    return static_cast<int>(answer.size());
}

// Runs 7 exercises in 2 directions with 256 byte values in 4 positions, 14336 verdicts in all, and
// checks rules that hold whatever the answer is, not particular messages.
TEST_F(Evaluate, AnyInputGetsAVerdict)
{
    // Every byte alone, between letters, and at the full length, in both
    // directions and for substances of every name kind.
    const struct {
        ExerciseKind kind;
        const char* formula;
    } exercises[] = {{Ionic, "NaCl"}, {Ionic, "FeCl3"}, {Ionic, "Al2(SO4)3"}, {Molecular, "N2O4"},
                     {Molecular, "H2O"}, {Molecular, "HCl(aq)"}, {Molecular, "PH3"}};
    for (const auto& ex : exercises) {
        for (Direction direction : {NameAsked, FormulaAsked}) {
            Pose(ex.kind, direction, ex.formula);
            // Halving 8 gives exactly 4, so rounding plays no part in the check below.
            s.PossibleScore = 8;
            previousCaret = 0;
            // Must have at least three characters, because substr(3) below throws on anything
            // shorter. "H2O" and "PH3" just reach that, whereas a formula such as "CO" would not.
            const std::string right(direction == NameAsked ? ComposedName(s.Exercise).view()
                                                             : s.Exercise.ExerciseFormula.view());
            for (int b = 0; b < 256; ++b) {
                const char c = static_cast<char>(b);
                // The last two answers go past the 75-character limit. Some of these answers are
                // right: with a blank as the byte, "NaCl" and 75 blanks are cut and trimmed back
                // to "NaCl". That is why the checks allow for both outcomes.
                for (const std::string& answer :
                     {std::string(1, c), right.substr(0, 3) + c + right.substr(3), std::string(80, c),
                      right + std::string(75, c)}) {
                    SCOPED_TRACE(std::string(ex.formula) + " byte " + std::to_string(b));
                    const Verdict v = Judge(answer);
                    EXPECT_FALSE(v.Message.empty());
                    EXPECT_LE(v.Message.size(), 75u);
                    EXPECT_EQ(v.PossibleScore, v.Accepted ? 8 : 4);
                    // A verdict either accepts or has a diagnosis, never both and never neither.
                    EXPECT_EQ(v.Diagnosis.has_value(), !v.Accepted);
                    EXPECT_EQ(v.DrawnAsFormula, v.Diagnosis == Diagnosis::WrongFirstName
                                                    || v.Diagnosis == Diagnosis::WrongSecondName);
                    if (v.DrawnAsFormula) {
                        EXPECT_FALSE(v.Symbol.empty());
                        EXPECT_EQ(v.Lead.str() + v.Symbol.str(), v.Message.str());
                    }
                    // The caret of an analysed answer lies within it or just past it.
                    if (!v.Accepted && v.Diagnosis != Diagnosis::PhosphorusSpelling) {
                        EXPECT_GE(v.Caret, 1);
                        // An answer that trims to nothing has length 0, so its caret must be
                        // exactly 1.
                        EXPECT_LE(v.Caret, TrimmedLength(answer) + 1);
                    } else {
                        // No analysis places the caret here, so the previous caret comes back. It
                        // was set to 0, which lies outside the range an analysis gives. PH3 is the
                        // exercise that can lead to the phosphorus diagnosis, when a name lacks
                        // "phosph".
                        EXPECT_EQ(v.Caret, 0);
                    }
                }
            }
        }
    }
}

}  // namespace
