// Composes many exercises of every level, kind and direction and answers each
// with what the composer itself says is right.

#include <string>
#include <string_view>

#include "evaluation/evaluate.h"
#include "evaluation/messages.h"
#include "evaluation_fixture.h"

using namespace zentora;
using namespace zentora::testing;

namespace {

bool IsPraise(std::string_view text)
{
    for (std::string_view praise : messages::PraiseTexts)
        if (text == praise) return true;
    return false;
}

class Sweep : public EvaluationTest {
protected:
    // Evaluates the answer on a copy of the open exercise, so that the
    // praise drawn leaves the next draws as they were.
    Verdict Try(const Composing& open, std::string_view answer)
    {
        RandomSource random = open.Random;
        return EvaluateAnswer(open.Exercise, open.PossibleScore, 0, random, answer);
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
                    DrawExercise(s.Exercise, s.StartSettings, s.Random);
                    s.PossibleScore = ComputePossibleScore(s.Exercise, s.StartSettings);
                    const ExerciseRecord& e = s.Exercise;
                    const int price = s.PossibleScore;
                    SCOPED_TRACE("level " + std::to_string(level) + ", " + e.ExerciseFormula.str() + ", direction "
                                 + std::to_string(direction));

                    if (direction == 2) {
                        const Verdict v = Try(s, e.ExerciseFormula);
                        EXPECT_TRUE(v.Accepted);
                        EXPECT_TRUE(IsPraise(v.Message.view())) << v.Message.str();
                        EXPECT_EQ(v.PossibleScore, price);
                        continue;
                    }

                    const std::string name(ComposedName(e).view());
                    Verdict v = Try(s, name);
                    EXPECT_TRUE(v.Accepted) << name;
                    EXPECT_TRUE(IsPraise(v.Message.view())) << name << ": " << v.Message.str();
                    EXPECT_EQ(v.PossibleScore, price);

                    // Typed with a capital and spaces around it.
                    std::string typed = " " + name + "  ";
                    typed[1] = static_cast<char>(typed[1] - 32);
                    EXPECT_TRUE(Try(s, typed).Accepted) << typed;

                    if (!e.ExerciseName.empty()) {
                        ++alternatives;
                        v = Try(s, e.ExerciseName);
                        EXPECT_TRUE(v.Accepted) << e.ExerciseName.str();
                        if (e.ExerciseName != name && e.NameKind != NameKind::Own) {
                            EXPECT_TRUE(v.Message == messages::AlsoCalled || v.Message == messages::NameAlsoUsable)
                                << e.ExerciseName.str() << ": " << v.Message.str();
                        }
                        EXPECT_EQ(v.PossibleScore, price);
                    }
                    if (!e.AnionSystematicName.empty()) {
                        ++systematic;
                        const std::string variant =
                            e.FirstName.str() + e.SecondPrefix.str() + e.AnionSystematicName.str();
                        v = Try(s, variant);
                        EXPECT_TRUE(v.Accepted) << variant;
                        EXPECT_EQ(v.Message.view(), messages::SystematicAnionName) << variant;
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
