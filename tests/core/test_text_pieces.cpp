#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_pieces.h"

using namespace zentora;

namespace {

// The pieces written out: [formula charge], the rest as it stands.
std::string Marked(std::string_view text)
{
    std::string out;
    for (const TextPiece& p : FormulaPieces(text)) {
        if (!p.Formula) {
            out += p.Text;
            continue;
        }
        out += "[" + std::string(p.Text);
        if (!p.Charge.empty()) out += " " + std::string(p.Charge);
        out += "]";
    }
    return out;
}

TEST(FormulaPieces, MarksIonsWithTheirChargesAndFormulasWithCounts)
{
    const struct {
        const char* text;
        const char* marked;
    } cases[] = {
        // The charges of a hint, a charge of 1 drawn as its sign alone.
        {"Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4",
         "Ladningerne [Ni 2+] og [PO4 3-] går lige op med 3 Ni og 2 [PO4]"},
        {"Ladningerne Li 1+ og S 2- går lige op med 2 Li og 1 S", "Ladningerne [Li +] og [S 2-] går lige op med 2 Li og 1 S"},
        // A charge right after the formula, at a word's end.
        {"NH4+ er ammoniumionen; ammoniak har ét H mindre", "[NH4 +] er ammoniumionen; ammoniak har ét H mindre"},
        {"Ionen NH4+ hedder ammonium; ammoniak er molekylet NH3",
         "Ionen [NH4 +] hedder ammonium; ammoniak er molekylet [NH3]"},
        {"Romertallet er ladningen af Fe; med O 2- i Fe2O3 er den 3+: III",
         "Romertallet er ladningen af Fe; med [O 2-] i [Fe2O3] er den 3+: III"},
        {"(NH4)2SO4/NH4+", "[(NH4)2SO4]/[NH4 +]"},
        // Words, numerals and a lone charge stay text.
        {"III er ladningen 3+, ikke antallet af Fe", "III er ladningen 3+, ikke antallet af Fe"},
        {"I kemiske navne staves det carbonat", "I kemiske navne staves det carbonat"},
        {"Du skrev NaCl", "Du skrev NaCl"},
        // A sign that joins a word is no charge.
        {"CO2-udledning", "[CO2]-udledning"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Marked(c.text), c.marked) << c.text;
}

TEST(FormulaPieces, KeepEveryCharacterOfTheText)
{
    for (const char* text : {"Ladningerne Li 1+ og S 2- går lige op", "NH4+ og NH3", "Fe2O3 er jern(III)oxid"}) {
        std::string joined;
        for (const TextPiece& p : FormulaPieces(text)) joined += std::string(p.Text) + std::string(p.Written);
        EXPECT_EQ(joined, text);
    }
}

}  // namespace
