#include <set>
#include <string>

#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

constexpr int Ionic = 1, Molecular = 2;
constexpr int NameAsked = 1, FormulaAsked = 2;

bool IsPraise(const std::string& text)
{
    for (std::string_view praise : messages::PraiseTexts)
        if (text == praise) return true;
    return false;
}

class Evaluate : public EvaluationTest {};

TEST_F(Evaluate, ARightFormulaIsPraisedWithoutLosingPoints)
{
    PoseIonic(FormulaAsked, "NaCl");
    EvaluateAnswer(s, view, " NaCl ");
    EXPECT_TRUE(s.ExerciseSettled);
    EXPECT_TRUE(IsPraise(view.LastText())) << view.LastText();
    EXPECT_EQ(view.shown.back().direction, 2);
    EXPECT_EQ(s.PossibleScore, 10);
}

TEST_F(Evaluate, AWrongFormulaHalvesThePoints)
{
    PoseIonic(FormulaAsked, "NaCl");
    EvaluateAnswer(s, view, "nacl");
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_EQ(view.LastText(), Cp("Et kemisk symbol skal begynde med stort bogstav"));
    EXPECT_EQ(s.CaretPosition, 1);
    EXPECT_EQ(s.PossibleScore, 5);
}

TEST_F(Evaluate, ThreeWrongAnswersHalveTenToFiveTwoOne)
{
    PoseIonic(NameAsked, "NaCl");
    for (int expected : {5, 2, 1}) {
        EvaluateAnswer(s, view, "kaliumchlorid");
        EXPECT_FALSE(s.ExerciseSettled);
        EXPECT_EQ(s.PossibleScore, expected);
    }
}

TEST_F(Evaluate, HalvingRoundsHalvesToEven)
{
    PoseIonic(FormulaAsked, "NaCl");
    const int cases[][2] = {{10, 5}, {5, 2}, {3, 2}, {7, 4}, {1, 0}, {0, 0}, {9, 4}, {11, 6}};
    for (const auto& c : cases) {
        s.PossibleScore = c[0];
        EvaluateAnswer(s, view, "KCl");
        EXPECT_EQ(s.PossibleScore, c[1]) << c[0];
    }
}

TEST_F(Evaluate, ANameIsFoldedBeforeItIsJudged)
{
    PoseIonic(NameAsked, "NaCl");
    EvaluateAnswer(s, view, "  Natriumchlorid ");
    EXPECT_TRUE(s.ExerciseSettled);
    EXPECT_TRUE(IsPraise(view.LastText())) << view.LastText();
    EXPECT_EQ(view.shown.back().direction, 1);
}

TEST_F(Evaluate, AnEarlierSymbolPictureIsHiddenFirst)
{
    PoseIonic(NameAsked, "NaCl");
    EvaluateAnswer(s, view, "kaliumchlorid");
    EXPECT_TRUE(view.pictureVisible);
    EXPECT_EQ(view.canvas.AllText(), "Galt navn for Na");

    EvaluateAnswer(s, view, "natrium chlorid");
    EXPECT_EQ(view.pictureHides, 1);
    EXPECT_FALSE(view.pictureVisible);
    EXPECT_EQ(view.LastText(), Cp("Der må ikke være mellemrum i navnet"));
}

struct Acceptance {
    int kind;
    const char* formula;
    const char* answer;    // UTF-8
    const char* reaction;  // UTF-8; nullptr: a praise text
};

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
     "Godt, det er et af de systematiske navne for phosphorsyresyre"},
    {Molecular, "H3PO4", "tetraoxophosphorsyre", "Godt, det er et af de systematiske navne for phosphorsyresyre"},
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
        s.CaretPosition = 77;
        EvaluateAnswer(s, view, Cp(c.answer));
        EXPECT_TRUE(s.ExerciseSettled);
        EXPECT_EQ(s.PossibleScore, 10);
        EXPECT_EQ(s.CaretPosition, 77);
        ASSERT_FALSE(view.shown.empty());
        if (c.reaction)
            EXPECT_EQ(view.LastText(), Cp(c.reaction));
        else
            EXPECT_TRUE(IsPraise(view.LastText())) << view.LastText();
    }
}

struct Rejection {
    int kind;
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

TEST_F(Evaluate, RejectsWhatOnlyLooksLikeAnAlternative)
{
    for (const Rejection& c : kRejections) {
        SCOPED_TRACE(std::string(c.formula) + " named '" + c.answer + "'");
        Pose(c.kind, NameAsked, c.formula);
        s.CaretPosition = 77;
        EvaluateAnswer(s, view, Cp(c.answer));
        EXPECT_FALSE(s.ExerciseSettled);
        EXPECT_EQ(view.LastText(), Cp(c.message));
        if (c.message == std::string_view("Phosphor skal staves med ph-er")) {
            EXPECT_EQ(s.CaretPosition, 77);  // no analysis ran
            EXPECT_EQ(s.PossibleScore, 5);
        }
    }
}

TEST_F(Evaluate, OnlyTheFirstSeventyFiveCharactersCount)
{
    PoseIonic(FormulaAsked, "NaCl");
    EvaluateAnswer(s, view, std::string(75, ' ') + "NaCl");
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_EQ(view.LastText(), Cp("Ingen pjat"));

    PoseIonic(NameAsked, "NaCl");
    EvaluateAnswer(s, view, std::string(71, ' ') + "natriumchlorid");
    EXPECT_FALSE(s.ExerciseSettled);
    EXPECT_EQ(view.LastText(), Cp("Ingen pjat"));  // 'natr' is shorter than 'natrium'
}

TEST_F(Evaluate, AnyInputGetsAVerdict)
{
    // Every byte alone, between letters, and at the full length, in both
    // directions and for substances of every name kind.
    const struct {
        int kind;
        const char* formula;
    } exercises[] = {{Ionic, "NaCl"}, {Ionic, "FeCl3"}, {Ionic, "Al2(SO4)3"}, {Molecular, "N2O4"},
                     {Molecular, "H2O"}, {Molecular, "HCl(aq)"}, {Molecular, "PH3"}};
    for (const auto& ex : exercises) {
        for (int direction : {NameAsked, FormulaAsked}) {
            Pose(ex.kind, direction, ex.formula);
            const std::string right(direction == NameAsked ? ComposedName(s.Exercise).view()
                                                             : s.Exercise.ExerciseFormula.view());
            for (int b = 0; b < 256; ++b) {
                const char c = static_cast<char>(b);
                for (const std::string& answer :
                     {std::string(1, c), right.substr(0, 3) + c + right.substr(3), std::string(80, c),
                      right + std::string(75, c)}) {
                    s.ExerciseSettled = false;
                    s.PossibleScore = 8;
                    view.Reset();
                    EvaluateAnswer(s, view, answer);
                    const std::string seen = view.Visible();
                    EXPECT_FALSE(seen.empty()) << ex.formula << " byte " << b;
                    EXPECT_LE(seen.size(), 75u);
                    EXPECT_EQ(s.PossibleScore, s.ExerciseSettled ? 8 : 4);
                    if (!s.ExerciseSettled && s.CaretPosition != 0) {
                        EXPECT_GE(s.CaretPosition, 1);
                        EXPECT_LE(s.CaretPosition, 76);
                    }
                }
            }
        }
    }
}

}  // namespace
