#include "evaluation/analysis.h"

#include <numeric>
#include <string>

#include "core/charset.h"
#include "core/tables.h"
#include "core/text_primitives.h"

namespace zentora {

namespace {

using enum Diagnosis;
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


bool HaveCommonFactor(Text first, Text second)
{
    const int a = CountValue(first);
    const int b = CountValue(second);
    return a > 0 && b > 0 && std::gcd(a, b) > 1;
}

bool IsDigit(unsigned char c) { return InSet(DigitChars, static_cast<char>(c)); }

bool BeginsWithNumberPrefix(Text text)
{
    for (int row = GreekPrefixes.FirstRow; row <= GreekPrefixes.LastRow; ++row)
        if (BeginsWith(text, GreekPrefixes[row])) return true;
    return false;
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
        st.Diagnosis = expected.size() > typed.size() + 1 ? SomethingMissing : SpellingError;
}

void AnalyseFormulaAnswer(const ExerciseRecord& e, EvaluationState& st)
{
    const Text answer = st.Answer.view();
    const Text expected = st.ExpectedText.view();
    Diagnosis& code = st.Diagnosis;

    const int caret = FirstDifference(answer, expected);
    st.Caret = caret;
    const unsigned char a = CharAt(answer, caret);

    if (answer == "HCl" && e.ExerciseFormula == "HCl(aq)") {
        code = HydrochloricAcidIsSolution;
        return;
    }
    if (2 * answer.size() < e.ExerciseFormula.size()) {
        code = Nonsense;
        return;
    }

    // Letter case of a symbol.
    if (caret <= Length(expected)) {
        const auto ec = static_cast<unsigned char>(expected[static_cast<std::size_t>(caret - 1)]);
        if (InSet(UpperLetters, static_cast<char>(ec)) && a == ec + 32)
            code = SymbolLowerCase;
        else if (InSet(LowerLetters, static_cast<char>(ec)) && a == ec - 32)
            code = SymbolSecondLetterCapital;
    }

    // The character itself.
    if (a == ' ') {
        if (caret <= Length(answer)) code = SpaceInFormula;
    } else if (a == '(' || a == ')') {
        // A molecular formula never has brackets, whatever the last ionic
        // exercise left in NeedsParentheses.
        code = e.NeedsParentheses && e.CurrentKind == ExerciseKind::Ionic ? BracketMisplaced : NeedlessBrackets;
    } else if (IsDigit(a) || (a >= 65 && a <= 93) || a >= 97) {
        // letters and digits: nothing
    } else {
        code = CharacterNotInFormulas;
    }

    if (e.NameKind != NameKind::Own) {
        if (code == Unidentified && !Contains(answer, e.FirstSymbol)) code = WrongFirstSymbol;
        if (code == Unidentified && !Contains(answer, e.SecondSymbol)) code = WrongSecondSymbol;
        if (code != Unidentified) return;

        if (e.CurrentKind == ExerciseKind::Ionic) {
            if ((CountGreaterThanOne(e.FirstCount) && !Contains(answer, e.FirstCount))
                || (CountGreaterThanOne(e.SecondCount) && !Contains(answer, e.SecondCount)))
                code = ChargesUnbalanced;
            if (HaveCommonFactor(e.CationCharge, e.AnionCharge)) {
                const std::size_t at = answer.find(e.CationCharge);
                if (at != npos && Contains(answer.substr(at + e.CationCharge.size()), e.AnionCharge)) code = NotSimplestFormula;
            }
            if (e.NeedsParentheses && (!Contains(answer, "(") || !Contains(answer, ")"))) code = BracketsNeeded;
        } else {
            const bool aIsDigit = IsDigit(a);
            if (CountGreaterThanOne(e.FirstCount)) {
                const std::size_t at = answer.find(e.FirstCount);
                if (at == npos || at + 1 == answer.size()) {
                    code = aIsDigit ? WrongFirstCount : MissingFirstCount;
                    return;
                }
            }
            // Step 7 made sure the second symbol occurs.
            const int secondAt = static_cast<int>(answer.find(e.SecondSymbol)) + 1;
            if (aIsDigit && secondAt > caret && e.FirstCount == "1") {
                code = NoCountHere;
                return;
            }
            if (CountGreaterThanOne(e.SecondCount) && !Contains(answer, e.SecondCount)) {
                code = aIsDigit ? WrongSecondCount : MissingSecondCount;
                return;
            }
            if (aIsDigit && secondAt < caret && e.SecondCount == "1") {
                code = NoCountHere;
                return;
            }
        }
        if (code != Unidentified) return;
        code = FormulaWronglyComposed;
    }

    if (answer.size() > expected.size()) code = SurplusCharacters;
}

void AnalyseNameAnswer(const ExerciseRecord& e, EvaluationState& st)
{
    ShortString<75>& answer = st.Answer;
    const Text expected = st.ExpectedText.view();
    Diagnosis& code = st.Diagnosis;

    const int caret = FirstDifference(answer.view(), expected);
    st.Caret = caret;
    const unsigned char a = CharAt(answer.view(), caret);

    if (answer.size() < e.FirstName.size()) {
        code = Nonsense;
        return;
    }
    if (answer == "saltsyre" && expected == "hydrogenchlorid") {
        code = GasPhaseMeant;
        return;
    }

    // The character at the first difference.
    if (a == ' ') {
        if (caret < Length(answer.view()))
            code = SpaceInName;
        else if (caret > Length(answer.view()))
            code = SomethingMissing;  // the answer stops too early
    } else if (a == '(' || a == ')') {
        if (e.CurrentKind == ExerciseKind::Molecular)
            code = CharacterNotUsed;
        else if (!CationNeedsRomanNumeral(e.CationIndex))
            code = NumeralNotUsed;
    } else if (a <= 31 || IsDigit(a) || (a >= 65 && a <= 93) || a >= 97) {
        // nothing
    } else {
        code = CharacterNotUsed;
    }

    if (e.NameKind == NameKind::Own) {
        NearMissCheck(e.ExerciseName, answer.view(), st);
        if (code == Unidentified) code = TrivialNameNeeded;
        return;
    }

    // First number prefix.
    if (!e.FirstPrefix.empty() && caret <= Length(e.FirstPrefix)) {
        if (BeginsWithNumberPrefix(answer.view()))
            code = WrongFirstPrefix;
        else if (BeginsWith(answer.view(), e.FirstName))
            code = CountsMissing;
        else
            code = SpellingError;
    }
    if (code != Unidentified) return;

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
            if (typed == CationTable[row].Name) code = WrongFirstName;
        if (code == Unidentified) code = WrongFirstName;
        return;
    }

