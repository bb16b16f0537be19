#pragma once
// A fixture that poses real composed exercises, found by their formula.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "core/cp1252.h"
#include "core/exercise_record.h"
#include "evaluation/evaluate.h"
#include "evaluation/verdict.h"
#include "exercise/composer.h"
#include "tests/exercise/exercise_fixture.h"

namespace zentora {

inline void PrintTo(Diagnosis d, std::ostream* os) { *os << "diagnosis " << CodeOf(d); }

}  // namespace zentora

namespace zentora::testing {

// The program's bytes of a text written here in UTF-8.
inline std::string Cp(std::string_view utf8) { return Utf8ToCp1252(utf8); }

class EvaluationTest : public ::testing::Test {
protected:
    void SetUp() override { s.Random.Seed(20261215); }

    // Poses the exercise of the first rows the level-3 draw composes into the
    // formula, and leaves it open with 10 points.
    void Pose(ExerciseKind kind, Direction direction, std::string_view formula)
    {
        const auto rows = RowsComposing(kind, direction, formula);
        ASSERT_TRUE(rows.has_value()) << "no rows of the level-3 draw compose " << formula;
        PoseExerciseRecord(s.Exercise, *rows);
        s.PossibleScore = 10;
    }
    // Judges the answer as the training does, at the state's points.
    Verdict Judge(std::string_view answer) { return EvaluateAnswer(s.Exercise, s.PossibleScore, previousCaret, s.Random, answer); }
    void PoseIonic(Direction direction, std::string_view formula) { Pose(Ionic, direction, formula); }
    void PoseMolecular(Direction direction, std::string_view formula) { Pose(Molecular, direction, formula); }

    Composing s;
    // The caret of the verdict before.
    std::int32_t previousCaret = 0;
};

}  // namespace zentora::testing
