#include <optional>
#include <string>
#include <string_view>

#include "core/cp1252.h"
#include "evaluation/confusions.h"
#include "evaluation/evaluate.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

using enum Diagnosis;

struct Case {
    ExerciseKind Kind;
    Direction Dir;
    std::string_view Formula;
    std::string_view Typed;              // UTF-8
    std::optional<Diagnosis> Expected;   // nothing: accepted
    std::string_view Hint;               // UTF-8; empty: no hint
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Formula << " / " << c.Typed; }

constexpr auto Name = Direction::NameAsked;
constexpr auto Formula = Direction::FormulaAsked;

class ConfusionHints : public EvaluationTest, public ::testing::WithParamInterface<Case> {};

// Every case runs through the evaluation first, so the hint is checked
// against the diagnosis the learner actually sees.
TEST_P(ConfusionHints, NamesTheConfusionBehindTheDiagnosis)
{
    const Case& c = GetParam();
    Pose(c.Kind, c.Dir, c.Formula);
    const std::string typed = Cp(c.Typed);
    const Verdict v = EvaluateAnswer(s, typed);
    EXPECT_EQ(v.Diagnosis, c.Expected) << Cp1252ToUtf8(v.Message.view());
    EXPECT_EQ(v.Accepted, !c.Expected.has_value());

    const auto hint = ConfusionHint(s.Exercise, typed, v.Diagnosis);
    if (c.Hint.empty()) {
        EXPECT_FALSE(hint.has_value()) << Cp1252ToUtf8(hint->view());
    } else {
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(Cp1252ToUtf8(hint->view()), c.Hint);
        EXPECT_LE(hint->size(), 75u);
    }
}

// Talord on salts.
INSTANTIATE_TEST_SUITE_P(SaltTalord, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "(NH4)2S", "diammoniumsulfid", SpellingError,
         "I navne på salte med sammensatte ioner bruges ikke talord"},
    Case{Ionic, Name, "Ba(OH)2", "bariumdihydroxid", SpellingError,
         "I navne på salte med sammensatte ioner bruges ikke talord"},
    Case{Ionic, Name, "Na3PO4", "trinatriumphosphat", SpellingError,
         "I navne på salte med sammensatte ioner bruges ikke talord"},
    Case{Ionic, Name, "Na2S", "dinatriumsulfid", std::nullopt, ""},
    Case{Ionic, Name, "CaCl2", "calciumdichlorid", std::nullopt, ""},
    Case{Ionic, Name, "Na2S", "natriumdisulfid", SpellingError,
         "Tallet 2 ved Na i Na2S skal med i navnet som di"},
    Case{Ionic, Name, "Na2S", "dinatriumdisulfid", WrongFirstName,
         "Der er kun ét S i Na2S, så sulfid skal ikke have talord"},
    Case{Ionic, Name, "Al2O3", "aluminiumtrioxid", SpellingError,
         "Tallet 2 ved Al i Al2O3 skal med i navnet som di"},
    Case{Ionic, Name, "NaCl", "natriummonochlorid", SpellingError,
         "Her udelades mono: et atom uden tal i formlen får intet talord"},
    Case{Ionic, Name, "FeO", "jernmonoxid", BracketMissing,
         "Her angives ladningen med romertal, ikke med talord"},
    Case{Ionic, Name, "FeCl3", "jerntrichlorid", std::nullopt, ""},
    Case{Ionic, Name, "FeCl3", "jern(III)trichlorid", SpellingError,
         "Brug enten romertal eller talord, ikke begge dele"},
    Case{Ionic, Name, "NaH2PO4", "natriumdihydrogenphosphat", std::nullopt, ""}));

// Talord and order in molecular names.
INSTANTIATE_TEST_SUITE_P(MolecularNames, ConfusionHints, ::testing::Values(
    Case{Molecular, Name, "BrF", "monobromfluorid", SpellingError, "Mono bruges ikke om det første grundstof"},
    Case{Molecular, Name, "BrF", "brommonofluorid", SpellingError,
         "Her udelades mono: et atom uden tal i formlen får intet talord"},
    Case{Molecular, Name, "N2O5", "dinitrogenpentoxid", SpellingError,
         "Talordet skrives helt ud: pentaoxid, ikke pentoxid"},
    Case{Molecular, Name, "N2O5", "nitrogenpentaoxid", CountsMissing,
         "Tallet 2 ved N i N2O5 skal med i navnet som di"},
    Case{Molecular, Name, "N2O5", "dinitrogentetraoxid", WrongSecondPrefix,
         "Der er 5 O i N2O5, og talordet for 5 er penta"},
    Case{Molecular, Name, "NO", "nitrogendioxid", SpellingError,
         "Der er kun ét O i NO, så oxid skal ikke have talord"},
    Case{Molecular, Name, "ClF", "fluorchlorid", Unidentified,
         "Grundstofferne nævnes i samme rækkefølge som i formlen"},
    Case{Molecular, Name, "CO", "carbonmonooxid", SpellingError, "Programmet bruger navnet carbonmonoxid"},
    Case{Molecular, Name, "CO", "carbonmonoxid", std::nullopt, ""},
    Case{Molecular, Name, "N2O5", "dinitrogenpentaoxid", std::nullopt, ""},
    Case{Molecular, Name, "ClF", "fluorchloran", std::nullopt, ""}));

