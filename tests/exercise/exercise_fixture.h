#pragma once
#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "exercise/composer.h"

namespace zentora::testing {

class ExerciseTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiseSharedState(s, 20261215, "/tmp"); }

    // Composes the ionic compound of the two rows as the composer would after
    // drawing them (the main window empties the name parts first).
    void ComposeIonic(int cation, int anion)
    {
        ExerciseRecord& e = s.Exercise;
        e.FirstPrefix.clear();
        e.FirstName.clear();
        e.SecondPrefix.clear();
        e.SecondName.clear();
        e.CationIndex = static_cast<std::uint8_t>(cation);
        e.AnionIndex = static_cast<std::uint8_t>(anion);
        BuildIonicFormula(s);
        if (IsSimpleSymbol(e.FirstSymbol) && IsSimpleSymbol(e.SecondSymbol)
            && (CationTable[cation].NeedsRomanNumeral == 0 || e.FirstCount.view() > "1"
                || e.SecondCount.view() > "1"))
            ComposePrefixName(s);
        e.ExerciseName = ComposedName(e);
        SetIonicNameParts(s);
    }

    // Composes the molecular substance of a row of the molecule table.
    void ComposeMolecule(int row)
    {
        ExerciseRecord& e = s.Exercise;
        e.FirstPrefix.clear();
        e.FirstName.clear();
        e.SecondPrefix.clear();
        e.SecondName.clear();
        e.MoleculeIndex = row;
        e.ExerciseFormula = MoleculeTable[row].Formula;
        e.NameKind = MoleculeTable[row].NameKind;
        e.ExerciseName = MoleculeTable[row].Name;
        e.AnionSystematicName.clear();
        if (e.NameKind == 2)
            e.SecondName = e.ExerciseName;
        else
            ComposePrefixName(s);
    }

    SharedState s;
};

}  // namespace zentora::testing
