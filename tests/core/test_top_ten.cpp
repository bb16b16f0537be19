// Which changes of the top-ten list leave names unsaved: entering one does,
// saving or loading the list ends it.

#include <gtest/gtest.h>

#include <string>

#include "core/top_ten.h"

namespace zentora {
namespace {

TEST(TopTen, UnsavedFromANameEnteredUntilTheNextSaveOrLoad)
{
    const struct {
        const char* steps;  // e enter, s save, l load
        bool unsaved;
    } cases[] = {
        {"", false},    {"e", true},    {"es", false},  {"el", false}, {"ese", true},
        {"ele", true},  {"s", false},   {"l", false},   {"eee", true}, {"eesls", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        TopTen topTen;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'e') topTen.Enter(1, "Ida", 5);
            if (*step == 's') topTen.Saved();
            if (*step == 'l') topTen.Load(TopTenTable{});
        }
        EXPECT_EQ(topTen.HasUnsavedEntries(), c.unsaved);
    }
}

TEST(TopTen, EnterMovesTheOthersDownAndLoadReplacesTheList)
{
    TopTen topTen;
    topTen.Enter(1, "Bo", 9);
    EXPECT_EQ(topTen.PlaceFor(9), 2) << "an equal score goes below";
    EXPECT_EQ(topTen.PlaceFor(10), 1);
    topTen.Enter(1, "Ida", 12);
    EXPECT_EQ(topTen.List()[1].Name.view(), "Ida");
    EXPECT_EQ(topTen.List()[1].Score, 12);
    EXPECT_EQ(topTen.List()[2].Name.view(), "Bo");

    TopTenTable fromFile{};
    fromFile[1].Name = "Fra fil";
    fromFile[1].Score = 3;
    topTen.Load(fromFile);
    EXPECT_EQ(topTen.List()[1].Name.view(), "Fra fil");
    EXPECT_EQ(topTen.List()[2].Score, 0);
    EXPECT_EQ(topTen.PlaceFor(0), 0) << "nothing scored beats no place";
}

}  // namespace
}  // namespace zentora
