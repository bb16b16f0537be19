#pragma once
// A line of the program's own text with the formulas and ions in it marked,
// so that a front end draws them as formulas (subscripts, raised charges):
// "Ladningerne Ni 2+ og PO4 3- går lige op med 3 Ni og 2 PO4" is text, the
// ion Ni with the charge 2+, text, PO4 with 3-, text. An ion is a formula
// with its charge after a space ("Li 1+", drawn Li⁺) or right after it
// ("NH4+"); a formula alone is drawn only if it has a count (Fe2O3), so
// that a symbol used as a word ("2 Li og 1 S") stays text.

#include <string_view>
#include <vector>

namespace zentora {

struct TextPiece {
    std::string_view Text;     // the text, or the formula
    bool Formula = false;
    std::string_view Charge;   // an ion's charge as drawn: "+", "2-"; empty for no ion
    std::string_view Written;  // how the charge stands in the text: " 1+", "+"
};

std::vector<TextPiece> FormulaPieces(std::string_view text);

}  // namespace zentora