// Everyday Danish and English.
INSTANTIATE_TEST_SUITE_P(Language, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "KCl", "kaliumklorid", SpellingError, "I kemiske navne staves det chlorid, ikke klorid"},
    Case{Ionic, Name, "CaCO3", "calciumkarbonat", SpellingError,
         "I kemiske navne staves det carbonat, ikke karbonat"},
    Case{Ionic, Name, "CaCO3", "kalciumcarbonat", SpellingError,
         "I kemiske navne staves det calcium, ikke kalcium"},
    Case{Ionic, Name, "KNO3", "kaliumnitrat", std::nullopt, ""},
    Case{Molecular, Name, "CO2", "kuldioxid", WrongFirstName, "I kemiske navne bruges carbon, ikke kul"},
    Case{Ionic, Name, "NaCl", "sodium chloride", WrongFirstName,
         "Navnet skal være på dansk: sodium hedder natrium"},
    Case{Ionic, Name, "NaCl", "natriumchloride", SpellingError,
         "Navnet skal være på dansk: chloride hedder chlorid"},
    Case{Molecular, Name, "CO2", "carbon dioxide", SpaceInName,
         "Navnet skal være på dansk: oxide hedder oxid"}));

// -syre and -syrling.
INSTANTIATE_TEST_SUITE_P(Acids, ConfusionHints, ::testing::Values(
    Case{Molecular, Name, "HNO2", "salpetersyre", SomethingMissing,
         "Salpetersyre er HNO3; med et O mindre ender navnet på -syrling"},
    Case{Molecular, Name, "H2SO4", "svovlsyrling", SpellingError,
         "Svovlsyrling er H2SO3; med et O mere ender navnet på -syre"},
    Case{Molecular, Formula, "HNO2", "HNO3", Unidentified, "HNO3 er salpetersyre; -syrling har et O mindre"},
    Case{Molecular, Formula, "H2SO4", "H2SO3", Unidentified, "H2SO3 er svovlsyrling; -syre har et O mere"},
    Case{Molecular, Name, "HNO3", "salpetersyre", std::nullopt, ""}));

// A symbol's capital typed small.
INSTANTIATE_TEST_SUITE_P(LetterCase, ConfusionHints, ::testing::Values(
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3(Po4)2", SymbolLowerCase,
         "Po er grundstoffet polonium; O'et i PO4 skal være stort: det er oxygen"},
    Case{Molecular, Formula, "CO2", "Co2", SymbolLowerCase,
         "Co er grundstoffet cobalt; O'et i CO2 skal være stort: det er oxygen"},
    Case{Ionic, Formula, "KNO3", "KNo3", SymbolLowerCase,
         "No er grundstoffet nobelium; O'et i NO3 skal være stort: det er oxygen"},
    Case{Ionic, Formula, "KCl", "Kcl", SymbolLowerCase, "Cl i KCl skrives med stort C: det er grundstoffet chlor"},
    Case{Ionic, Formula, "NaCl", "Nacl", SymbolLowerCase, ""},
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3(PO4)2", std::nullopt, ""}));

// Nonsense and errors the diagnosis already names precisely.
INSTANTIATE_TEST_SUITE_P(NoHint, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "NaCl", "xyzzyxyzzy", Unidentified, ""},
    Case{Ionic, Name, "NaCl", "na", Nonsense, ""},
    Case{Ionic, Name, "FeCl3", "jern(iii)chlorid", NumeralLowerCase, ""},
    Case{Ionic, Name, "Na3PO4", "natriumfosfat", std::nullopt, ""},
    Case{Ionic, Name, "K3PO4", "kaliumfosfit", PhosphorusSpelling, ""},
    Case{Ionic, Formula, "NaCl", "nacl", SymbolLowerCase, ""},
    Case{Molecular, Formula, "CO2", "CO3", WrongSecondCount, ""}));

}  // namespace
