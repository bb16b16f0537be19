#include "exercise/composer.h"

#include <string>

#include "core/text_primitives.h"

namespace zentora {

namespace {

int CountUpperLetters(std::string_view text)
{
    int n = 0;
    for (char c : text)
        if (InSet(UpperLetters, c)) ++n;
    return n;
}

std::string_view GreekPrefixFor(std::string_view count)
{
    const int value = CountValue(count);
    if (value < GreekPrefixes.FirstRow || value > GreekPrefixes.LastRow) return {};
    return GreekPrefixes[value];
}

// The name of a built ionic formula: prefixes for simple binary compounds
// whose cation has one charge or whose counts are not all 1.
void NameIonicExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    if (IsSimpleSymbol(e.FirstSymbol) && IsSimpleSymbol(e.SecondSymbol)) {
        if (CationHasOneCharge(e.CationIndex) || CountGreaterThanOne(e.FirstCount)
            || CountGreaterThanOne(e.SecondCount))
            ComposePrefixName(s);
    }
    e.ExerciseName = ComposedName(e);
    SetIonicNameParts(s);
}

void NameMolecularExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const MoleculeRecord& row = MoleculeTable[e.MoleculeIndex];
    e.ExerciseFormula = row.Formula;
    e.NameKind = row.NameKind;
    e.ExerciseName = row.Name;
    e.AnionSystematicName.clear();
    if (e.NameKind == 0 || e.NameKind == 1)
        ComposePrefixName(s);
    else if (e.NameKind == 2)
        e.SecondName = e.ExerciseName;
}

void ClearNameParts(ExerciseRecord& e)
{
    e.FirstPrefix.clear();
    e.FirstName.clear();
    e.SecondPrefix.clear();
    e.SecondName.clear();
}

}  // namespace

void ApplyReplacementPairs(int& cation, int& anion)
{
    for (int i = ReplacementPairs.FirstRow; i <= ReplacementPairs.LastRow; ++i) {
        const ReplacementPair& p = ReplacementPairs[i];
        if (p.FromCation == cation && p.FromAnion == anion) {
            cation = p.ToCation;
            anion = p.ToAnion;
        }
    }
}

void ChooseIonPair(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    int cation = e.CationIndex;
    int anion = e.AnionIndex;
    switch (s.StartSettings.LevelSetting) {
    case 1:
        do {
            cation = static_cast<int>(s.RandomBelow(8)) + 1;
        } while (cation == 6);
        anion = static_cast<int>(s.RandomBelow(12)) + 1;
        break;
    case 2:
        cation = static_cast<int>(s.RandomBelow(16)) + 1;
        anion = static_cast<int>(s.RandomBelow(cation <= 8 ? 24 : 12)) + 1;
        break;
    case 3:
        cation = static_cast<int>(s.RandomBelow(24)) + 1;
        anion = static_cast<int>(s.RandomBelow(static_cast<std::uint32_t>(33 - cation))) + 1;
        break;
    default:
        break;
    }

    ApplyReplacementPairs(cation, anion);
    e.CationIndex = static_cast<std::uint8_t>(cation);
    e.AnionIndex = static_cast<std::uint8_t>(anion);
}

void BuildIonicFormula(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const IonRecord& cation = CationTable[e.CationIndex];
    const AnionRecord& anion = AnionTable[e.AnionIndex];
    int c = cation.Charge;
    int a = anion.Charge;

    e.FirstSymbol = cation.Symbol;
    e.SecondSymbol = anion.Formula;
    e.NeedsParentheses = false;
    e.CationCharge = std::to_string(c);
    e.AnionCharge = std::to_string(a);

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

void SetIonicNameParts(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const IonRecord& cation = CationTable[e.CationIndex];
    const AnionRecord& anion = AnionTable[e.AnionIndex];
    e.FirstPrefix.clear();
    e.FirstName = cation.Name;
    e.SecondPrefix = CationNeedsRomanNumeral(e.CationIndex) ? RomanNumerals[cation.Charge] : std::string_view();
    e.SecondName = anion.Name;
    e.AnionSystematicName = anion.SystematicName;
}

bool IsSimpleSymbol(std::string_view symbol)
{
    symbol = symbol.substr(0, 5);
    for (std::size_t i = 1; i < symbol.size(); ++i)
        if (InSet(UpperLetters, symbol[i]) || InSet(DigitChars, symbol[i])) return false;
    return true;
}

void ComposeIonicExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const ShortString<20> previous = e.ExerciseFormula;
    e.NameKind = 0;
    do {
        ChooseIonPair(s);
        BuildIonicFormula(s);
    } while (e.ExerciseFormula == previous);
    NameIonicExercise(s);
}

void ChooseMolecule(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    do {
        switch (s.StartSettings.LevelSetting) {
        case 1: e.MoleculeIndex = static_cast<int>(s.RandomBelow(33)) + 1; break;
        case 2: e.MoleculeIndex = static_cast<int>(s.RandomBelow(66)) + 1; break;
        case 3: e.MoleculeIndex = static_cast<int>(s.RandomBelow(100)) + 1; break;
        default: break;
        }
    } while (MoleculeTable[e.MoleculeIndex].Formula == e.ExerciseFormula.view());
}

void ComposeMolecularExercise(SharedState& s)
{
    ChooseMolecule(s);
    NameMolecularExercise(s);
}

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

void ComposePrefixName(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const std::string f(e.ExerciseFormula.view());
    const int length = static_cast<int>(f.size());
    auto at = [&](int pos) { return f[static_cast<std::size_t>(pos - 1)]; };

    e.UsesPrefixes = false;
    e.SecondPrefix.clear();
    if (CountUpperLetters(f) > 2) return;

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

void DrawExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const auto& settings = s.StartSettings;
    if (settings.SubstanceTypeSetting == 3)
        e.CurrentKind = s.RandomBelow(3) == 2 ? ExerciseKind::Molecular : ExerciseKind::Ionic;
    else
        e.CurrentKind = static_cast<ExerciseKind>(settings.SubstanceTypeSetting);
    if (settings.TaskTypeSetting == 3)
        e.CurrentDirection = static_cast<Direction>(s.RandomBelow(2) + 1);
    else
        e.CurrentDirection = static_cast<Direction>(settings.TaskTypeSetting);

    ClearNameParts(e);
    if (e.CurrentKind == ExerciseKind::Ionic)
        ComposeIonicExercise(s);
    else
        ComposeMolecularExercise(s);
}

void PoseExercise(SharedState& s, const ExerciseRows& rows)
{
    ExerciseRecord& e = s.Exercise;
    e.CurrentKind = rows.Kind;
    e.CurrentDirection = rows.Direction;
    ClearNameParts(e);
    if (rows.Kind == ExerciseKind::Ionic) {
        e.CationIndex = static_cast<std::uint8_t>(rows.Cation);
        e.AnionIndex = static_cast<std::uint8_t>(rows.Anion);
        e.NameKind = 0;
        BuildIonicFormula(s);
        NameIonicExercise(s);
    } else {
        e.MoleculeIndex = rows.Molecule;
        NameMolecularExercise(s);
    }
}

ExerciseRows RowsOf(const ExerciseRecord& e)
{
    return {e.CurrentKind, e.CurrentDirection, e.CationIndex, e.AnionIndex, e.MoleculeIndex};
}

}  // namespace zentora
