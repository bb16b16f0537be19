// Which changes of the top-ten list leave names unsaved: entering one does,
// saving or loading the list ends it.

#include <gtest/gtest.h>

#include <string>

#include "core/top_ten_entries.h"

namespace zentora {
namespace {

TEST(TopTenEntries, UnsavedFromANameEnteredUntilTheNextSaveOrLoad)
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
        TopTenTable list{};
        TopTenEntries entries(list);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'e') entries.Enter(1, "Ida", 5);
            if (*step == 's') entries.Saved();
            if (*step == 'l') entries.Load(TopTenTable{});
        }
        EXPECT_EQ(entries.HasUnsavedEntries(), c.unsaved);
    }
}

TEST(TopTenEntries, EnterAndLoadChangeTheListTheyWereGiven)
{
    TopTenTable list{};
    list[1].Name = "Bo";
    list[1].Score = 9;
    TopTenEntries entries(list);
    entries.Enter(1, "Ida", 12);
    EXPECT_EQ(list[1].Name.view(), "Ida");
    EXPECT_EQ(list[1].Score, 12);
    EXPECT_EQ(list[2].Name.view(), "Bo");
    EXPECT_EQ(&entries.List(), &list);

    TopTenTable fromFile{};
    fromFile[1].Name = "Fra fil";
    fromFile[1].Score = 3;
    entries.Load(fromFile);
    EXPECT_EQ(list[1].Name.view(), "Fra fil");
    EXPECT_EQ(list[2].Score, 0);
}

}  // namespace
}  // namespace zentora
