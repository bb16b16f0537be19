#include <set>
#include <string>

#include "evaluation/messages.h"
#include "evaluation/verdicts.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

class VerdictTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitialiseSharedState(s, 7, "/tmp");
        ExerciseRecord& e = s.Exercise;
        e.CurrentDirection = 1;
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
    SharedState s;
    RecordingFeedback view;
};

TEST_F(VerdictTest, FeedbackGoesToTheLabelOfTheCurrentDirectionCutTo75)
{
    const std::string longMessage(80, 'x');
    for (int direction : {1, 2}) {
        s.Exercise.CurrentDirection = static_cast<std::uint8_t>(direction);
        view.Reset();
        ShowFeedback(s, view, longMessage);
        ASSERT_EQ(view.shown.size(), 1u);
        EXPECT_EQ(view.shown[0].direction, direction);
        EXPECT_EQ(view.shown[0].text, std::string(75, 'x'));
    }
}

TEST_F(VerdictTest, AcceptingSettlesAndShows)
{
    s.ExerciseSettled = false;
    AcceptAnswer(s, view, "OK");
    EXPECT_TRUE(s.ExerciseSettled);
    EXPECT_EQ(view.LastText(), "OK");
}

TEST_F(VerdictTest, MessagePictureIsClearedAndThePenPutAtItsCorner)
{
    view.canvas.MoveTo(33, 12);
    view.canvas.SetBrushColor(colors::Silver);
    PrepareMessagePicture(view);
    EXPECT_TRUE(view.pictureVisible);
    ASSERT_EQ(view.canvas.rects.size(), 1u);
    const auto& r = view.canvas.rects[0];
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.x2, view.bounds.right);
    EXPECT_EQ(r.y2, view.bounds.bottom);
    EXPECT_EQ(r.brush, colors::Silver);  // the canvas's own brush
    EXPECT_EQ(view.canvas.PenPos(), (Point{0, 0}));
}

struct MessageCase {
    int code;
    const char* message;  // UTF-8, as the user reads it with the fixture's exercise
};

const MessageCase kMessages[] = {
    {0, "Ikke identificeret fejl"},
    {1, "Ingen pjat"},
    {2, "Et kemisk symbol skal begynde med stort bogstav"},
    {3, "Er der 2 bogstaver i et grundstofs symbol skal det andet være lille"},
    {4, "Galt symbol for natrium"},
    {5, "Galt symbol for chlorid"},
    {6, "Tegnet $ må ikke forekomme i en formel"},
    {7, "Parentesen er anbragt galt"},
    {8, "Der skal ikke bruges parenteser i denne formel"},
    {9, "Der er noget galt med valenserne"},
    {10, "Dette er ikke den simplest mulige formel, valenserne har en fællesnævner."},
    {11, "Du skriver et galt tal for di"},
    {12, "Du skriver et galt tal for tetra"},
    {13, "Der er overflødige tegn i formlen"},
    {14, "Formlen er galt sat sammen"},
    {15, "Du bruger et galt navn for 2"},
    {16, "Du glemmer at antallet af atomer skal angives"},
    {17, "Jeg tror, at der er en stavefejl"},
    {18, "Phosphor skal staves med ph-er"},
    {19, "Galt navn for NH4"},
    {20, "Du bruger et galt navn for 4"},
    {21, "Galt navn for SO4"},
    {22, "Du har fået for meget med"},
    {23, "Du glemmer tal for di"},
    {24, "Du glemmer tal for tetra"},
    {25, "Her skal du bruge parenteser og romertal"},
    {26, "Der må ikke være mellemrum i en formel"},
    {27, "Der skal bruges parenteser i denne formel"},
    {28, "Dette stof skal have trivialnavn"},
    {29, "Jeg tror, at der mangler noget"},
    {30, "Husk parentes"},
    {31, "Romertal skrives med store bogstaver"},
    {32, "Du skal bruge romertal, ikke arabiske tal"},
    {33, "Galt romertal"},
    {34, "Bemærk at der er hydrogen i formlen!"},
    {35, "Husk slutparentes"},
    {36, "Tegnet $ skal ikke bruges"},
    {37, "Der må ikke være mellemrum i navnet"},
    {38, "Man bruger ikke parenteser og romertal ved ammonium"},
    {39, "Her menes stoffet i gasfase"},
    {40, "Saltsyre er en vandig opløsning af hydrogenchlorid"},
    {41, "Her skal der ikke være noget tal"},
};

