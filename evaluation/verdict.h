#pragma once
// What the evaluation decided about one answer, as a value: the windows show
// it, the training applies it.

#include <cstdint>
#include <optional>

#include "core/short_string.h"

namespace zentora {

// The typical errors. The values are the codes of the message table.
enum class Diagnosis : std::uint8_t {
    Unidentified = 0,
    Nonsense = 1,
    SymbolLowerCase = 2,
    SymbolSecondLetterCapital = 3,
    WrongFirstSymbol = 4,
    WrongSecondSymbol = 5,
    CharacterNotInFormulas = 6,
    BracketMisplaced = 7,
    NeedlessBrackets = 8,
    ChargesUnbalanced = 9,
    NotSimplestFormula = 10,
    WrongFirstCount = 11,
    WrongSecondCount = 12,
    SurplusCharacters = 13,
    FormulaWronglyComposed = 14,
    WrongFirstPrefix = 15,
    CountsMissing = 16,
    SpellingError = 17,
    PhosphorusSpelling = 18,
    WrongFirstName = 19,
    WrongSecondPrefix = 20,
    WrongSecondName = 21,
    TooMuchIncluded = 22,
    MissingFirstCount = 23,
    MissingSecondCount = 24,
    BracketsAndNumeralNeeded = 25,
    SpaceInFormula = 26,
    BracketsNeeded = 27,
    TrivialNameNeeded = 28,
    SomethingMissing = 29,
    BracketMissing = 30,
    NumeralLowerCase = 31,
    ArabicInsteadOfNumeral = 32,
    WrongNumeral = 33,
    HydrogenForgotten = 34,
    ClosingBracketMissing = 35,
    CharacterNotUsed = 36,
    SpaceInName = 37,
    NumeralNotUsed = 38,
    GasPhaseMeant = 39,
    HydrochloricAcidIsSolution = 40,
    NoCountHere = 41,
};

constexpr int HighestDiagnosisCode = 41;
constexpr int CodeOf(Diagnosis d) { return static_cast<int>(d); }

// What a hint explains; each kind has its place in the help.
enum class HintKind : std::uint8_t {
    OtherSubstance,    // the answer names another substance of the tables
    UsualName,         // an accepted other name: the usual one
    IonicPrefix,       // talord in a salt's name where the program wants none
    MolecularPrefix,   // a missing, extra or wrong talord, mono first
    ElementOrder,      // the elements named in the wrong order
    EverydaySpelling,  // klorid, karbonat, kalcium
    EnglishName,       // sodium chloride
    AcidEnding,        // -syre for -syrling and the reverse
    EverydayName,      // bordsalt, soda, kulilte: a real substance's everyday name
    IonName,           // an element's name for its ion (chlor for chlorid), -it for -at
    Ammonium,          // ammoniak for ammonium and the reverse
    IonForMolecule,    // an ion's name for a molecule (chlorit for ClO2)
    Charges,           // the ions' ratio does not balance their charges
    NumeralCharge,     // a Roman numeral read as a count, or one that does not fit
    CountOne,          // a 1 written in a formula
    SymbolCase,        // Mg3(Po4)2: a symbol's capital typed small; stays last
};

// A sentence beneath the diagnosis. For OtherSubstance and UsualName: the
// lead text and either that substance's formula (name asked, drawn as a
// formula) or its name (formula asked); otherwise the lead is the sentence.
struct AnswerHint {
    HintKind Kind = HintKind::OtherSubstance;
    ShortString<75> Lead;
    ShortString<75> Name;
    ShortString<20> Formula;
    // Lead and name or formula as one line of text.
    ShortString<75> Text() const
    {
        ShortString<75> text(Lead.view());
        text.append(Formula.empty() ? Name.view() : Formula.view());
        return text;
    }
};

struct Verdict {
    bool Accepted = false;
    // The text to show (code page 1252, at most 75 characters): the praise,
    // the reaction to an accepted alternative, or the diagnosis message.
    ShortString<75> Message;
    // The messages that end in a symbol are drawn as a formula: the lead
    // text and the symbol (Message is the two together).
    bool DrawnAsFormula = false;
    ShortString<75> Lead;
    ShortString<5> Symbol;
    // Only for a wrong answer.
    std::optional<zentora::Diagnosis> Diagnosis;
    // 1-based position of the first wrong character in the trimmed answer
    // (possibly one past its end); the earlier caret when no analysis ran.
    std::int32_t Caret = 0;
    // The points the exercise is worth after this answer.
    std::int32_t PossibleScore = 0;
    // Only for a wrong answer that names another substance; added to the
    // diagnosis, never instead of it.
    std::optional<AnswerHint> Hint;
};

}  // namespace zentora
