#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "core/cp1252.h"
#include "core/composition.h"
#include "evaluation/confusions.h"
#include "evaluation/evaluate.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

// Counts the allocations of this test program: the hint must not allocate.
// The replacements pair malloc with free; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long allocationCount = 0;
}
void* operator new(std::size_t size)
{
    ++allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    const Verdict v = Judge(typed);
    EXPECT_EQ(v.Diagnosis, c.Expected) << Cp1252ToUtf8(v.Message.view());
    EXPECT_EQ(v.Accepted, !c.Expected.has_value());

    const long before = allocationCount;
    const auto hint = ConfusionHint(s.Exercise, typed, v.Diagnosis);
    EXPECT_EQ(allocationCount, before) << "the hint allocated";
    if (c.Hint.empty()) {
        EXPECT_FALSE(hint.has_value()) << Cp1252ToUtf8(hint->Lead.view());
    } else {
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(Cp1252ToUtf8(hint->Lead.view()), c.Hint);
        EXPECT_LE(hint->Lead.size(), 75u);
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
    Case{Ionic, Name, "FeO", "jern(II)monoxid", SpellingError,
         "Her angives ladningen med romertal, ikke med talord"},
    Case{Ionic, Name, "FeCl3", "jerntrichlorid", std::nullopt, ""},
    Case{Ionic, Name, "FeCl3", "jern(III)trichlorid", SpellingError,
         "Brug enten romertal eller talord, ikke begge dele"},
    Case{Ionic, Name, "NaH2PO4", "natriumdihydrogenphosphat", std::nullopt, ""}));

// Talord and order in molecular names.
INSTANTIATE_TEST_SUITE_P(MolecularNames, ConfusionHints, ::testing::Values(
    Case{Molecular, Name, "BrF", "monobromfluorid", SpellingError, "Mono bruges ikke om det første grundstof"},
    Case{Molecular, Name, "BrF", "brommonofluorid", SpellingError,
         "Her udelades mono; kun carbonmonoxid og carbonmonosulfid beholder det"},
    Case{Molecular, Name, "N2O5", "dinitrogenpentoxid", SpellingError,
         "Talordet skrives helt ud: pentaoxid, ikke pentoxid"},
    Case{Molecular, Name, "N2O5", "nitrogenpentaoxid", CountsMissing,
         "Tallet 2 ved N i N2O5 skal med i navnet som di"},
    // A wrong talord that names a neighbouring molecule: that first, then the count.
    Case{Molecular, Name, "N2O5", "dinitrogentetraoxid", WrongSecondPrefix,
         "Dinitrogentetraoxid er N2O4; der er 5 O i N2O5, og talordet for 5 er penta"},
    Case{Molecular, Name, "NO", "nitrogendioxid", SpellingError,
         "Nitrogendioxid er NO2; der er kun ét O i NO, så oxid skal ikke have talord"},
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

// Everyday names, as a name or typed where the formula is asked.
INSTANTIATE_TEST_SUITE_P(EverydayNames, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "Na2CO3", "soda", Nonsense, "Soda er hverdagsnavnet for Na2CO3; skriv det kemiske navn"},
    Case{Ionic, Name, "NaOH", " Soda ", Nonsense,
         "Soda er hverdagsnavnet for Na2CO3, et andet stof; skriv det kemiske navn"},
    // Too long for both: the other substance is the part kept.
    Case{Ionic, Name, "Na2CO3", "kaustisk soda", Unidentified, "Kaustisk soda er hverdagsnavnet for NaOH, et andet stof"},
    Case{Ionic, Name, "Na3PO4", "bordsalt", PhosphorusSpelling,
         "Bordsalt er hverdagsnavnet for NaCl, et andet stof; skriv det kemiske navn"},
    Case{Molecular, Name, "CO", "kulilte", Unidentified, "Kulilte er hverdagsnavnet for CO; skriv det kemiske navn"},
    // The formula asked: the name, not the answer, for the same substance.
    Case{Ionic, Formula, "Na2CO3", "soda", WrongFirstSymbol, "Soda er hverdagsnavnet for natriumcarbonat; skriv formlen"},
    Case{Ionic, Formula, "NaCl", "Salmiak", WrongFirstSymbol,
         "Salmiak er hverdagsnavnet for NH4Cl, et andet stof; skriv formlen"},
    // Words that only begin like one are not it.
    Case{Ionic, Name, "Na2CO3", "sodavand", Unidentified, ""}));

