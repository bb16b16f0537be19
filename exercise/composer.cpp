#include "exercise/composer.h"

namespace zentora {

void ChooseIonPair(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    int cation = e.CationIndex;
    int anion = e.AnionIndex;
    switch (s.StartSettings.LevelSetting) {
    case 1:
        do {
            cation = static_cast<int>(s.RandomBelow(8)) + 1;
        } while (cation == 6);
        anion = static_cast<int>(s.RandomBelow(12)) + 1;
        break;
    case 2:
        cation = static_cast<int>(s.RandomBelow(16)) + 1;
        anion = static_cast<int>(s.RandomBelow(cation <= 8 ? 24 : 12)) + 1;
        break;
    case 3:
        cation = static_cast<int>(s.RandomBelow(24)) + 1;
        anion = static_cast<int>(s.RandomBelow(static_cast<std::uint32_t>(33 - cation))) + 1;
        break;
    default:
        break;
    }

    ApplyReplacementPairs(cation, anion);
    e.CationIndex = static_cast<std::uint8_t>(cation);
    e.AnionIndex = static_cast<std::uint8_t>(anion);
}

void BuildIonicFormula(SharedState& s) { BuildIonicFormula(s.Exercise); }

void SetIonicNameParts(SharedState& s) { SetIonicNameParts(s.Exercise); }

void ComposeIonicExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const ShortString<20> previous = e.ExerciseFormula;
    e.NameKind = NameKind::Composed;
    do {
        ChooseIonPair(s);
        BuildIonicFormula(e);
    } while (e.ExerciseFormula == previous);
    NameIonicExercise(e);
}

void ChooseMolecule(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    do {
        switch (s.StartSettings.LevelSetting) {
        case 1: e.MoleculeIndex = static_cast<int>(s.RandomBelow(33)) + 1; break;
        case 2: e.MoleculeIndex = static_cast<int>(s.RandomBelow(66)) + 1; break;
        case 3: e.MoleculeIndex = static_cast<int>(s.RandomBelow(100)) + 1; break;
        default: break;
        }
    } while (MoleculeTable[e.MoleculeIndex].Formula == e.ExerciseFormula.view());
}

void ComposeMolecularExercise(SharedState& s)
{
    ChooseMolecule(s);
    NameMolecularExercise(s.Exercise);
}

void ComposePrefixName(SharedState& s) { ComposePrefixName(s.Exercise); }

void DrawExercise(SharedState& s)
{
    ExerciseRecord& e = s.Exercise;
    const auto& settings = s.StartSettings;
    if (settings.SubstanceTypeSetting == 3)
        e.CurrentKind = s.RandomBelow(3) == 2 ? ExerciseKind::Molecular : ExerciseKind::Ionic;
    else
        e.CurrentKind = static_cast<ExerciseKind>(settings.SubstanceTypeSetting);
    if (settings.TaskTypeSetting == 3)
        e.CurrentDirection = static_cast<Direction>(s.RandomBelow(2) + 1);
    else
        e.CurrentDirection = static_cast<Direction>(settings.TaskTypeSetting);

    ClearNameParts(e);
    if (e.CurrentKind == ExerciseKind::Ionic)
        ComposeIonicExercise(s);
    else
        ComposeMolecularExercise(s);
}

void PoseExercise(SharedState& s, const ExerciseRows& rows) { PoseExerciseRecord(s.Exercise, rows); }

ExerciseRows RowsOf(const ExerciseRecord& e)
{
    return {e.CurrentKind, e.CurrentDirection, e.CationIndex, e.AnionIndex, e.MoleculeIndex};
}

}  // namespace zentora
