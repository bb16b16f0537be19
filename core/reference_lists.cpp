#include "reference_lists.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "formula_drawing.h"
#include "tables.h"

namespace zentora {

namespace {

int ClampLevel(int level) { return std::clamp(level, 1, 3); }

void DrawAt(Canvas& canvas, int x, int y, std::string_view text, void (*draw)(char, Canvas&))
{
    canvas.MoveTo(x, y);
    for (char ch : text) draw(ch, canvas);
}

// Pairs of entries share a line: odd entries on the left, even on the right.
struct Place {
    bool left;
    int row;
};

Place TwelvePixelPlace(int k) { return {k % 2 == 1, k % 2 == 1 ? 12 * k : 12 * (k - 1)}; }

// A charge as the help writes it: the number raised before the sign, none
// for 1 (Ca2+, Al3+, Cl-, SO4 2- with the charge raised). The digit is smaller
// and lower than a sign alone, so that it clears the subscripts of the line
// above (20 pixels up in the negative ions); the minus comes down to the
// digit's middle, where the plus already is.
constexpr int ChargeDigitSize = 8;
constexpr int ChargeDigitRow = 5;
constexpr int ChargeSignSize = 11;
constexpr int ChargeMinusRow = 4;

void DrawRaised(char ch, int size, int row, Canvas& canvas)
{
    const Point pen = canvas.PenPos();
    canvas.SetFontSize(size);
    const std::string_view text(&ch, 1);
    const int width = canvas.TextWidth(text);
    canvas.TextOut(pen.x, pen.y + row, text);
    canvas.MoveTo(pen.x + width, pen.y);
}

// The minus of a charge is the en dash of code page 1252: the hyphen is half
// as wide as the plus beside it, and the help writes a real minus sign.
constexpr char ChargeMinus = '\x96';

void DrawCharge(int charge, char sign, Canvas& canvas)
{
    if (charge > 1) DrawRaised(static_cast<char>('0' + charge), ChargeDigitSize, ChargeDigitRow, canvas);
    if (charge < 1) return;
    if (sign == '-')
        DrawRaised(ChargeMinus, ChargeSignSize, ChargeMinusRow, canvas);
    else
        DrawSmallFormulaChar(sign, canvas);
}

// Every list is drawn from its last row up: a character cell paints its
// background, and a raised sign of the line below would otherwise cover the
// subscript above it (the 3 of NO3 under the minus of OH).

void DrawPositiveIons(Canvas& canvas, const std::vector<ReferenceEntry>& entries)
{
    for (int i = static_cast<int>(entries.size()); i >= 1; --i) {
        const ReferenceEntry& ion = entries[static_cast<std::size_t>(i - 1)];
        const Place p = TwelvePixelPlace(i);
        DrawAt(canvas, p.left ? 10 : 300, p.row, ion.Formula, DrawSmallFormulaChar);
        DrawCharge(ion.Charge, '+', canvas);
        DrawAt(canvas, p.left ? 150 : 430, p.row, ion.Name, DrawSmallFormulaChar);
    }
}

void DrawNegativeIons(Canvas& canvas, const std::vector<ReferenceEntry>& entries)
{
    for (int i = static_cast<int>(entries.size()); i >= 1; --i) {
        const ReferenceEntry& ion = entries[static_cast<std::size_t>(i - 1)];
        const bool left = i % 2 == 1;
        const int row = left ? 10 * i - 10 : 10 * i - 20;
        DrawAt(canvas, left ? 10 : 300, row, ion.Formula, DrawSmallFormulaChar);
        DrawCharge(-ion.Charge, '-', canvas);
        // Plain text, so that "triiodid(1-)" keeps its digit and sign on the line.
        DrawAt(canvas, left ? 90 : 370, row, ion.Name, DrawSmallTextChar);
    }
}

void DrawTrivialNames(Canvas& canvas, const std::vector<ReferenceEntry>& entries)
{
    for (int k = static_cast<int>(entries.size()); k >= 1; --k) {
        const ReferenceEntry& m = entries[static_cast<std::size_t>(k - 1)];
        const Place p = TwelvePixelPlace(k);
        DrawAt(canvas, p.left ? 10 : 300, p.row, m.Formula, DrawSmallFormulaChar);
        DrawAt(canvas, p.left ? 150 : 430, p.row, m.Name, DrawSmallFormulaChar);
    }
}

}  // namespace

int ReferenceHeightUnit(ReferenceList list, int level)
{
    level = ClampLevel(level);
    switch (list) {
    case ReferenceList::PositiveIons: return 100 * level;
    case ReferenceList::NegativeIons: return 120 * level;
    case ReferenceList::TrivialNames: {
        // Level 2 has four lines, as level 3 has: 80 would leave the subscripts
        // of the last one on the edge.
        static constexpr int Units[] = {40, 90, 120};
        return Units[level - 1];
    }
    }
    return 100 * level;
}

std::string_view ReferenceCaption(ReferenceList list)
{
    switch (list) {
    case ReferenceList::PositiveIons: return "Mulige positive ioner";
    case ReferenceList::NegativeIons: return "Mulige negative ioner";
    case ReferenceList::TrivialNames: return "Mulige stoffer med trivialnavn";
    }
    return "";
}

std::vector<ReferenceEntry> ReferenceEntries(ReferenceList list, int level)
{
    level = ClampLevel(level);
    std::vector<ReferenceEntry> entries;
    switch (list) {
    case ReferenceList::PositiveIons: {
        static constexpr int Rows[] = {8, 16, 25};
        for (int i = 1; i <= Rows[level - 1]; ++i) {
            const IonRecord& ion = CationTable[i];
            std::string name(ion.Name);
            if (ion.NeedsRomanNumeral == 1) name += RomanNumerals[ion.Charge];
            entries.push_back({std::string(ion.Symbol), ion.Charge, name + "ion"});
        }
        break;
    }
    case ReferenceList::NegativeIons: {
        static constexpr int Rows[] = {12, 24, 37};
        for (int i = 1; i <= Rows[level - 1]; ++i) {
            const AnionRecord& ion = AnionTable[i];
            entries.push_back({std::string(ion.Formula), -ion.Charge, std::string(ion.Name) + "ion"});
        }
        break;
    }
    case ReferenceList::TrivialNames: {
        // Only the substances with a name of their own, in table order.
        static constexpr int Rows[] = {33, 66, 100};
        for (int i = 1; i <= Rows[level - 1]; ++i)
            if (MoleculeTable[i].NameKind == NameKind::Own)
                entries.push_back({std::string(MoleculeTable[i].Formula), 0, std::string(MoleculeTable[i].Name)});
        break;
    }
    }
    return entries;
}

void DrawReferenceList(Canvas& canvas, ReferenceList list, int level)
{
    level = ClampLevel(level);
    const int h = ReferenceHeightUnit(list, level);

    canvas.SetFontName("Times New Roman");
    canvas.SetFontColor(colors::Black);
    canvas.SetBrushColor(colors::Silver);
    canvas.SetPenColor(colors::Silver);
    canvas.Rectangle(0, 0, ReferenceImageWidth, h + 30);
    canvas.SetPenColor(colors::Black);
    canvas.MoveTo(ReferenceDividerColumn, 0);
    canvas.LineTo(ReferenceDividerColumn, h + 28);

    switch (list) {
    case ReferenceList::PositiveIons: DrawPositiveIons(canvas, ReferenceEntries(list, level)); break;
    case ReferenceList::NegativeIons: DrawNegativeIons(canvas, ReferenceEntries(list, level)); break;
    case ReferenceList::TrivialNames: DrawTrivialNames(canvas, ReferenceEntries(list, level)); break;
    }
}

}  // namespace zentora
