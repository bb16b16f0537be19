/*
 * Turns table rows into a complete exercise record: formula, symbols, counts, name and name parts.
 * PoseExerciseRecord is the way in. For an ionic pair it builds the formula from the charges and
 * then names it; for a molecule it copies formula and name from the table. Both paths may go
 * through ComposePrefixName, which reads the finished ExerciseFormula back symbol by symbol, so
 * the formula has to be in the record first. The steps pass their results on only through the
 * record.
 */
#include "core/composition.h"

#include <string>

#include "core/text_primitives.h"

namespace zentora {

namespace {

// Stands in for the number of element symbols, as each begins with a capital: "Cl" gives 1, "PO4"
// gives 2. An element that occurs twice counts twice.
int CountUpperLetters(std::string_view text)
{
    int n = 0;
    for (char c : text)
        if (InSet(UpperLetters, c)) ++n;
    return n;
}

// A count outside the rows of the prefix table gives an empty prefix instead of reading past the
// table.
std::string_view GreekPrefixFor(std::string_view count)
{
    const int value = CountValue(count);
    if (value < GreekPrefixes.FirstRow || value > GreekPrefixes.LastRow) return {};
    return GreekPrefixes[value];
}

}  // namespace

void ApplyReplacementPairs(int& cation, int& anion)
{
    for (int i = ReplacementPairs.FirstRow; i <= ReplacementPairs.LastRow; ++i) {
        const ReplacementPair& p = ReplacementPairs[i];
        // The search goes on after a hit, with the new pair. A later row can therefore replace the
        // pair again, which makes the order of the rows matter.
        if (p.FromCation == cation && p.FromAnion == anion) {
            cation = p.ToCation;
            anion = p.ToAnion;
        }
    }
}

// True for "Na" or "Cl", false for "OH" or "O2". The first character isn't tested, and an empty
// symbol passes.
bool IsSimpleSymbol(std::string_view symbol)
{
    symbol = symbol.substr(0, 5);
    for (std::size_t i = 1; i < symbol.size(); ++i)
        if (InSet(UpperLetters, symbol[i]) || InSet(DigitChars, symbol[i])) return false;
    return true;
}

// Takes one character, whatever it is, and one lower-case letter if it follows. In "Cl2" position
// 1 gives "Cl" and moves to 3. A position outside the formula gives an empty symbol and stays put.
ShortString<5> ReadSymbol(const ExerciseRecord& e, int& position)
{
    const std::string_view f = e.ExerciseFormula;
    ShortString<5> symbol;
    if (position < 1 || position > static_cast<int>(f.size())) return symbol;
    symbol.append(f[static_cast<std::size_t>(position - 1)]);
    ++position;
    if (position <= static_cast<int>(f.size()) && InSet(LowerLetters, f[static_cast<std::size_t>(position - 1)])) {
        symbol.append(f[static_cast<std::size_t>(position - 1)]);
        ++position;
    }
    return symbol;
}

void BuildIonicFormula(ExerciseRecord& e)
{
    const IonRecord& cation = CationTable[e.CationIndex];
    const AnionRecord& anion = AnionTable[e.AnionIndex];
    int c = cation.Charge;
    int a = anion.Charge;

    e.FirstSymbol = cation.Symbol;
    e.SecondSymbol = anion.Formula;
    e.NeedsParentheses = false;
    // The charges are stored before the reduction below, which overwrites c and a.
    e.CationCharge = std::to_string(c);
    e.AnionCharge = std::to_string(a);

    // Divides both charges by their common factors. The divisor stays the same after a hit, so a
    // repeated factor goes too: 4 and 4 become 2 and 2, then 1 and 1. The loop ends once the
    // divisor exceeds either number, and it relies on charges held as positive numbers.
    int i = 2;
    do {
        if (c % i == 0 && a % i == 0) {
            c /= i;
            a /= i;
        } else {
            ++i;
        }
    } while (!(c < i || i > a));

    std::string formula(e.FirstSymbol.view());
    // The charges cross over: the anion's reduced charge is the number of cations, and the
    // reverse. Charges 2 and 3 give three Mg and two PO4, hence Mg3(PO4)2. A count of 1 isn't
    // written.
    if (a > 1) {
        if (CountUpperLetters(e.FirstSymbol) > 1) {
            e.NeedsParentheses = true;
            formula = "(" + formula + ")";
        }
        formula += std::to_string(a);
    }
    if (c > 1) {
        if (CountUpperLetters(e.SecondSymbol) > 1) {
            e.NeedsParentheses = true;
            formula += "(" + e.SecondSymbol.str() + ")";
        } else {
            formula += e.SecondSymbol.view();
        }
        formula += std::to_string(c);
    } else {
        formula += e.SecondSymbol.view();
    }
    e.ExerciseFormula = formula;
    e.FirstCount = std::to_string(c);
    e.SecondCount = std::to_string(a);
}

void SetIonicNameParts(ExerciseRecord& e)
{
    const IonRecord& cation = CationTable[e.CationIndex];
    const AnionRecord& anion = AnionTable[e.AnionIndex];
    e.FirstPrefix.clear();
    e.FirstName = cation.Name;
    // The numeral is the cation's charge, taken from the table and not from the reduced count.
    // Other cations get an empty prefix, which also removes a Greek one left by ComposePrefixName.
    e.SecondPrefix = CationNeedsRomanNumeral(e.CationIndex) ? RomanNumerals[cation.Charge] : std::string_view();
    e.SecondName = anion.Name;
    e.AnionSystematicName = anion.SystematicName;
}

// Reads symbol, count, symbol, count: N2O5 gives N, "2", O, "5" and the prefixes for 2 and 5.
// FirstPrefix is left alone when no digit follows the first symbol, so the name parts must be
// cleared beforehand, as PoseExerciseRecord does.
void ComposePrefixName(ExerciseRecord& e)
{
    const std::string f(e.ExerciseFormula.view());
    const int length = static_cast<int>(f.size());
    auto at = [&](int pos) { return f[static_cast<std::size_t>(pos - 1)]; };

    e.UsesPrefixes = false;
    e.SecondPrefix.clear();
    if (CountUpperLetters(f) > 2) return;

    // Here O2 is one unit named peroxid, with the count 1. The general reading below would take it
    // as two separate O.
    if (f == "H2O2") {
        e.FirstPrefix = "di";
        e.FirstName = "hydrogen";
        e.SecondName = "peroxid";
        e.FirstSymbol = "H";
        e.SecondSymbol = "O2";
        e.FirstCount = "2";
        e.SecondCount = "1";
        return;
    }

    int pos = 1;
    e.FirstSymbol = ReadSymbol(e, pos);
    LookupNameBySymbol(e.FirstSymbol, e.FirstName);

    if (pos <= length && InSet(DigitChars, at(pos))) {
        std::string count(1, at(pos));
        ++pos;
        e.UsesPrefixes = true;
        if (pos <= length && InSet(DigitChars, at(pos))) {
            count += at(pos);
            ++pos;
        }
        e.FirstPrefix = GreekPrefixFor(count);
        e.FirstCount = count;
    } else {
        e.FirstCount = "1";
    }

    e.SecondSymbol = ReadSymbol(e, pos);
    LookupAnionNameByFormula(e.SecondSymbol, e.SecondName);

    if (pos > length) {
        e.SecondCount = "1";
    } else {
        const std::string count = f.substr(static_cast<std::size_t>(pos - 1), 2);
        e.SecondPrefix = GreekPrefixFor(count);
        e.SecondCount = count;
        e.UsesPrefixes = true;
    }
}

// The name of a built ionic formula: prefixes for simple binary compounds
// whose cation has one charge or whose counts are not all 1.
void NameIonicExercise(ExerciseRecord& e)
{
    if (IsSimpleSymbol(e.FirstSymbol) && IsSimpleSymbol(e.SecondSymbol)) {
        if (CationHasOneCharge(e.CationIndex) || CountGreaterThanOne(e.FirstCount)
            || CountGreaterThanOne(e.SecondCount))
            ComposePrefixName(e);
    }
    // ComposedName gets the record while the parts from ComposePrefixName still stand; the next
    // call then replaces them with the ionic ones.
    e.ExerciseName = ComposedName(e);
    SetIonicNameParts(e);
}

void NameMolecularExercise(ExerciseRecord& e)
{
    const MoleculeRecord& row = MoleculeTable[e.MoleculeIndex];
    e.ExerciseFormula = row.Formula;
    e.NameKind = row.NameKind;
    e.ExerciseName = row.Name;
    // A record used for an ionic exercise before would otherwise keep that anion's systematic
    // name.
    e.AnionSystematicName.clear();
    if (e.NameKind == NameKind::Composed || e.NameKind == NameKind::ComposedOrOther)
        ComposePrefixName(e);
    else if (e.NameKind == NameKind::Own)
        e.SecondName = e.ExerciseName;
}

void ClearNameParts(ExerciseRecord& e)
{
    e.FirstPrefix.clear();
    e.FirstName.clear();
    e.SecondPrefix.clear();
    e.SecondName.clear();
}

void PoseExerciseRecord(ExerciseRecord& e, const ExerciseRows& rows)
{
    e.CurrentKind = rows.Kind;
    e.CurrentDirection = rows.Direction;
    // Records are reused, and the naming steps don't write each part in each case, so old parts
    // would show up in the new name.
    ClearNameParts(e);
    if (rows.Kind == ExerciseKind::Ionic) {
        e.CationIndex = static_cast<std::uint8_t>(rows.Cation);
        e.AnionIndex = static_cast<std::uint8_t>(rows.Anion);
        e.NameKind = NameKind::Composed;
        BuildIonicFormula(e);
        NameIonicExercise(e);
    } else {
        e.MoleculeIndex = rows.Molecule;
        NameMolecularExercise(e);
    }
}

ExerciseRecord ComposedExercise(const ExerciseRows& rows)
{
    ExerciseRecord e;
    PoseExerciseRecord(e, rows);
    return e;
}

}  // namespace zentora