TEST_F(VerdictTest, EveryCodeShowsItsMessage)
{
    const std::string answer = "Na$Cl";
    for (const MessageCase& m : kMessages) {
        view.Reset();
        view.pictureVisible = false;
        s.ExerciseSettled = false;
        ShowDiagnosis(s, view, static_cast<DiagnosisCode>(m.code), answer, 3);
        EXPECT_FALSE(s.ExerciseSettled) << m.code;
        if (m.code == 19 || m.code == 21) {
            EXPECT_TRUE(view.shown.empty()) << m.code;
            EXPECT_TRUE(view.pictureVisible) << m.code;
            EXPECT_EQ(view.canvas.AllText(), Cp(m.message)) << m.code;
        } else {
            ASSERT_EQ(view.shown.size(), 1u) << m.code;
            EXPECT_EQ(view.shown[0].text, Cp(m.message)) << m.code;
            EXPECT_EQ(view.pictureShows, 0) << m.code;
        }
    }
}

TEST_F(VerdictTest, CodeNineteenDrawsTheSymbolWithItsDigitAsSubscript)
{
    ShowDiagnosis(s, view, 19, "kaliumsulfat", 1);
    EXPECT_EQ(view.pictureShows, 1);
    const auto& texts = view.canvas.texts;
    ASSERT_EQ(texts.size(), std::string("Galt navn for NH4").size());
    // Letters small and on the text row; the digit smaller and lower.
    const auto& letter = texts[texts.size() - 2];
    const auto& digit = texts.back();
    EXPECT_EQ(letter.text, "H");
    EXPECT_EQ(digit.text, "4");
    EXPECT_LT(digit.size, letter.size);
    EXPECT_GT(digit.y, letter.y);
    EXPECT_GT(digit.x, letter.x);
    // Drawing started at the picture's corner.
    EXPECT_EQ(texts.front().x, 0);
}

TEST_F(VerdictTest, CodeSixNamesTheCharacterAtTheCaret)
{
    s.Exercise.CurrentDirection = 2;
    ShowDiagnosis(s, view, 6, "Na$Cl", 3);
    EXPECT_EQ(view.shown.back().direction, 2);
    EXPECT_EQ(view.LastText(), Cp("Tegnet $ må ikke forekomme i en formel"));
}

TEST_F(VerdictTest, EveryPraiseTextIsDrawn)
{
    const std::set<std::string> expected = {
        Cp("Ja, det er rigtigt"), Cp("Nemlig!"), Cp("Ja, det er det rette svar"), Cp("OK"), Cp("Godt"),
        Cp("Fint"), Cp("Ja, så er den klaret"), Cp("Den er god nok"), Cp("Godt gået"),
        Cp("Ikke så ringe endda"), Cp("Færdigt arbejde"),
    };
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        s.ExerciseSettled = false;
        PraiseAnswer(s, view);
        EXPECT_TRUE(s.ExerciseSettled);
        seen.insert(view.LastText());
    }
    EXPECT_EQ(seen, expected);
}

TEST(Messages, ReactionsAreStoredInCodePage1252)
{
    EXPECT_EQ(messages::PhosphorusSpellingAccepted, Cp("OK, men phosphorforbindelser bør staves med ph-er"));
    EXPECT_EQ(messages::AlsoCalled, Cp("Ja, det kan den også hedde"));
    EXPECT_EQ(messages::NameAlsoUsable, Cp("Ja, det navn kan også bruges"));
    EXPECT_EQ(messages::SystematicAnionName, Cp("Flot, du bruger systematisk navn for anionen"));
}

}  // namespace
