#pragma once
// The program's chemistry: ions, elements, molecules, numerals and the ion
// pairs that are never asked. Rows are numbered from 1 and their order matters.
// Texts are code page 1252 bytes.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "short_string.h"

namespace zentora {

// A fixed table whose rows are numbered First..First+Count-1.
template <class T, std::size_t Count, int First = 1>
struct NumberedTable {
    std::array<T, Count> rows;

    static constexpr int FirstRow = First;
    static constexpr int LastRow = First + static_cast<int>(Count) - 1;

    constexpr const T& operator[](int row) const
    {
        assert(row >= First && row <= LastRow);
        return rows[static_cast<std::size_t>(row - First)];
    }
    constexpr T& operator[](int row)
    {
        assert(row >= First && row <= LastRow);
        return rows[static_cast<std::size_t>(row - First)];
    }
};

struct IonRecord {
    std::string_view Symbol;  // at most 3
    std::uint8_t Charge;
    std::string_view Name;  // at most 9
    std::uint8_t NeedsRomanNumeral;
};

struct AnionRecord {
    std::string_view Formula;  // at most 5
    std::uint8_t Charge;
    std::string_view Name;            // at most 18
    std::string_view SystematicName;  // at most 30
};

// Which name of a molecule the program teaches.
enum class NameKind : std::uint8_t {
    Composed = 0,        // the composed prefix name, and only that
    ComposedOrOther = 1,  // the composed name; the other name is accepted too ("kaldes også")
    Own = 2,             // its own name (vand, ammoniak), which has no composed form
};

struct MoleculeRecord {
    std::string_view Formula;  // at most 7
    zentora::NameKind NameKind;
    std::string_view Name;  // at most 20
};

struct ReplacementPair {
    std::uint8_t FromCation, FromAnion, ToCation, ToAnion;
};

// Rows 1..25 are the cations; rows 26..36 are the elements (ElementTable rows 1..11).
constexpr int CationRowCount = 25;
constexpr int ElementTableFirstRow = 26;
extern const NumberedTable<IonRecord, 36> CationTable;
extern const NumberedTable<AnionRecord, 37> AnionTable;
extern const NumberedTable<MoleculeRecord, 100> MoleculeTable;
extern const NumberedTable<std::string_view, 4> RomanNumerals;
extern const NumberedTable<std::string_view, 9, 2> GreekPrefixes;
extern const NumberedTable<ReplacementPair, 59> ReplacementPairs;

inline const IonRecord& ElementTableRow(int row) { return CationTable[ElementTableFirstRow - 1 + row]; }

// A row outside the cation table neither needs a numeral nor has one charge.
inline bool CationNeedsRomanNumeral(int row)
{
    return row >= CationTable.FirstRow && row <= CationTable.LastRow && CationTable[row].NeedsRomanNumeral == 1;
}
inline bool CationHasOneCharge(int row)
{
    return row >= CationTable.FirstRow && row <= CationTable.LastRow && CationTable[row].NeedsRomanNumeral == 0;
}

// Every row of the 36 whose Symbol equals symbol copies its Name into target;
// the last match wins, and no match leaves target as it was.
template <std::size_t N>
void LookupNameBySymbol(std::string_view symbol, ShortString<N>& target)
{
    for (int row = CationTable.FirstRow; row <= CationTable.LastRow; ++row)
        if (CationTable[row].Symbol == symbol) target = CationTable[row].Name;
}

// The same scan over the Formula column of the anion table.
template <std::size_t N>
void LookupAnionNameByFormula(std::string_view formula, ShortString<N>& target)
{
    for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row)
        if (AnionTable[row].Formula == formula) target = AnionTable[row].Name;
}

}  // namespace zentora
