#include "evaluation/help_topics.h"

#include <optional>

namespace zentora {

std::string_view HelpTopicOf(ExerciseKind kind, Direction direction)
{
    const bool ionic = kind != ExerciseKind::Molecular;
    if (direction == Direction::FormulaAsked) return ionic ? "ionzentora" : "molekylzentora";
    return ionic ? "ionnavne" : "molekylnavne";
}

namespace {

std::optional<std::string_view> TopicOfHint(HintKind hint, bool ionic)
{
    switch (hint) {
    case HintKind::IonicPrefix: return "talord-salte";
    case HintKind::MolecularPrefix: return "talforstavelser";
    case HintKind::ElementOrder: return "raekkefoelge";
    case HintKind::EverydaySpelling:
    case HintKind::EnglishName: return "stavning";
    case HintKind::AcidEnding: return "syrer";
    case HintKind::SymbolCase: return ionic ? "store-bogstaver-ion" : "store-bogstaver-molekyl";
    case HintKind::UsualName: return ionic ? "andre-ionnavne" : "andre-molekylnavne";
    case HintKind::EverydayName: return "hverdagsnavne";
    case HintKind::IonName: return ionic ? "negativ-ion" : "grundstofnavne";
    case HintKind::Ammonium: return "positiv-ion";
    case HintKind::IonForMolecule: return "talforstavelser";
    case HintKind::Charges: return "ladninger";
    case HintKind::NumeralCharge: return "romertal";
    case HintKind::CountOne: return "formler";
    case HintKind::OtherSubstance: break;
    }
    return std::nullopt;
}

std::string_view TopicOfDiagnosis(Diagnosis d, bool ionic, Direction direction)
{
    using enum Diagnosis;
    switch (d) {
    case SymbolLowerCase: case SymbolSecondLetterCapital:
        return ionic ? "store-bogstaver-ion" : "store-bogstaver-molekyl";
    case WrongFirstSymbol: case WrongSecondSymbol: case CharacterNotInFormulas: case SurplusCharacters:
    case SpaceInFormula: case FormulaWronglyComposed:
        return "formler";
    case BracketMisplaced: case NeedlessBrackets: case BracketsNeeded:
        return "parenteser";
    case ChargesUnbalanced: case NotSimplestFormula:
        return "simpleste-formel";
    case WrongFirstCount: case WrongSecondCount: case CountsMissing: case NoCountHere:
        return ionic ? "simpleste-formel" : "molekylformler";
    case WrongFirstPrefix: case WrongSecondPrefix: case MissingFirstCount: case MissingSecondCount:
    case TooMuchIncluded:
        return ionic ? "talord-salte" : "talforstavelser";
    case WrongFirstName:
        return ionic ? "positiv-ion" : "grundstofnavne";
    case WrongSecondName: case HydrogenForgotten:
        return ionic ? "negativ-ion" : "grundstofnavne";
    case PhosphorusSpelling: case SpellingError: case SpaceInName:
        return "stavning";
    case BracketsAndNumeralNeeded: case NumeralLowerCase: case ArabicInsteadOfNumeral: case WrongNumeral:
    case NumeralNotUsed: case BracketMissing: case ClosingBracketMissing:
        return "romertal";
    case TrivialNameNeeded: case GasPhaseMeant: case HydrochloricAcidIsSolution:
        return "trivialnavne";
    case Unidentified: case Nonsense: case SomethingMissing: case CharacterNotUsed:
        break;
    }
    return HelpTopicOf(ionic ? ExerciseKind::Ionic : ExerciseKind::Molecular, direction);
}

}  // namespace

std::string_view HelpTopicOf(const Verdict& verdict, ExerciseKind kind, Direction direction)
{
    const bool ionic = kind != ExerciseKind::Molecular;
    if (verdict.Hint)
        if (const auto topic = TopicOfHint(verdict.Hint->Kind, ionic)) return *topic;
    if (verdict.Diagnosis) return TopicOfDiagnosis(*verdict.Diagnosis, ionic, direction);
    return HelpTopicOf(kind, direction);
}

}  // namespace zentora
