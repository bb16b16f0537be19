// Typical wrong answers through the evaluation, and the category each falls
// in: the diagnosis decides, unless the hint names a sharper confusion.

#include <string_view>

#include "evaluation/error_categories.h"
#include "evaluation/evaluate.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

// One wrong answer with the exercise it is given to. Dir decides whether Typed is read as a name
// or as a formula, and Formula identifies the substance in both directions.
struct Case {
    ExerciseKind Kind;
    Direction Dir;
    std::string_view Formula;
    std::string_view Typed;  // UTF-8
    ErrorCategory Expected;
};

// GoogleTest finds this overload through the namespace of Case, so it must stay beside the struct.
// A failing row is then shown as "FeCl3 / jernchlorid" instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.Formula << " / " << c.Typed; }

constexpr auto Name = Direction::NameAsked;
constexpr auto Formula = Direction::FormulaAsked;
using enum ErrorCategory;

class Categories : public EvaluationTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Categories, FollowTheDiagnosisUnlessTheHintIsSharper)
{
    const Case& c = GetParam();
    Pose(c.Kind, c.Dir, c.Formula);
    const Verdict v = Judge(Cp(c.Typed));
    // An accepted answer carries no diagnosis to sort by, so a row that turns out to be right
    // stops here.
    ASSERT_FALSE(v.Accepted);
    // CategoryOf gets the whole verdict, since the diagnosis alone doesn't settle it: "CaCl" for
    // CaCl2 counts as CountsAndBrackets, but "Ni2Cl" for NiCl2 as RomanNumerals.
    EXPECT_EQ(CategoryOf(v), c.Expected) << Cp1252ToUtf8(v.Message.view());
    EXPECT_FALSE(CategoryLabel(c.Expected).empty());
}

// Without a name generator GoogleTest numbers the cases from 0 by position, so a row inserted in
// the middle shifts the test names of those after it.
INSTANTIATE_TEST_SUITE_P(Typical, Categories, ::testing::Values(
    Case{Ionic, Name, "FeCl3", "jernchlorid", RomanNumerals},
    Case{Ionic, Name, "FeCl3", "jern(iii)chlorid", RomanNumerals},
    // "Husk parentes" and "Husk slutparentes" are said at the numeral.
    Case{Ionic, Name, "FeCl3", "jernIIIchlorid", RomanNumerals},
    Case{Ionic, Name, "FeCl3", "jern(IIIchlorid", RomanNumerals},
    Case{Ionic, Formula, "NiCl2", "Ni2Cl", RomanNumerals},
    Case{Ionic, Name, "CrO", "chrom(I)oxid", RomanNumerals},
    Case{Ionic, Name, "Na2CO3", "soda", Names},
    Case{Ionic, Name, "NaCl", "natriumchlor", Names},
    Case{Ionic, Name, "NH4Cl", "ammoniakchlorid", Names},
    Case{Molecular, Name, "ClO2", "chlorit", Names},
    Case{Ionic, Formula, "Ni3(PO4)2", "NiPO4", CountsAndBrackets},
    Case{Ionic, Formula, "NaCl", "Na1Cl1", CountsAndBrackets},
    Case{Ionic, Name, "CuSO4", "kobber(II)sulfit", Names},
    Case{Ionic, Name, "NaCl", "kaliumchlorid", Names},
    Case{Ionic, Name, "(NH4)2S", "diammoniumsulfid", Prefixes},
    Case{Molecular, Name, "N2O5", "nitrogenpentoxid", Prefixes},
    Case{Molecular, Name, "ClF", "fluorchlorid", Names},
    Case{Ionic, Name, "NaCl", "natriumklorid", Spelling},
    Case{Ionic, Name, "NaCl", "sodium chloride", Spelling},
    Case{Ionic, Name, "NaCl", "natrium chlorid", Spelling},
    Case{Ionic, Formula, "FeCl3", "fecl3", CapitalLetters},
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3(Po4)2", CapitalLetters},
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3PO42", CountsAndBrackets},
    Case{Ionic, Formula, "FeCl3", "FeCl2", CountsAndBrackets},
    Case{Ionic, Formula, "CaCl2", "CaCl", CountsAndBrackets},
    Case{Ionic, Formula, "NaCl", "NaCl!", Other}));

}  // namespace
