#include "exercise/composer.h"

namespace zentora {

void ChooseIonPair(ExerciseRecord& e, int level, RandomSource& random)
{
    int cation = e.CationIndex;
    int anion = e.AnionIndex;
    switch (level) {
    case 1:
        do {
            cation = static_cast<int>(random.Below(8)) + 1;
        } while (cation == 6);
        anion = static_cast<int>(random.Below(12)) + 1;
        break;
    case 2:
        cation = static_cast<int>(random.Below(16)) + 1;
        anion = static_cast<int>(random.Below(cation <= 8 ? 24 : 12)) + 1;
        break;
    case 3:
        cation = static_cast<int>(random.Below(24)) + 1;
        anion = static_cast<int>(random.Below(static_cast<std::uint32_t>(33 - cation))) + 1;
        break;
    default:
        break;
    }

    ApplyReplacementPairs(cation, anion);
    e.CationIndex = static_cast<std::uint8_t>(cation);
    e.AnionIndex = static_cast<std::uint8_t>(anion);
}

void ComposeIonicExercise(ExerciseRecord& e, int level, RandomSource& random)
{
    const ShortString<20> previous = e.ExerciseFormula;
    e.NameKind = NameKind::Composed;
    do {
        ChooseIonPair(e, level, random);
        BuildIonicFormula(e);
    } while (e.ExerciseFormula == previous);
    NameIonicExercise(e);
}

void ChooseMolecule(ExerciseRecord& e, int level, RandomSource& random)
{
    do {
        switch (level) {
        case 1: e.MoleculeIndex = static_cast<int>(random.Below(33)) + 1; break;
        case 2: e.MoleculeIndex = static_cast<int>(random.Below(66)) + 1; break;
        case 3: e.MoleculeIndex = static_cast<int>(random.Below(100)) + 1; break;
        default: break;
        }
    } while (MoleculeTable[e.MoleculeIndex].Formula == e.ExerciseFormula.view());
}

void ComposeMolecularExercise(ExerciseRecord& e, int level, RandomSource& random)
{
    ChooseMolecule(e, level, random);
    NameMolecularExercise(e);
}

void DrawExercise(ExerciseRecord& e, const StartSettingsRecord& settings, RandomSource& random)
{
    if (settings.SubstanceTypeSetting == 3)
        e.CurrentKind = random.Below(3) == 2 ? ExerciseKind::Molecular : ExerciseKind::Ionic;
    else
        e.CurrentKind = static_cast<ExerciseKind>(settings.SubstanceTypeSetting);
    if (settings.TaskTypeSetting == 3)
        e.CurrentDirection = static_cast<Direction>(random.Below(2) + 1);
    else
        e.CurrentDirection = static_cast<Direction>(settings.TaskTypeSetting);

    ClearNameParts(e);
    if (e.CurrentKind == ExerciseKind::Ionic)
        ComposeIonicExercise(e, settings.LevelSetting, random);
    else
        ComposeMolecularExercise(e, settings.LevelSetting, random);
}

ExerciseRows RowsOf(const ExerciseRecord& e)
{
    return {e.CurrentKind, e.CurrentDirection, e.CationIndex, e.AnionIndex, e.MoleculeIndex};
}

}  // namespace zentora
