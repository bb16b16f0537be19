// What the dialogs show in the message's place: the hint where the diagnosis
// is vague or contradicts it, the message everywhere else. The verdict
// keeps its message either way.

#include <string_view>

#include "evaluation/evaluate.h"
#include "evaluation/shown_message.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

struct Case {
    ExerciseKind Kind;
    Direction Dir;
    std::string_view Formula;
    std::string_view Typed;    // UTF-8
    std::string_view Message;  // UTF-8: the verdict's own
    std::string_view Shown;    // UTF-8: what the dialog shows as the message
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Formula << " / " << c.Typed; }

constexpr auto Name = Direction::NameAsked;
constexpr auto Formula = Direction::FormulaAsked;

class Shown : public EvaluationTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Shown, TheHintLeadsOnlyWhereTheDiagnosisIsVagueOrContradictsIt)
{
    const Case& c = GetParam();
    Pose(c.Kind, c.Dir, c.Formula);
    const Verdict v = Judge(Cp(c.Typed));
    ASSERT_FALSE(v.Accepted);
    EXPECT_EQ(Cp1252ToUtf8(v.Message.view()), c.Message);
    EXPECT_EQ(Cp1252ToUtf8(ShownMessage(v).view()), c.Shown);
    EXPECT_EQ(HintShownAsMessage(v), c.Shown != c.Message);
}

INSTANTIATE_TEST_SUITE_P(Vague, Shown, ::testing::Values(
    // The example a pupil saw: "Ikke identificeret fejl" above the spelling.
    Case{Ionic, Name, "CaCO3", "kalciumkarbonat", "Ikke identificeret fejl",
         "I kemiske navne staves det carbonat, ikke karbonat"},
    Case{Ionic, Name, "KBrO3", "kaliumbromit", "Jeg tror, at der er en stavefejl",
         "BrO3 hedder bromat; -it bruges om ionen med ét O mindre"},
    Case{Molecular, Name, "HNO2", "salpetersyre", "Jeg tror, at der mangler noget",
         "Salpetersyre er HNO3; med et O mindre ender navnet på -syrling"},
    Case{Ionic, Formula, "FeCl3", "Fe2Cl3", "Der er overflødige tegn i formlen",
         "Ladningerne Fe 3+ og Cl 1- går lige op med 1 Fe og 3 Cl"}));

INSTANTIATE_TEST_SUITE_P(Contradicted, Shown, ::testing::Values(
    Case{Ionic, Name, "Na2CO3", "soda", "Ingen pjat", "Soda er hverdagsnavnet for Na2CO3; skriv det kemiske navn"},
    // Brackets would not mend the ratio.
    Case{Ionic, Formula, "Ni3(PO4)2", "NiPO4", "Der skal bruges parenteser i denne formel",
         "Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4"}));

INSTANTIATE_TEST_SUITE_P(MessageStays, Shown, ::testing::Values(
    // A precise diagnosis keeps its place; the hint stays beneath it.
    Case{Molecular, Name, "CO2", "kuldioxid", "Galt navn for C", "Galt navn for C"},
    Case{Ionic, Name, "FeCl3", "jern(II)chlorid", "Galt romertal", "Galt romertal"},
    // The right brackets missing, the ratio right: the message is the lesson.
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3PO42", "Der skal bruges parenteser i denne formel",
         "Der skal bruges parenteser i denne formel"},
    // Another substance named: the formula is drawn on its own line.
    Case{Ionic, Formula, "FeCl3", "FeCl2", "Der er noget galt med valenserne", "Der er noget galt med valenserne"},
    // Nonsense without a hint stays nonsense.
    Case{Ionic, Name, "NaCl", "na", "Ingen pjat", "Ingen pjat"}));

TEST(ShownMessage, AnAcceptedAnswerShowsItsPraise)
{
    Verdict v;
    v.Accepted = true;
    v.Message = "Godt";
    v.Hint = AnswerHint{};
    v.Hint->Kind = HintKind::UsualName;
    EXPECT_FALSE(HintShownAsMessage(v));
    EXPECT_EQ(ShownMessage(v).view(), "Godt");
}

}  // namespace
