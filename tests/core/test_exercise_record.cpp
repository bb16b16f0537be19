#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "core/random_source.h"

using namespace zentora;

TEST(RandomSource, FollowsTheGeneratorAndStaysInRange)
{
    RandomSource r;
    r.Seed(0);
    // state 1: upper half of 1 * 10 is 0; state 134775814: (134775814 * 10) >> 32 = 0.
    EXPECT_EQ(r.Below(10), 0u);
    EXPECT_EQ(r.State(), 1u);
    r.Below(10);
    EXPECT_EQ(r.State(), 134775814u);

    r.Seed(12345);
    std::array<int, 3> seen{};
    for (int i = 0; i < 30000; ++i) {
        EXPECT_EQ(r.Below(1), 0u);
        const auto v = r.Below(3);
        ASSERT_LT(v, 3u);
        ++seen[v];
    }
    for (int n : seen) EXPECT_NEAR(n, 10000, 600);
}

TEST(ComposedName, JoinsTheFourParts)
{
    ExerciseRecord e;
    e.FirstPrefix = "di";
    e.FirstName = "nitrogen";
    e.SecondPrefix = "tetra";
    e.SecondName = "oxid";
    EXPECT_EQ(ComposedName(e).view(), "dinitrogentetraoxid");
}

TEST(TaughtName, IsTheOwnNameOnlyForAMoleculeKnownByIt)
{
    ExerciseRecord e;
    e.FirstPrefix = "di";
    e.FirstName = "hydrogen";
    e.SecondName = "oxid";
    e.ExerciseName = "vand";
    const struct {
        NameKind kind;
        std::string_view taught;
    } cases[] = {
        {NameKind::Own, "vand"},
        {NameKind::ComposedOrOther, "dihydrogenoxid"},
        {NameKind::Composed, "dihydrogenoxid"},
    };
    for (const auto& c : cases) {
        e.NameKind = c.kind;
        EXPECT_EQ(TaughtName(e).view(), c.taught);
    }
}

TEST(TaughtName, BreaksBetweenItsPartsOnlyWhereItIsComposed)
{
    ExerciseRecord salt;
    salt.FirstName = "natrium";
    salt.SecondName = "dihydrogenphosphat";
    ExerciseRecord molecule;
    molecule.FirstPrefix = "di";
    molecule.FirstName = "nitrogen";
    molecule.SecondPrefix = "tetra";
    molecule.SecondName = "oxid";
    ExerciseRecord water = molecule;
    water.NameKind = NameKind::Own;
    water.ExerciseName = "vand";
    const struct {
        const ExerciseRecord& exercise;
        std::vector<std::string_view> parts;
    } cases[] = {
        {salt, {"natrium", "dihydrogenphosphat"}},
        {molecule, {"di", "nitrogen", "tetra", "oxid"}},
        {water, {"vand"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaughtNameParts(c.exercise), c.parts);
        std::string joined;
        for (std::string_view part : c.parts) joined += part;
        EXPECT_EQ(joined, TaughtName(c.exercise).view());
    }
}

TEST(RandomSource, TheTimeOfDaySeedsWithItsMillisecondsSinceMidnightUtc)
{
    using namespace std::chrono;
    const system_clock::time_point midnight = system_clock::time_point{} + days(20437);
    const struct {
        milliseconds after;
        std::uint32_t seed;
    } cases[] = {{milliseconds(0), 0u}, {hours(8) + milliseconds(1), 28800001u}, {hours(24) - milliseconds(1), 86399999u},
                 {hours(24), 0u}};
    for (const auto& c : cases) {
        RandomSource r;
        r.SeedFromTimeOfDay(midnight + c.after);
        EXPECT_EQ(r.State(), c.seed) << c.after.count();
    }
}
