#include "evaluation/shown_message.h"

namespace zentora {

bool HintShownAsMessage(const Verdict& verdict)
{
    if (verdict.Accepted || !verdict.Hint || !verdict.Diagnosis || verdict.DrawnAsFormula) return false;
    const HintKind kind = verdict.Hint->Kind;
    // A substance named with a formula drawn at the end stays on its own line.
    if (kind == HintKind::OtherSubstance || kind == HintKind::UsualName) return false;
    // The whole answer is a real substance's name: any diagnosis of its parts misleads.
    if (kind == HintKind::EverydayName) return true;
    using enum Diagnosis;
    switch (*verdict.Diagnosis) {
    case Unidentified: case Nonsense: case SpellingError: case SomethingMissing: case SurplusCharacters:
    case PhosphorusSpelling:
        return true;
    case BracketsNeeded: case BracketMisplaced: case FormulaWronglyComposed:
        // Brackets or another order do not mend a ratio that does not balance.
        return kind == HintKind::Charges || kind == HintKind::NumeralCharge || kind == HintKind::CountOne;
    default:
        return false;
    }
}

ShortString<75> ShownMessage(const Verdict& verdict)
{
    return HintShownAsMessage(verdict) ? verdict.Hint->Text() : verdict.Message;
}

}  // namespace zentora