    answer.erase(0, e.FirstName.size());
    p -= Length(e.FirstName);

    // Second prefix or Roman numeral.
    if (!e.SecondPrefix.empty() && p <= Length(e.SecondPrefix)) {
        const Text rest = answer.view();
        if (e.CurrentKind == ExerciseKind::Ionic) {
            if (BeginsWith(rest, e.SecondName)) {
                code = BracketsAndNumeralNeeded;
                return;
            }
            if (!BeginsWith(rest, "(")) {
                code = BracketMissing;
                return;
            }
            if (!Contains(rest, ")")) code = ClosingBracketMissing;
            // A one-character rest has no second character to judge.
            if (rest.size() >= 2 && InSet(LowerLetters, rest[1])) code = NumeralLowerCase;
            if (rest.size() >= 2 && InSet(DigitChars, rest[1])) code = ArabicInsteadOfNumeral;
            for (int row = RomanNumerals.FirstRow; row <= RomanNumerals.LastRow; ++row)
                if (Contains(rest, RomanNumerals[row])) code = WrongNumeral;
        } else {
            if (BeginsWithNumberPrefix(rest))
                code = WrongSecondPrefix;
            else
                code = BeginsWith(rest, e.SecondName) ? CountsMissing : SpellingError;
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
        if (typed == name && name.size() >= e.SecondName.size()) code = WrongSecondName;
    }
    if (code != Unidentified) return;
    if (e.CurrentKind == ExerciseKind::Ionic && Contains(e.SecondName, "hydrogen") && !Contains(typed, "hydrogen"))
        code = HydrogenForgotten;
    else
        code = WrongSecondName;
    if (BeginsWith(answer.view(), expected)) code = TooMuchIncluded;
}

bool MatchesPhosphorusVariant(const EvaluationState& st, std::string_view variant)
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
    return candidate == st.Answer;
}

}  // namespace zentora