// Both hints when both are true: the substance a wrong answer names, then why.
INSTANTIATE_TEST_SUITE_P(BothHints, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "KF", "natriumklorid", Unidentified, "Natriumchlorid er NaCl; det staves chlorid, ikke klorid"},
    Case{Molecular, Name, "CO", "kuldioxid", WrongFirstName,
         "Carbondioxid er CO2; i kemiske navne bruges carbon, ikke kul"},
    Case{Molecular, Name, "SO2", "svovltrioxid", WrongSecondPrefix,
         "Svovltrioxid er SO3; der er 2 O i SO2, og talordet for 2 er di"},
    Case{Molecular, Name, "CO2", "carbonoxid", CountsMissing,
         "Carbonoxid er CO; tallet 2 ved O i CO2 skal med i navnet som di"},
    Case{Molecular, Formula, "SO2", "SO3", WrongSecondCount, "SO3 er svovltrioxid; di i svovldioxid betyder 2 O"},
    Case{Molecular, Formula, "CO", "CO2", NoCountHere, "CO2 er carbondioxid; carbonoxid har kun ét O"}));

// An element's name for its ion, ammoniak for ammonium, an ion for a molecule.
INSTANTIATE_TEST_SUITE_P(Ions, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "NaCl", "natriumchlor", SomethingMissing, "Den negative ion af chlor hedder chlorid"},
    Case{Ionic, Name, "FeO", "jern(II)oxygen", WrongSecondName, "Den negative ion af oxygen hedder oxid"},
    Case{Molecular, Name, "SO2", "svovldioxygen", WrongSecondName,
         "Det sidste grundstof får endelsen -id: oxid, ikke oxygen"},
    Case{Ionic, Name, "KBrO3", "kaliumbromit", SpellingError, "BrO3 hedder bromat; -it bruges om ionen med ét O mindre"},
    Case{Ionic, Name, "NaClO", "natriumhypochlorat", SpellingError,
         "ClO hedder hypochlorit; -at bruges om ionen med ét O mere"},
    Case{Ionic, Name, "NH4Cl", "ammoniakchlorid", SpellingError, "Ionen NH4+ hedder ammonium; ammoniak er molekylet NH3"},
    Case{Molecular, Name, "NH3", "ammonium", SpellingError, "Ammonium er ionen NH4+; molekylet NH3 hedder ammoniak"},
    Case{Ionic, Formula, "NH4Cl", "NH3Cl", WrongFirstSymbol, "NH3 er ammoniak; ammoniumionen er NH4+"},
    Case{Molecular, Formula, "NH3", "NH4", Unidentified, "NH4+ er ammoniumionen; ammoniak har ét H mindre"},
    Case{Molecular, Name, "ClO2", "chlorit", SpellingError,
         "Chlorit er navnet på ionen ClO2; molekylet ClO2 får et navn med talord"},
    Case{Molecular, Name, "SO3", "sulfat", Unidentified,
         "Sulfat er navnet på ionen SO4; molekylet SO3 får et navn med talord"}));

// The ions' charges: a ratio that does not balance, a numeral read as a count.
INSTANTIATE_TEST_SUITE_P(Charges, ConfusionHints, ::testing::Values(
    Case{Ionic, Formula, "Ni3(PO4)2", "NiPO4", BracketsNeeded,
         "Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4"},
    Case{Ionic, Formula, "Ni3(PO4)2", "Ni3(PO4)3", ChargesUnbalanced,
         "Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4"},
    Case{Ionic, Formula, "Ba(ClO4)2", "BaClO4", BracketsNeeded,
         "Ladningerne Ba 2+ og ClO4 1- går lige op med 1 Ba og 2 ClO4"},
    Case{Ionic, Formula, "FeCl3", "Fe2Cl3", SurplusCharacters, "Ladningerne Fe 3+ og Cl 1- går lige op med 1 Fe og 3 Cl"},
    Case{Ionic, Formula, "NiCl2", "Ni2Cl", FormulaWronglyComposed,
         "(II) er ladningen 2+, ikke antallet af Ni; med Cl 1- giver det 1 Ni og 2 Cl"},
    Case{Ionic, Name, "CrO", "chrom(I)oxid", WrongNumeral, "Romertallet er ladningen af Cr; med O 2- i CrO er den 2+: (II)"},
    Case{Ionic, Formula, "NaCl", "Na1Cl1", SurplusCharacters,
         "Tallet 1 skrives ikke i en formel; et symbol uden tal betyder ét"},
    // The ratio is right: the brackets are what is missing.
    Case{Ionic, Formula, "Mg3(PO4)2", "Mg3PO42", BracketsNeeded, ""},
    Case{Ionic, Formula, "CaO", "Ca2O2", NotSimplestFormula, ""}));

