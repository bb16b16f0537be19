// Composes many exercises of every level, kind and direction and answers each
// with what the composer itself says is right.

#include <string>

#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

bool IsPraise(const std::string& text)
{
    for (std::string_view praise : messages::PraiseTexts)
        if (text == praise) return true;
    return false;
}

class Sweep : public EvaluationTest {
protected:
    // Evaluates the answer on a copy of the open exercise; returns what was shown.
    std::string Try(const SharedState& open, std::string_view answer, bool& settled, int& points)
    {
        SharedState copy = open;
        RecordingFeedback feedback;
        EvaluateAnswer(copy, feedback, answer);
        settled = copy.ExerciseSettled;
        points = copy.PossibleScore;
        return feedback.Visible();
    }
};

TEST_F(Sweep, TheComposersAnswersAreAlwaysAccepted)
{
    int alternatives = 0, systematic = 0;
    for (int level = 1; level <= 3; ++level) {
        for (int kind = 1; kind <= 2; ++kind) {
            for (int direction = 1; direction <= 2; ++direction) {
                s.StartSettings.LevelSetting = static_cast<std::uint8_t>(level);
                s.StartSettings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
                s.StartSettings.TaskTypeSetting = static_cast<std::uint8_t>(direction);
                for (int i = 0; i < 400; ++i) {
                    StartNewExercise(s);
                    const ExerciseRecord& e = s.Exercise;
                    const int price = s.PossibleScore;
                    SCOPED_TRACE("level " + std::to_string(level) + ", " + e.ExerciseFormula.str() + ", direction "
                                 + std::to_string(direction));
                    bool settled = false;
                    int points = 0;

                    if (direction == 2) {
                        const std::string shown = Try(s, e.ExerciseFormula, settled, points);
                        EXPECT_TRUE(settled);
                        EXPECT_TRUE(IsPraise(shown)) << shown;
                        EXPECT_EQ(points, price);
                        continue;
                    }

                    const std::string name(ComposedName(e).view());
                    std::string shown = Try(s, name, settled, points);
                    EXPECT_TRUE(settled) << name;
                    EXPECT_TRUE(IsPraise(shown)) << name << ": " << shown;
                    EXPECT_EQ(points, price);

                    // Typed with a capital and spaces around it.
                    std::string typed = " " + name + "  ";
                    typed[1] = static_cast<char>(typed[1] - 32);
                    Try(s, typed, settled, points);
                    EXPECT_TRUE(settled) << typed;

                    if (!e.ExerciseName.empty()) {
                        ++alternatives;
                        shown = Try(s, e.ExerciseName, settled, points);
                        EXPECT_TRUE(settled) << e.ExerciseName.str();
                        if (e.ExerciseName != name && e.NameKind != 2) {
                            EXPECT_TRUE(shown == messages::AlsoCalled || shown == messages::NameAlsoUsable)
                                << e.ExerciseName.str() << ": " << shown;
                        }
                        EXPECT_EQ(points, price);
                    }
                    if (!e.AnionSystematicName.empty()) {
                        ++systematic;
                        const std::string variant =
                            e.FirstName.str() + e.SecondPrefix.str() + e.AnionSystematicName.str();
                        shown = Try(s, variant, settled, points);
                        EXPECT_TRUE(settled) << variant;
                        EXPECT_EQ(shown, messages::SystematicAnionName) << variant;
                    }
                }
            }
        }
    }
    // The sweep did meet the alternatives it is meant to check.
    EXPECT_GT(alternatives, 500);
    EXPECT_GT(systematic, 200);
}

}  // namespace
