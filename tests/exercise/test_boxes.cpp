// The boxes of the answered substances and the choice of "Øv svage stoffer".

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "exercise/boxes.h"
#include "exercise/composer.h"
#include "exercise_fixture.h"

namespace zentora {
namespace {

using testing::FormulaAsked;
using testing::Ionic;
using testing::Molecular;
using testing::NameAsked;

TEST(Boxes, AnAnswerMovesTheSubstanceUpOneOrBackToTheFirst)
{
    struct Case {
        int box, attempt;
        bool accepted;
        int expected;
    } cases[] = {
        {1, 1, true, 2}, {4, 1, true, 5}, {5, 1, true, 5},   // right first time: up one, at most 5
        {5, 1, false, 1}, {3, 2, false, 1}, {1, 3, false, 1}, // any miss: box 1
        {1, 2, true, 1}, {1, 3, true, 1},                     // right after a miss: stays where the miss put it
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxAfterAnswer(c.box, c.attempt, c.accepted), c.expected)
            << "box " << c.box << " attempt " << c.attempt << " accepted " << c.accepted;
}

TEST(Boxes, HigherBoxesRestLongerBeforeTheyAreDue)
{
    const ExerciseRows rows{Ionic, NameAsked, 1, 1, 0};
    struct Case {
        int box, since;
        bool due;
    } cases[] = {
        {1, 0, true}, {2, 0, false}, {2, 1, true}, {3, 1, false}, {3, 2, true},
        {4, 3, false}, {4, 4, true}, {5, 7, false}, {5, 8, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDue({rows, c.box, c.since}), c.due) << "box " << c.box << " since " << c.since;
}

// Every pair the level's own draw poses lies in the level; the highest
// cations and molecules only in level 3.
TEST(Boxes, TheLevelHoldsWhatItsDrawPoses)
{
    for (std::uint8_t level = 1; level <= 3; ++level) {
        testing::Composing s;
        s.Random.Seed(17u + level);
        s.StartSettings.LevelSetting = level;
        s.StartSettings.SubstanceTypeSetting = 3;
        s.StartSettings.TaskTypeSetting = 3;
        for (int i = 0; i < 3000; ++i) {
            DrawExercise(s.Exercise, s.StartSettings, s.Random);
            const ExerciseRows rows = RowsOf(s.Exercise);
            ASSERT_TRUE(InLevel(rows, level)) << "level " << int(level) << " cation " << rows.Cation << " anion "
                                              << rows.Anion << " molecule " << rows.Molecule;
            ASSERT_TRUE(WithinSettings(rows, s.StartSettings));
        }
    }
    EXPECT_FALSE(InLevel({Ionic, NameAsked, 20, 1, 0}, 1));
    EXPECT_FALSE(InLevel({Ionic, NameAsked, 20, 1, 0}, 2));
    EXPECT_TRUE(InLevel({Ionic, NameAsked, 20, 1, 0}, 3));
    EXPECT_FALSE(InLevel({Molecular, NameAsked, 0, 0, 34}, 1));
    EXPECT_TRUE(InLevel({Molecular, NameAsked, 0, 0, 34}, 2));
    EXPECT_TRUE(InLevel({Molecular, NameAsked, 0, 0, 100}, 3));
    EXPECT_FALSE(InLevel({Molecular, NameAsked, 0, 0, 101}, 3));
}

TEST(Boxes, TheSettingsChooseSubstanceTypeAndDirection)
{
    const ExerciseRows ionicName{Ionic, NameAsked, 1, 1, 0}, molecularFormula{Molecular, FormulaAsked, 0, 0, 5};
    struct Case {
        std::uint8_t substanceType, taskType;
        bool ionicName, molecularFormula;
    } cases[] = {{1, 1, true, false}, {2, 2, false, true}, {3, 3, true, true}, {1, 2, false, false}, {3, 1, true, false}};
    for (const Case& c : cases) {
        const StartSettingsRecord settings{1, c.taskType, c.substanceType, 1};
        EXPECT_EQ(WithinSettings(ionicName, settings), c.ionicName) << int(c.substanceType) << int(c.taskType);
        EXPECT_EQ(WithinSettings(molecularFormula, settings), c.molecularFormula) << int(c.substanceType) << int(c.taskType);
    }
}

// A seeded history: answers over several trainings replayed through the
// boxes, as the history keeps them.
class WeakSubstances : public ::testing::Test {
protected:
    struct Answer {
        ExerciseRows rows;
        int training, attempt;
        bool accepted;
    };

    static std::vector<SubstanceBox> Replay(const std::vector<Answer>& answers, int trainings)
    {
        struct State {
            int box = FirstBox, last = 0;
        };
        std::map<std::tuple<int, int, int, int, int>, std::pair<ExerciseRows, State>> boxes;
        for (const Answer& a : answers) {
            auto key = std::make_tuple(int(a.rows.Kind), int(a.rows.Direction), a.rows.Cation, a.rows.Anion, a.rows.Molecule);
            auto& [rows, state] = boxes.try_emplace(key, a.rows, State{}).first->second;
            state.box = BoxAfterAnswer(state.box, a.attempt, a.accepted);
            state.last = a.training;
        }
        std::vector<SubstanceBox> out;
        for (const auto& [key, value] : boxes) out.push_back({value.first, value.second.box, trainings - value.second.last});
        return out;
    }

    // Rows by what happened to them.
    const ExerciseRows missedLast{Ionic, NameAsked, 1, 1, 0};      // missed in the last training: box 1
    const ExerciseRows missedEarly{Ionic, NameAsked, 2, 3, 0};     // missed, then right once: box 2, due
    const ExerciseRows learned{Ionic, NameAsked, 3, 2, 0};         // right four times running: box 5, not due
    const ExerciseRows rightOnce{Molecular, NameAsked, 0, 0, 4};   // right once in the last training: box 2, not due
    const ExerciseRows otherWay{Ionic, FormulaAsked, 1, 1, 0};     // the same salt, formula asked: box 1
    const ExerciseRows level3Only{Ionic, NameAsked, 20, 1, 0};     // missed, but outside level 1

    std::vector<SubstanceBox> SeededHistory() const
    {
        std::vector<Answer> answers = {
            {missedEarly, 1, 1, false}, {missedEarly, 1, 2, true}, {learned, 1, 1, true},  {learned, 2, 1, true},
            {missedEarly, 3, 1, true},  {learned, 3, 1, true},     {learned, 4, 1, true},  {otherWay, 4, 1, false},
            {level3Only, 4, 1, false},  {missedLast, 5, 1, true},  {missedLast, 5, 1, true}, {missedLast, 5, 1, false},
            {missedLast, 5, 2, false},  {rightOnce, 5, 1, true},
        };
        return Replay(answers, 5);
    }
};

TEST_F(WeakSubstances, OnlyDueSubstancesWithinTheSettingsComeLowestBoxFirst)
{
    const std::vector<SubstanceBox> history = SeededHistory();
    RandomSource random;
    random.Seed(99);
    const StartSettingsRecord ionicBothWays{1, 3, 1, 1};
    const std::vector<ExerciseRows> chosen = SelectWeakSubstances(history, ionicBothWays, random, 10);
    ASSERT_EQ(chosen.size(), 3u);
    // The two in box 1 (in drawn order), then the one in box 2.
    EXPECT_TRUE((chosen[0] == missedLast && chosen[1] == otherWay) || (chosen[0] == otherWay && chosen[1] == missedLast));
    EXPECT_EQ(chosen[2], missedEarly);

    const StartSettingsRecord ionicNameLevel3{3, 1, 1, 1};
    random.Seed(99);
    const std::vector<ExerciseRows> atLevel3 = SelectWeakSubstances(history, ionicNameLevel3, random, 10);
    EXPECT_EQ(atLevel3.size(), 3u);
    EXPECT_NE(std::find(atLevel3.begin(), atLevel3.end(), level3Only), atLevel3.end());
    EXPECT_EQ(std::find(atLevel3.begin(), atLevel3.end(), otherWay), atLevel3.end());

    const StartSettingsRecord molecular{1, 3, 2, 1};
    EXPECT_TRUE(SelectWeakSubstances(history, molecular, random, 10).empty());

    // What the round says it drew from: the due ones within the settings, and
    // those due under others (the learned and the right-once are not due).
    const struct {
        StartSettingsRecord settings;
        std::size_t within, outside;
    } counts[] = {{ionicBothWays, 3, 1}, {ionicNameLevel3, 3, 1}, {molecular, 0, 4}};
    for (const auto& c : counts) {
        const DueCount due = CountDue(history, c.settings);
        EXPECT_EQ(due.WithinSettings, c.within);
        EXPECT_EQ(due.OutsideSettings, c.outside);
    }
}

TEST_F(WeakSubstances, TheSameSeedChoosesTheSame)
{
    std::vector<SubstanceBox> many;
    for (int c = 1; c <= 8; ++c)
        for (int a = 1; a <= 12; ++a)
            if (c != 6) many.push_back({{Ionic, NameAsked, c, a, 0}, 1 + (c + a) % 5, 20});
    const StartSettingsRecord settings{1, 1, 1, 1};
    RandomSource first, second, other;
    first.Seed(7);
    second.Seed(7);
    other.Seed(8);
    const auto a = SelectWeakSubstances(many, settings, first, 10);
    EXPECT_EQ(a.size(), 10u);
    EXPECT_EQ(a, SelectWeakSubstances(many, settings, second, 10));
    EXPECT_NE(a, SelectWeakSubstances(many, settings, other, 10));
}

// With more due than asked for, a box-1 substance is chosen far more often
// than a box-5 one; over many seeds the shares follow the weights.
TEST_F(WeakSubstances, LowerBoxesAreChosenMoreOften)
{
    std::vector<SubstanceBox> due;
    for (int box = FirstBox; box <= LastBox; ++box)
        for (int i = 0; i < 4; ++i) due.push_back({{Ionic, NameAsked, 1 + i, box, 0}, box, 100});
    const StartSettingsRecord settings{1, 1, 1, 1};
    std::map<int, int> chosenByBox;
    RandomSource random;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        random.Seed(seed);
        for (const ExerciseRows& rows : SelectWeakSubstances(due, settings, random, 3)) chosenByBox[rows.Anion] += 1;
    }
    for (int box = FirstBox; box < LastBox; ++box) EXPECT_GT(chosenByBox[box], chosenByBox[box + 1]) << "box " << box;
    EXPECT_GT(chosenByBox[1], 5 * chosenByBox[5]);
}

}  // namespace
}  // namespace zentora
