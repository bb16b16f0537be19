#include "evaluation/analysis.h"

#include <numeric>
#include <string>

#include "core/charset.h"
#include "core/tables.h"

namespace zentora {

namespace {

using Text = std::string_view;
constexpr std::size_t npos = Text::npos;

int Length(Text t) { return static_cast<int>(t.size()); }

// 1-based position of the first difference; a position past the end of
// either text is one.
int FirstDifference(Text answer, Text expected)
{
    std::size_t i = 0;
    while (i < answer.size() && i < expected.size() && answer[i] == expected[i]) ++i;
    return static_cast<int>(i) + 1;
}

// The answer's character at a 1-based position; past its end the sentinel space.
unsigned char CharAt(Text answer, int position)
{
    if (position >= 1 && position <= Length(answer))
        return static_cast<unsigned char>(answer[static_cast<std::size_t>(position - 1)]);
    return ' ';
}

bool Contains(Text text, Text part) { return text.find(part) != npos; }
bool BeginsWith(Text text, Text part) { return text.substr(0, part.size()) == part; }

// Counts are compared as texts: "2".."9" and "10" are greater than "1".
bool GreaterThanOne(Text count) { return count > Text("1"); }

int NumberOf(Text digits)
{
    if (digits.empty()) return 0;
    int value = 0;
    for (char c : digits) {
        if (!InSet(DigitChars, c)) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool HaveCommonFactor(Text first, Text second)
{
    const int a = NumberOf(first);
    const int b = NumberOf(second);
    return a > 0 && b > 0 && std::gcd(a, b) > 1;
}

bool IsDigit(unsigned char c) { return InSet(DigitChars, static_cast<char>(c)); }

bool BeginsWithNumberPrefix(Text text)
{
    for (int row = GreekPrefixes.FirstRow; row <= GreekPrefixes.LastRow; ++row)
        if (BeginsWith(text, GreekPrefixes[row])) return true;
    return false;
}

bool CationNeedsRomanNumeral(const ExerciseRecord& e)
{
    return e.CationIndex >= CationTable.FirstRow && e.CationIndex <= CationTable.LastRow
        && CationTable[e.CationIndex].NeedsRomanNumeral == 1;
}

}  // namespace

std::int32_t HalfRoundedToEven(std::int32_t value)
{
    std::int32_t half = value / 2;
    if (value % 2 != 0 && value < 0) --half;  // floor of value / 2
    if (value % 2 != 0 && half % 2 != 0) ++half;
    return half;
}

void NearMissCheck(std::string_view expected, std::string_view typed, EvaluationState& st)
{
    expected = expected.substr(0, 20);
    typed = typed.substr(0, 20);
    const std::size_t shorter = std::min(expected.size(), typed.size());
    std::size_t leading = 0;
    while (leading < shorter && expected[leading] == typed[leading]) ++leading;
    std::size_t trailing = 0;
    while (trailing < shorter
           && expected[expected.size() - 1 - trailing] == typed[typed.size() - 1 - trailing])
        ++trailing;
    const std::int32_t threshold = HalfRoundedToEven(static_cast<std::int32_t>(expected.size()));
    if (static_cast<std::int32_t>(leading + trailing) > threshold)
        st.Diagnosis = expected.size() > typed.size() + 1 ? 29 : 17;
}

void AnalyseFormulaAnswer(SharedState& s, EvaluationState& st)
{
    const ExerciseRecord& e = s.Exercise;
    const Text answer = st.Answer.view();
    const Text expected = st.ExpectedText.view();
    DiagnosisCode& code = st.Diagnosis;

    const int caret = FirstDifference(answer, expected);
    s.CaretPosition = caret;
    const unsigned char a = CharAt(answer, caret);

    if (answer == "HCl" && e.ExerciseFormula == "HCl(aq)") {
        code = 40;
        return;
    }
    if (2 * answer.size() < e.ExerciseFormula.size()) {
        code = 1;
        return;
    }

    // Letter case of a symbol.
    if (caret <= Length(expected)) {
        const auto ec = static_cast<unsigned char>(expected[static_cast<std::size_t>(caret - 1)]);
        if (InSet(UpperLetters, static_cast<char>(ec)) && a == ec + 32)
            code = 2;
        else if (InSet(LowerLetters, static_cast<char>(ec)) && a == ec - 32)
            code = 3;
    }

    // The character itself.
    if (a == ' ') {
        if (caret <= Length(answer)) code = 26;
    } else if (a == '(' || a == ')') {
        // A molecular formula never has brackets, whatever the last ionic
        // exercise left in NeedsParentheses.
        code = e.NeedsParentheses && e.CurrentKind == 1 ? 7 : 8;
    } else if (IsDigit(a) || (a >= 65 && a <= 93) || a >= 97) {
        // letters and digits: nothing
    } else {
        code = 6;
    }

    if (e.NameKind != 2) {
        if (code == 0 && !Contains(answer, e.FirstSymbol)) code = 4;
        if (code == 0 && !Contains(answer, e.SecondSymbol)) code = 5;
        if (code != 0) return;

        if (e.CurrentKind == 1) {
            if ((GreaterThanOne(e.FirstCount) && !Contains(answer, e.FirstCount))
                || (GreaterThanOne(e.SecondCount) && !Contains(answer, e.SecondCount)))
                code = 9;
            if (HaveCommonFactor(e.CationCharge, e.AnionCharge)) {
                const std::size_t at = answer.find(e.CationCharge);
                if (at != npos && Contains(answer.substr(at + e.CationCharge.size()), e.AnionCharge)) code = 10;
            }
            if (e.NeedsParentheses && (!Contains(answer, "(") || !Contains(answer, ")"))) code = 27;
        } else {
            const bool aIsDigit = IsDigit(a);
            if (GreaterThanOne(e.FirstCount)) {
                const std::size_t at = answer.find(e.FirstCount);
                if (at == npos || at + 1 == answer.size()) {
                    code = aIsDigit ? 11 : 23;
                    return;
                }
            }
            // Step 7 made sure the second symbol occurs.
            const int secondAt = static_cast<int>(answer.find(e.SecondSymbol)) + 1;
            if (aIsDigit && secondAt > caret && e.FirstCount == "1") {
                code = 41;
                return;
            }
            if (GreaterThanOne(e.SecondCount) && !Contains(answer, e.SecondCount)) {
                code = aIsDigit ? 12 : 24;
                return;
            }
            if (aIsDigit && secondAt < caret && e.SecondCount == "1") {
                code = 41;
                return;
            }
        }
        if (code != 0) return;
        code = 14;
    }

    if (answer.size() > expected.size()) code = 13;
}

void AnalyseNameAnswer(SharedState& s, EvaluationState& st)
{
    const ExerciseRecord& e = s.Exercise;
    ShortString<75>& answer = st.Answer;
    const Text expected = st.ExpectedText.view();
    DiagnosisCode& code = st.Diagnosis;

    const int caret = FirstDifference(answer.view(), expected);
    s.CaretPosition = caret;
    const unsigned char a = CharAt(answer.view(), caret);

    if (answer.size() < e.FirstName.size()) {
        code = 1;
        return;
    }
    if (answer == "saltsyre" && expected == "hydrogenchlorid") {
        code = 39;
        return;
    }

    // The character at the first difference.
    if (a == ' ') {
        if (caret < Length(answer.view()))
            code = 37;
        else if (caret > Length(answer.view()))
            code = 29;  // the answer stops too early
    } else if (a == '(' || a == ')') {
        if (e.CurrentKind == 2)
            code = 36;
        else if (!CationNeedsRomanNumeral(e))
            code = 38;
    } else if (a <= 31 || IsDigit(a) || (a >= 65 && a <= 93) || a >= 97) {
        // nothing
    } else {
        code = 36;
    }

    if (e.NameKind == 2) {
        NearMissCheck(e.ExerciseName, answer.view(), st);
        if (code == 0) code = 28;
        return;
    }

    // First number prefix.
    if (!e.FirstPrefix.empty() && caret <= Length(e.FirstPrefix)) {
        if (BeginsWithNumberPrefix(answer.view()))
            code = 15;
        else if (BeginsWith(answer.view(), e.FirstName))
            code = 16;
        else
            code = 17;
    }
    if (code != 0) return;

    answer.erase(0, e.FirstPrefix.size());
    int p = caret - Length(e.FirstPrefix);

    // First name.
    if (p <= Length(e.FirstName)) {
        const Text key = e.SecondPrefix.empty() ? e.SecondName.view() : e.SecondPrefix.view();
        const std::size_t at = answer.view().find(key);
        if (at == npos) return;
        const Text typed = answer.view().substr(0, at);
        NearMissCheck(e.FirstName, typed, st);
        for (int row = CationTable.FirstRow; row <= CationTable.LastRow; ++row)
            if (typed == CationTable[row].Name) code = 19;
        if (code == 0) code = 19;
        return;
    }

    answer.erase(0, e.FirstName.size());
    p -= Length(e.FirstName);

    // Second prefix or Roman numeral.
    if (!e.SecondPrefix.empty() && p <= Length(e.SecondPrefix)) {
        const Text rest = answer.view();
        if (e.CurrentKind == 1) {
            if (BeginsWith(rest, e.SecondName)) {
                code = 25;
                return;
            }
            if (!BeginsWith(rest, "(")) {
                code = 30;
                return;
            }
            if (!Contains(rest, ")")) code = 35;
            // A one-character rest has no second character to judge.
            if (rest.size() >= 2 && InSet(LowerLetters, rest[1])) code = 31;
            if (rest.size() >= 2 && InSet(DigitChars, rest[1])) code = 32;
            for (int row = RomanNumerals.FirstRow; row <= RomanNumerals.LastRow; ++row)
                if (Contains(rest, RomanNumerals[row])) code = 33;
        } else {
            if (BeginsWithNumberPrefix(rest))
                code = 20;
            else
                code = BeginsWith(rest, e.SecondName) ? 16 : 17;
        }
        return;
    }

    // Second name.
    if (!e.SecondPrefix.empty()) answer.erase(0, e.SecondPrefix.size());
    const Text typed = answer.view().substr(0, 20);
    NearMissCheck(e.SecondName, typed, st);
    for (int row = AnionTable.FirstRow; row <= AnionTable.LastRow; ++row) {
        const Text name = AnionTable[row].Name;
        // A known name shorter than the right one is no evidence of a mix-up.
        if (typed == name && name.size() >= e.SecondName.size()) code = 21;
    }
    if (code != 0) return;
    if (e.CurrentKind == 1 && Contains(e.SecondName, "hydrogen") && !Contains(typed, "hydrogen"))
        code = 34;
    else
        code = 21;
    if (BeginsWith(answer.view(), expected)) code = 22;
}

void TryPhosphorusVariant(SharedState& s, const EvaluationState& st, std::string_view variant)
{
    const Text expected = st.ExpectedText.view();
    const std::size_t at = expected.find("phosph");
    ShortString<75> candidate;  // the result cut to 75, without the heap
    if (at == npos) {
        candidate = expected;
    } else {
        candidate.append(expected.substr(0, at));
        candidate.append(variant);
        candidate.append(expected.substr(at + 6));
    }
    if (candidate == st.Answer) s.ExerciseSettled = true;
}

}  // namespace zentora
