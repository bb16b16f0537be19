/*
 * Lists wrong or unusual answers beside the exercise each one belongs to, and sets up that
 * exercise in a composing state. PoseTypicalError turns a row's formula into table rows, puts the
 * row's own direction over them and has the record built from the result. It doesn't read Typed,
 * so giving the answer is left to the caller. Rows are independent of each other and can be posed
 * in any order.
 */
#pragma once
// Typical learner errors, posed as real exercises: what the benchmark of the
// hint measures and what the table of messages and hints lists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/exercise_record.h"
#include "evaluation/recogniser.h"
#include "exercise/composer.h"
#include "tests/support/composing.h"

namespace zentora::bench {

using zentora::testing::Composing;

// The views own nothing. The rows below point at string literals, which live as long as the
// program; a row built from a temporary string would dangle.
struct TypicalError {
    Direction Asked;
    std::string_view Formula;  // the exercise, by its formula
    // The rest of the program works on code page 1252 bytes, so text outside ASCII has to go
    // through Utf8ToCp1252 before it is compared.
    std::string_view Typed;    // UTF-8
};

inline constexpr Direction NameAsked = Direction::NameAsked, FormulaAsked = Direction::FormulaAsked;

// Neither the formula nor the typed text is a key: "soda" stands under both Na2CO3 and NaOH, and
// again where the formula of Na2CO3 is asked. The vector is filled during static initialisation,
// so the initialiser of a global in another source file must not read it.
inline const std::vector<TypicalError> TypicalErrors = {
    // Salts, the name asked.
    {NameAsked, "FeCl3", "jern(II)chlorid"},
    {NameAsked, "FeCl3", "jernchlorid"},
    {NameAsked, "FeCl3", "jern(3)chlorid"},
    {NameAsked, "FeCl3", "jern(iii)chlorid"},
    {NameAsked, "FeO", "jernoxid"},
    {NameAsked, "CuSO4", "kobber(II)sulfit"},
    {NameAsked, "CuSO4", "kobbersulfat"},
    {NameAsked, "NaCl", "natriumklorid"},
    {NameAsked, "NaCl", "sodium chloride"},
    {NameAsked, "NaCl", "natrium chlorid"},
    {NameAsked, "NaCl", "kaliumchlorid"},
    {NameAsked, "CaCl2", "calciumchloride"},
    {NameAsked, "CaCO3", "kalciumkarbonat"},
    {NameAsked, "(NH4)2S", "diammoniumsulfid"},
    {NameAsked, "Ba(OH)2", "bariumdihydroxid"},
    {NameAsked, "Na3PO4", "trinatriumphosphat"},
    {NameAsked, "Na3PO4", "natriumfosfat"},
    {NameAsked, "NaHSO4", "natriumsulfat"},
    {NameAsked, "Na2SO4", "natriumsulfid"},
    {NameAsked, "KNO3", "kaliumnitrit"},
    {NameAsked, "MgO", "magnesiumoxyd"},
    {NameAsked, "NaCl", "bordsalt"},
    {NameAsked, "Na2CO3", "soda"},
    {NameAsked, "NaOH", "soda"},
    {NameAsked, "NaOH", "kaustisk soda"},
    {NameAsked, "KNO3", "salpeter"},
    {NameAsked, "CaCO3", "kridt"},
    {NameAsked, "KF", "natriumklorid"},
    {NameAsked, "NaCl", "natriumchlor"},
    {NameAsked, "CaO", "calciumoxygen"},
    {NameAsked, "NH4Cl", "ammoniakchlorid"},
    {NameAsked, "KBrO3", "kaliumbromit"},
    {NameAsked, "CrO", "chrom(I)oxid"},
    {NameAsked, "NiCl2", "nikkel(I)chlorid"},
    {NameAsked, "Na3PO4", "s"},
    // Molecules, the name asked.
    {NameAsked, "ClF", "fluorchlorid"},
    {NameAsked, "BrF", "brommonofluorid"},
    {NameAsked, "N2O5", "dinitrogenpentoxid"},
    {NameAsked, "N2O5", "nitrogenpentaoxid"},
    {NameAsked, "CO2", "carbonoxid"},
    {NameAsked, "CO2", "kuldioxid"},
    {NameAsked, "CCl4", "carbontetraklorid"},
    {NameAsked, "PCl5", "fosforpentachlorid"},
    {NameAsked, "NH3", "nitrogentrihydrid"},
    {NameAsked, "NH3", "ammonium"},
    {NameAsked, "SO2", "svovltrioxid"},
    {NameAsked, "NO", "nitrogendioxid"},
    {NameAsked, "SO2", "svovldioxygen"},
    {NameAsked, "ClO2", "chlorit"},
    {NameAsked, "SO3", "sulfat"},
    {NameAsked, "CO", "kuldioxid"},
    {NameAsked, "CO", "kulilte"},
    {NameAsked, "H2O", "dihydrogenmonoxid"},
    {NameAsked, "HNO2", "salpetersyre"},
    {NameAsked, "H2SO3", "svovlsyre"},
    {NameAsked, "HCl(aq)", "hydrogenchlorid"},
    // Formulas.
    {FormulaAsked, "Mg3(PO4)2", "Mg3(Po4)2"},
    {FormulaAsked, "Mg3(PO4)2", "Mg3PO42"},
    {FormulaAsked, "Mg3(PO4)2", "Mg3(PO4)"},
    {FormulaAsked, "Al2(SO4)3", "Al2SO43"},
    {FormulaAsked, "FeCl3", "FeCl2"},
    {FormulaAsked, "FeCl3", "Fe2Cl3"},
    {FormulaAsked, "FeCl3", "fecl3"},
    {FormulaAsked, "FeCl3", "FeCL3"},
    {FormulaAsked, "CaCl2", "CaCl"},
    {FormulaAsked, "CaO", "Ca2O2"},
    {FormulaAsked, "NaOH", "Na(OH)"},
    {FormulaAsked, "CuSO4", "CuSO3"},
    {FormulaAsked, "CO2", "Co2"},
    {FormulaAsked, "HNO3", "HNO2"},
    {FormulaAsked, "H2SO4", "H2SO3"},
    {FormulaAsked, "HCl(aq)", "HCl"},
    {FormulaAsked, "NH3", "NH3(aq)"},
    {FormulaAsked, "Ni3(PO4)2", "NiPO4"},
    {FormulaAsked, "Ni3(PO4)2", "Ni(PO4)"},
    {FormulaAsked, "Ba(ClO4)2", "BaClO4"},
    {FormulaAsked, "NiCl2", "Ni2Cl"},
    {FormulaAsked, "NaCl", "Na1Cl1"},
    {FormulaAsked, "NH4Cl", "NH3Cl"},
    {FormulaAsked, "NH3", "NH4"},
    {FormulaAsked, "SO2", "SO3"},
    {FormulaAsked, "Na2CO3", "soda"},
    {FormulaAsked, "H2O", "H2O2"},
};

// Poses the error's exercise; false when no substance of the tables has the formula.
inline bool PoseTypicalError(Composing& s, const TypicalError& e)
{
    auto rows = RecogniseFormula(e.Formula);
    // Leaves before anything is written, so on false the composing state is still as the caller
    // passed it.
    if (!rows) return false;
    // Has to come before the posing, which copies the direction into the record as
    // CurrentDirection. A formula alone can't tell which way the exercise is asked: FeCl3 occurs
    // in both directions above.
    rows->Direction = e.Asked;
    PoseExerciseRecord(s.Exercise, *rows);
    // The same possible score for each row, whatever the state held before, keeps the results
    // comparable.
    s.PossibleScore = 10;
    return true;
}

}  // namespace zentora::bench
