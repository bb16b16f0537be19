#include "evaluation/error_categories.h"

namespace zentora {

namespace {

ErrorCategory CategoryOf(HintKind kind, ErrorCategory byDiagnosis)
{
    switch (kind) {
    case HintKind::IonicPrefix:
    case HintKind::MolecularPrefix: return ErrorCategory::Prefixes;
    case HintKind::ElementOrder:
    case HintKind::AcidEnding:
    case HintKind::EverydayName:
    case HintKind::IonName:
    case HintKind::Ammonium:
    case HintKind::IonForMolecule: return ErrorCategory::Names;
    case HintKind::Charges:
    case HintKind::CountOne: return ErrorCategory::CountsAndBrackets;
    case HintKind::NumeralCharge: return ErrorCategory::RomanNumerals;
    case HintKind::EverydaySpelling:
    case HintKind::EnglishName: return ErrorCategory::Spelling;
    case HintKind::SymbolCase: return ErrorCategory::CapitalLetters;
    case HintKind::OtherSubstance:
    case HintKind::UsualName: break;
    }
    return byDiagnosis;
}

ErrorCategory CategoryOf(Diagnosis d)
{
    using enum Diagnosis;
    switch (d) {
    case WrongFirstSymbol: case WrongSecondSymbol: case WrongFirstName: case WrongSecondName:
    case HydrogenForgotten: case TrivialNameNeeded:
        return ErrorCategory::Names;
    // "Husk parentes" and "Husk slutparentes" are said only at the numeral's brackets.
    case BracketsAndNumeralNeeded: case NumeralLowerCase: case ArabicInsteadOfNumeral: case WrongNumeral:
    case NumeralNotUsed: case BracketMissing: case ClosingBracketMissing:
        return ErrorCategory::RomanNumerals;
    case WrongFirstPrefix: case WrongSecondPrefix: case MissingFirstCount: case MissingSecondCount:
        return ErrorCategory::Prefixes;
    case BracketMisplaced: case NeedlessBrackets: case ChargesUnbalanced: case NotSimplestFormula:
    case WrongFirstCount: case WrongSecondCount: case FormulaWronglyComposed: case CountsMissing:
    case BracketsNeeded: case NoCountHere:
        return ErrorCategory::CountsAndBrackets;
    case SymbolLowerCase: case SymbolSecondLetterCapital:
        return ErrorCategory::CapitalLetters;
    case SpellingError: case PhosphorusSpelling: case SpaceInName: case SpaceInFormula:
        return ErrorCategory::Spelling;
    case Unidentified: case Nonsense: case CharacterNotInFormulas: case SurplusCharacters: case TooMuchIncluded:
    case SomethingMissing: case CharacterNotUsed: case GasPhaseMeant: case HydrochloricAcidIsSolution:
        return ErrorCategory::Other;
    }
    return ErrorCategory::Other;
}

}  // namespace

ErrorCategory CategoryOf(const Verdict& verdict)
{
    const ErrorCategory byDiagnosis = verdict.Diagnosis ? CategoryOf(*verdict.Diagnosis) : ErrorCategory::Other;
    return verdict.Hint ? CategoryOf(verdict.Hint->Kind, byDiagnosis) : byDiagnosis;
}

std::string_view CategoryLabel(ErrorCategory category)
{
    // Bytes: \xE5 å.
    switch (category) {
    case ErrorCategory::Names: return "Navne p\xE5 ioner og grundstoffer";
    case ErrorCategory::RomanNumerals: return "Romertal";
    case ErrorCategory::Prefixes: return "Talord";
    case ErrorCategory::CountsAndBrackets: return "Tal og parenteser";
    case ErrorCategory::CapitalLetters: return "Store og sm\xE5 bogstaver";
    case ErrorCategory::Spelling: return "Stavning";
    case ErrorCategory::Other: return "Andet";
    }
    return "Andet";
}

}  // namespace zentora
