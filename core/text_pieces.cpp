#include "core/text_pieces.h"

namespace zentora {

namespace {

bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Sign(char c) { return c == '+' || c == '-'; }
bool FormulaChar(char c) { return Upper(c) || Lower(c) || Digit(c) || c == '(' || c == ')'; }

// Symbols (a capital and at most one small letter), counts and brackets:
// "PO4", "(NH4)2", not "Ladningerne" nor "III" read as a word.
bool IsFormula(std::string_view word)
{
    if (word.empty() || !(Upper(word[0]) || word[0] == '(')) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) && (i == 0 || !Upper(word[i - 1]))) return false;
    return true;
}

bool HasCount(std::string_view word)
{
    for (char c : word)
        if (Digit(c)) return true;
    return false;
}

}  // namespace

std::vector<TextPiece> FormulaPieces(std::string_view text)
{
    std::vector<TextPiece> pieces;
    std::size_t plain = 0;  // where the text not yet given out begins
    std::size_t i = 0;
    while (i < text.size()) {
        if (!FormulaChar(text[i]) || (i > 0 && FormulaChar(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && FormulaChar(text[end])) ++end;
        // A formula ends where a word ends: "NH4+/NH3", "Fe2O3;".
        const std::string_view word = text.substr(i, end - i);
        std::string_view charge, written;
        if (end < text.size() && Sign(text[end]) && (end + 1 == text.size() || !FormulaChar(text[end + 1]))) {
            charge = written = text.substr(end, 1);
        } else if (end + 2 < text.size() && text[end] == ' ' && text[end + 1] >= '1' && text[end + 1] <= '9' &&
                   Sign(text[end + 2]) && (end + 3 == text.size() || !FormulaChar(text[end + 3]))) {
            written = text.substr(end, 3);
            charge = text[end + 1] == '1' ? text.substr(end + 2, 1) : text.substr(end + 1, 2);
        }
        if (!IsFormula(word) || (charge.empty() && !HasCount(word))) {
            i = end;
            continue;
        }
        if (plain < i) pieces.push_back({text.substr(plain, i - plain)});
        pieces.push_back({word, true, charge, written});
        i = end + written.size();
        plain = i;
    }
    if (plain < text.size()) pieces.push_back({text.substr(plain)});
    return pieces;
}

}  // namespace zentora