// Nonsense and errors the diagnosis already names precisely.
INSTANTIATE_TEST_SUITE_P(NoHint, ConfusionHints, ::testing::Values(
    Case{Ionic, Name, "NaCl", "xyzzyxyzzy", Unidentified, ""},
    Case{Ionic, Name, "NaCl", "na", Nonsense, ""},
    // A scrap is nonsense even where phosphorus is asked; a spelt one is not.
    Case{Ionic, Name, "Na3PO4", "s", Nonsense, ""},
    Case{Molecular, Name, "PCl3", "x", Nonsense, ""},
    Case{Ionic, Name, "Na3PO4", "fosf", PhosphorusSpelling, ""},
    // A scrap that holds an everyday stem is still a scrap.
    Case{Ionic, Name, "NaCl", "klor", Nonsense, ""},
    Case{Molecular, Name, "CO", "oxid", Nonsense, "Oxid er navnet på ionen O; molekylet CO får et navn med talord"},
    Case{Ionic, Name, "FeCl3", "jern(iii)chlorid", NumeralLowerCase, ""},
    Case{Ionic, Name, "Na3PO4", "natriumfosfat", std::nullopt, ""},
    Case{Ionic, Name, "K3PO4", "kaliumfosfit", PhosphorusSpelling, ""},
    Case{Ionic, Formula, "NaCl", "nacl", SymbolLowerCase, ""},
    Case{Ionic, Name, "NaCl", "natrium(I)chlorid", NumeralNotUsed, ""},
    Case{Ionic, Name, "KCl", "kaliumbromid", WrongSecondName, ""},
    Case{Ionic, Name, "NaHCO3", "natriumcarbonat", HydrogenForgotten, ""},
    Case{Molecular, Formula, "CO2", "CO3", WrongSecondCount, ""}));

// Every everyday name the program knows, with the formula Danish reference
// works give it (see the help's table): each leads to that substance of the
// tables, and none is an answer the program accepts.
class EverydayNameTable : public EvaluationTest {};

TEST_F(EverydayNameTable, EachNameLeadsToItsSubstance)
{
    const struct {
        ExerciseKind Kind;
        std::string_view Name, Formula;  // UTF-8
    } names[] = {
        {Ionic, "bordsalt", "NaCl"},           {Ionic, "køkkensalt", "NaCl"},        {Ionic, "kogsalt", "NaCl"},
        {Ionic, "soda", "Na2CO3"},             {Ionic, "kaustisk soda", "NaOH"},     {Ionic, "ætsnatron", "NaOH"},
        {Ionic, "natron", "NaHCO3"},           {Ionic, "tvekulsurt natron", "NaHCO3"},
        {Ionic, "salpeter", "KNO3"},           {Ionic, "kalisalpeter", "KNO3"},      {Ionic, "kalk", "CaCO3"},
        {Ionic, "kalksten", "CaCO3"},          {Ionic, "kridt", "CaCO3"},            {Ionic, "brændt kalk", "CaO"},
        {Ionic, "læsket kalk", "Ca(OH)2"},     {Ionic, "salmiak", "NH4Cl"},          {Molecular, "kulilte", "CO"},
        {Molecular, "kulos", "CO"},            {Molecular, "kultveilte", "CO2"},     {Molecular, "svovlbrinte", "H2S"},
        {Molecular, "brintsulfid", "H2S"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(std::string(n.Name));
        Pose(n.Kind, Name, n.Formula);
        const Verdict v = Judge(Cp(n.Name));
        EXPECT_FALSE(v.Accepted);
        ASSERT_TRUE(v.Hint.has_value());
        EXPECT_EQ(v.Hint->Kind, HintKind::EverydayName);
        // The sentence begins with the name, capitalised (a to A, æ to Æ: 32 apart in code page 1252).
        std::string lead = v.Hint->Lead.str();
        if (!lead.empty()) lead[0] = static_cast<char>(lead[0] + 32);
        EXPECT_EQ(lead, Cp(std::string(n.Name) + " er hverdagsnavnet for " + std::string(n.Formula)
                           + "; skriv det kemiske navn"));
    }
}

// A right answer never gets a hint, whatever diagnosis a caller passes: the
// hints must not take an accepted name or formula for a confusion.
class RightAnswers : public EvaluationTest {};

TEST_F(RightAnswers, GetNoHintInAnyExercise)
{
    int checked = 0;
    for (const ExerciseKind kind : {Ionic, Molecular})
        for (const Direction direction : {Name, Formula})
            ForEachLevelThreeRows(kind, direction, [&](const ExerciseRows& rows) {
                PoseExerciseRecord(s.Exercise, rows);
                const ExerciseRecord& e = s.Exercise;
                ShortString<75> systematic(e.FirstName.view());
                systematic.append(e.SecondPrefix.view());
                systematic.append(e.AnionSystematicName.view());
                const ShortString<75> composed(ComposedName(e).view());
                for (const ShortString<75>& answer :
                     {ShortString<75>(e.ExerciseFormula.view()), composed, e.ExerciseName, systematic}) {
                    if (answer.empty() || !Judge(answer.view()).Accepted) continue;
                    ++checked;
                    for (const Diagnosis d : {Unidentified, SpellingError, SymbolLowerCase, WrongSecondName}) {
                        const auto hint = ConfusionHint(e, answer.view(), d);
                        EXPECT_FALSE(hint.has_value())
                            << e.ExerciseFormula.view() << " / " << Cp1252ToUtf8(answer.view()) << ": "
                            << Cp1252ToUtf8(hint->Lead.view());
                    }
                }
                return true;
            });
    EXPECT_GT(checked, 500);
}

}  // namespace
