#include "exercise_fixture.h"

#include <set>
#include <utility>

using namespace zentora;
using zentora::testing::ExerciseTest;

namespace {

// The pairs a level can reach: the draws of that level after replacement.
std::set<std::pair<int, int>> ReachablePairs(int level)
{
    std::set<std::pair<int, int>> pairs;
    auto add = [&](int c, int a) {
        ApplyReplacementPairs(c, a);
        pairs.insert({c, a});
    };
    if (level == 1)
        for (int c = 1; c <= 8; ++c)
            for (int a = 1; a <= 12; ++a)
                if (c != 6) add(c, a);
    if (level == 2)
        for (int c = 1; c <= 16; ++c)
            for (int a = 1; a <= (c <= 8 ? 24 : 12); ++a) add(c, a);
    if (level == 3)
        for (int c = 1; c <= 24; ++c)
            for (int a = 1; a <= 33 - c; ++a) add(c, a);
    return pairs;
}

}  // namespace

TEST_F(ExerciseTest, EachLevelReachesExactlyItsIonPairs)
{
    for (int level : {1, 2, 3}) {
        SCOPED_TRACE(level);
        s.StartSettings.LevelSetting = static_cast<std::uint8_t>(level);
        const auto expected = ReachablePairs(level);
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 60000; ++i) {
            ChooseIonPair(s.Exercise, s.StartSettings.LevelSetting, s.Random);
            const std::pair<int, int> p{s.Exercise.CationIndex, s.Exercise.AnionIndex};
            ASSERT_TRUE(expected.count(p)) << p.first << "," << p.second;
            seen.insert(p);
        }
        EXPECT_EQ(seen, expected);
    }
    // Spot checks of the rules themselves.
    auto isReplacementTarget = [](int c, int a, int lastEntry) {
        for (int i = 1; i <= lastEntry; ++i)
            if (ReplacementPairs[i].ToCation == c && ReplacementPairs[i].ToAnion == a) return true;
        return false;
    };
    const auto level1 = ReachablePairs(1);
    for (const auto& [c, a] : level1) {
        EXPECT_NE(c, 6);
    }
    EXPECT_TRUE(level1.count({8, 8}));  // (5, 6) became MgI2
    EXPECT_FALSE(level1.count({5, 6}));
    const auto level2 = ReachablePairs(2);
    EXPECT_TRUE(level2.count({8, 24}));
    for (const auto& [c, a] : level2)
        if (c >= 9 && a > 12) {
            EXPECT_TRUE(isReplacementTarget(c, a, 20)) << c << "," << a;
        }
    const auto level3 = ReachablePairs(3);
    EXPECT_TRUE(level3.count({25, 6}));  // (17, 15) becomes PbO2
    EXPECT_TRUE(level3.count({25, 1}));  // (19, 13) becomes PbCl4
    EXPECT_FALSE(level3.count({17, 15}));
    for (const auto& [c, a] : level3)
        if (a > 33 - c) {
            EXPECT_TRUE(isReplacementTarget(c, a, 59)) << c << "," << a;
        }
}

TEST_F(ExerciseTest, EachLevelReachesExactlyItsMolecules)
{
    const int limits[] = {0, 33, 66, 100};
    for (int level : {1, 2, 3}) {
        s.StartSettings.LevelSetting = static_cast<std::uint8_t>(level);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            ChooseMolecule(s.Exercise, s.StartSettings.LevelSetting, s.Random);
            ASSERT_GE(s.Exercise.MoleculeIndex, 1);
            ASSERT_LE(s.Exercise.MoleculeIndex, limits[level]);
            seen.insert(s.Exercise.MoleculeIndex);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), limits[level]) << "level " << level;
    }
}
