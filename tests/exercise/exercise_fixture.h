#pragma once
// Posing exercises by their rows, and a fixture that composes them alone.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

#include "core/exercise_record.h"
#include "exercise/composer.h"
#include "tests/support/composing.h"

namespace zentora {

inline void PrintTo(ExerciseKind kind, std::ostream* os) { *os << "kind " << static_cast<int>(kind); }
inline void PrintTo(Direction direction, std::ostream* os) { *os << "direction " << static_cast<int>(direction); }

}  // namespace zentora

namespace zentora::testing {

constexpr ExerciseKind Ionic = ExerciseKind::Ionic, Molecular = ExerciseKind::Molecular;
constexpr Direction NameAsked = Direction::NameAsked, FormulaAsked = Direction::FormulaAsked;

// The rows the level-3 draw can produce, in the order they are searched:
// each cation and anion row it draws, after the replacements, or each
// molecule row.
template <typename Visit>
void ForEachLevelThreeRows(ExerciseKind kind, Direction direction, Visit visit)
{
    if (kind == ExerciseKind::Ionic) {
        for (int drawnCation = 1; drawnCation <= 24; ++drawnCation)
            for (int drawnAnion = 1; drawnAnion <= 33 - drawnCation; ++drawnAnion) {
                int cation = drawnCation, anion = drawnAnion;
                ApplyReplacementPairs(cation, anion);
                if (!visit(ExerciseRows{kind, direction, cation, anion, 0})) return;
            }
    } else {
        for (int molecule = 1; molecule <= 100; ++molecule)
            if (!visit(ExerciseRows{kind, direction, 0, 0, molecule})) return;
    }
}

// The first rows of the level-3 draw whose composed formula is the one asked for.
inline std::optional<ExerciseRows> RowsComposing(ExerciseKind kind, Direction direction, std::string_view formula)
{
    std::optional<ExerciseRows> found;
    ExerciseRecord scratch;
    ForEachLevelThreeRows(kind, direction, [&](const ExerciseRows& rows) {
        PoseExerciseRecord(scratch, rows);
        if (scratch.ExerciseFormula == formula) found = rows;
        return !found;
    });
    return found;
}

class ExerciseTest : public ::testing::Test {
protected:
    void SetUp() override { s.Random.Seed(20261215); }

    void PoseIonic(int cation, int anion) { PoseExerciseRecord(s.Exercise, {Ionic, NameAsked, cation, anion, 0}); }
    void PoseMolecule(int row) { PoseExerciseRecord(s.Exercise, {Molecular, NameAsked, 0, 0, row}); }

    Composing s;
};

}  // namespace zentora::testing
