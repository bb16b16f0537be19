// The three reference lists, drawn through a recording canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "core/reference_lists.h"
#include "core/tables.h"
#include "tests/support/recording_canvas.h"

namespace zentora {
namespace {

using testing::RecordingCanvas;
using Op = RecordingCanvas::TextOp;

// One run of characters drawn one after the other from a column: a formula
// or a name. Its pen row is that of its first character, a letter drawn
// 8 below the pen.
struct DrawnRun {
    int x = 0;
    int penRow = 0;
    std::string text;
    std::vector<Op> ops;
};

std::vector<DrawnRun> DrawnRuns(const RecordingCanvas& c)
{
    std::vector<DrawnRun> runs;
    int nextX = -1;
    for (const Op& op : c.texts) {
        if (runs.empty() || op.x != nextX) runs.push_back({op.x, op.y - 8, "", {}});
        runs.back().text += op.text;
        runs.back().ops.push_back(op);
        nextX = op.x + RecordingCanvas::CharWidth(op.text[0], op.size);
    }
    // Reading order: line by line, left to right.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const DrawnRun& a, const DrawnRun& b) { return std::tie(a.penRow, a.x) < std::tie(b.penRow, b.x); });
    return runs;
}

std::map<std::pair<int, int>, std::string> RunsByPlace(const RecordingCanvas& c)
{
    std::map<std::pair<int, int>, std::string> m;
    for (const DrawnRun& r : DrawnRuns(c)) m[{r.x, r.penRow}] = r.text;
    return m;
}

const DrawnRun& RunAt(const std::vector<DrawnRun>& runs, int x, int penRow)
{
    for (const DrawnRun& r : runs)
        if (r.x == x && r.penRow == penRow) return r;
    static const DrawnRun none;
    ADD_FAILURE() << "nothing drawn at column " << x << ", pen row " << penRow;
    return none;
}

RecordingCanvas Draw(ReferenceList list, int level)
{
    RecordingCanvas c;
    DrawReferenceList(c, list, level);
    return c;
}

TEST(ReferenceLists, PictureIsClearedAndDividedForEveryListAndLevel)
{
    struct Case {
        ReferenceList list;
        int units[3];  // by level
    };
    const Case cases[] = {{ReferenceList::PositiveIons, {100, 200, 300}},
                          {ReferenceList::NegativeIons, {120, 240, 360}},
                          {ReferenceList::TrivialNames, {40, 90, 120}}};
    for (const Case& k : cases) {
        for (int level = 1; level <= 3; ++level) {
            const int h = k.units[level - 1];
            EXPECT_EQ(ReferenceHeightUnit(k.list, level), h);
            RecordingCanvas c = Draw(k.list, level);
            EXPECT_EQ(c.FontName(), "Times New Roman");
            ASSERT_EQ(c.rects.size(), 1u);
            EXPECT_EQ(c.rects[0].x1, 0);
            EXPECT_EQ(c.rects[0].y1, 0);
            EXPECT_EQ(c.rects[0].x2, 593);
            EXPECT_EQ(c.rects[0].y2, h + 30);
            EXPECT_EQ(c.rects[0].pen, colors::Silver);
            EXPECT_EQ(c.rects[0].brush, colors::Silver);
            ASSERT_EQ(c.lines.size(), 1u);
            EXPECT_EQ(c.lines[0].from, (Point{287, 0}));
            EXPECT_EQ(c.lines[0].to, (Point{287, h + 28}));
            EXPECT_EQ(c.lines[0].color, colors::Black);
            // Every character sits on the silver background, in black.
            for (const Op& op : c.texts) {
                EXPECT_EQ(op.background, colors::Silver);
                EXPECT_EQ(op.color, colors::Black);
                EXPECT_LT(op.y, h + 30) << op.text;
            }
        }
    }
}

// The lowest line keeps a margin above the picture's bottom edge, in every
// list at every level: a list is sized by its height unit, not by its rows.
TEST(ReferenceLists, TheLastLineKeepsAMarginAboveTheBottomEdge)
{
    for (ReferenceList list : {ReferenceList::PositiveIons, ReferenceList::NegativeIons, ReferenceList::TrivialNames}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(::testing::Message() << "list " << static_cast<int>(list) << ", level " << level);
            const RecordingCanvas c = Draw(list, level);
            ASSERT_FALSE(c.texts.empty());
            int lowest = 0;
            for (const Op& op : c.texts) lowest = std::max(lowest, op.y + (op.size * 12 + 5) / 10);
            const int height = c.rects.at(0).y2;
            EXPECT_GE(height - lowest, 5) << "lowest text ends at " << lowest << " of " << height;
        }
    }
}

// A level out of range (a damaged settings value) draws the nearest list
// rather than reading past the tables.
TEST(ReferenceLists, LevelsOutsideOneToThreeDrawTheNearestLevel)
{
    for (ReferenceList list : {ReferenceList::PositiveIons, ReferenceList::NegativeIons, ReferenceList::TrivialNames}) {
        for (const auto& [level, nearest] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{4, 3}, std::pair{99, 3}}) {
            SCOPED_TRACE(level);
            EXPECT_EQ(ReferenceHeightUnit(list, level), ReferenceHeightUnit(list, nearest));
            const RecordingCanvas drawn = Draw(list, level);
            const RecordingCanvas expected = Draw(list, nearest);
            EXPECT_EQ(RunsByPlace(drawn), RunsByPlace(expected));
            ASSERT_EQ(drawn.rects.size(), 1u);
            EXPECT_EQ(drawn.rects[0].y2, expected.rects[0].y2);
        }
    }
}

TEST(ReferenceLists, EntriesPerLevelFillBothHalvesInPairs)
{
    struct Case {
        ReferenceList list;
        int level;
        int entries;
        int lastX, lastPenRow;  // formula column and pen row of the last entry
    };
    const Case cases[] = {
        {ReferenceList::PositiveIons, 1, 8, 300, 84},   {ReferenceList::PositiveIons, 2, 16, 300, 180},
        {ReferenceList::PositiveIons, 3, 25, 10, 300},  {ReferenceList::NegativeIons, 1, 12, 300, 100},
        {ReferenceList::NegativeIons, 2, 24, 300, 220}, {ReferenceList::NegativeIons, 3, 37, 10, 360},
        {ReferenceList::TrivialNames, 1, 3, 10, 36},    {ReferenceList::TrivialNames, 2, 7, 10, 84},
        {ReferenceList::TrivialNames, 3, 9, 10, 108},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        const std::vector<DrawnRun> runs = DrawnRuns(Draw(k.list, k.level));
        ASSERT_EQ(runs.size(), 2u * k.entries);  // a formula and a name each
        EXPECT_EQ(runs[runs.size() - 2].x, k.lastX);
        EXPECT_EQ(runs[runs.size() - 2].penRow, k.lastPenRow);
        for (std::size_t n = 0; n < runs.size(); n += 2) {
            const bool left = (n / 2) % 2 == 0;
            EXPECT_EQ(runs[n].x, left ? 10 : 300) << runs[n].text;
            EXPECT_EQ(runs[n + 1].penRow, runs[n].penRow) << runs[n + 1].text;
            if (!left) {
                EXPECT_EQ(runs[n].penRow, runs[n - 2].penRow) << "pairs share a line";
            }
        }
    }
}

TEST(ReferenceLists, PositiveIonsWithNumeralsAndChargesWrittenAsInTheHelp)
{
    const RecordingCanvas c = Draw(ReferenceList::PositiveIons, 3);
    const auto at = RunsByPlace(c);
    const std::vector<DrawnRun> runs = DrawnRuns(c);

    EXPECT_EQ(at.at({10, 12}), "Na+");
    EXPECT_EQ(at.at({150, 12}), "natriumion");
    EXPECT_EQ(at.at({300, 12}), "K+");
    EXPECT_EQ(at.at({430, 12}), "kaliumion");
    EXPECT_EQ(at.at({150, 132}), "s\xF8lvion");         // row 11 left, row 12 right
    EXPECT_EQ(at.at({430, 132}), "kobber(II)ion");
    EXPECT_EQ(at.at({430, 60}), "bly(II)ion");          // row 6, listed at every level
    EXPECT_EQ(at.at({150, 300}), "bly(IV)ion");         // row 25
    EXPECT_EQ(at.at({430, 180}), "aluminiumion");
    EXPECT_EQ(at.at({300, 180}), "Al3+");
    EXPECT_EQ(at.at({150, 252}), "jern(III)ion");
    EXPECT_EQ(at.at({430, 252}), "tin(II)ion");

    // Fe3+ as the help writes it, not Fe+++: letters 8 below the pen, the
    // charge's number small and raised (5 below), then one '+' 2 below.
    const DrawnRun& iron = RunAt(runs, 10, 252);
    ASSERT_EQ(iron.text, "Fe3+");
    EXPECT_EQ(iron.ops[0].y, 260);
    EXPECT_EQ(iron.ops[0].size, 11);
    EXPECT_EQ(iron.ops[2].y, 257);
    EXPECT_EQ(iron.ops[2].size, 8);
    EXPECT_EQ(iron.ops[3].y, 254);
    EXPECT_EQ(iron.ops[3].size, 11);
    EXPECT_EQ(iron.ops[3].x, iron.ops[2].x + RecordingCanvas::CharWidth('3', 8));
    // A charge of 1 has no number: Na+, and every sign is drawn once.
    for (const DrawnRun& run : runs) {
        EXPECT_EQ(run.text.find("++"), std::string::npos) << run.text;
        EXPECT_EQ(run.text.find("1+"), std::string::npos) << run.text;
    }
    EXPECT_EQ(at.at({150, 36}), "calciumion");
    EXPECT_EQ(at.at({10, 36}), "Ca2+");

    // NH4: the 4 is a subscript, smaller and lower than the letters.
    const DrawnRun& ammonium = RunAt(runs, 10, 60);
    ASSERT_EQ(ammonium.text, "NH4+");
    EXPECT_EQ(ammonium.ops[2].size, 8);
    EXPECT_EQ(ammonium.ops[2].y, 75);
    EXPECT_EQ(ammonium.ops[3].y, 62);
    EXPECT_EQ(at.at({150, 60}), "ammoniumion");

    // Names go through the formula style too: "(III)" keeps the letters' row.
    for (const Op& op : RunAt(runs, 150, 252).ops) EXPECT_EQ(op.y, 260) << op.text;
}

TEST(ReferenceLists, NegativeIonsOnTwentyPixelLines)
{
    const RecordingCanvas c = Draw(ReferenceList::NegativeIons, 3);
    const auto at = RunsByPlace(c);
    const std::vector<DrawnRun> runs = DrawnRuns(c);

    EXPECT_EQ(at.at({10, 0}), "Cl\x96");
    EXPECT_EQ(at.at({90, 0}), "chloridion");
    EXPECT_EQ(at.at({300, 0}), "Br\x96");
    EXPECT_EQ(at.at({370, 0}), "bromidion");
    EXPECT_EQ(at.at({370, 20}), "sulfation");
    EXPECT_EQ(at.at({300, 20}), "SO42\x96");

    // Row 37, the last line of the fullest list, in a picture 390 high: the
    // 2 of O2 is a subscript, the 2 of the charge raised before one '-'.
    const DrawnRun& peroxide = RunAt(runs, 10, 360);
    ASSERT_EQ(peroxide.text, "O22\x96");
    EXPECT_EQ(peroxide.ops[1].size, 8);
    EXPECT_EQ(peroxide.ops[1].y, 375);
    EXPECT_EQ(peroxide.ops[2].size, 8);
    EXPECT_EQ(peroxide.ops[2].y, 365);
    EXPECT_EQ(peroxide.ops[3].y, 364);  // the minus level with the digit's middle
    EXPECT_EQ(peroxide.ops[3].size, 11);
    // The minus is the en dash (code page 1252), as wide as a plus; never a hyphen.
    for (const DrawnRun& run : runs) {
        if (run.x != 10 && run.x != 300) continue;  // formulas only: names keep "(1-)"
        EXPECT_EQ(run.text.find('-'), std::string::npos) << run.text;
    }
    EXPECT_EQ(at.at({90, 360}), "peroxidion");

    // Plain text: digits and signs of a name stay on the letters' line at 11.
    const DrawnRun& triiodide = RunAt(runs, 90, 340);
    ASSERT_EQ(triiodide.text, "triiodid(1-)ion");
    for (const Op& op : triiodide.ops) {
        EXPECT_EQ(op.y, 348) << op.text;
        EXPECT_EQ(op.size, 11) << op.text;
    }
    EXPECT_EQ(at.at({10, 340}), "I3\x96");
}

TEST(ReferenceLists, TrivialNamesByLevel)
{
    struct Entry {
        std::string formula, name;
    };
    const std::vector<Entry> all = {{"H2O", "vand"},
                                    {"H2SO4", "svovlsyre"},
                                    {"HNO3", "salpetersyre"},
                                    {"NH3", "ammoniak"},
                                    {"HCl(aq)", "saltsyre"},
                                    {"H3PO4", "phosphorsyre"},
                                    {"H2CO3", "kulsyre"},
                                    {"H2SO3", "svovlsyrling"},
                                    {"HNO2", "salpetersyrling"}};
    const std::size_t counts[] = {3, 7, 9};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const std::vector<DrawnRun> runs = DrawnRuns(Draw(ReferenceList::TrivialNames, level));
        ASSERT_EQ(runs.size(), 2 * counts[level - 1]);
        for (std::size_t k = 1; k <= counts[level - 1]; ++k) {
            const DrawnRun& formula = runs[2 * (k - 1)];
            const DrawnRun& name = runs[2 * (k - 1) + 1];
            const bool odd = k % 2 == 1;
            EXPECT_EQ(formula.text, all[k - 1].formula);
            EXPECT_EQ(name.text, all[k - 1].name);
            EXPECT_EQ(formula.x, odd ? 10 : 300);
            EXPECT_EQ(name.x, odd ? 150 : 430);
            EXPECT_EQ(formula.penRow, odd ? 12 * int(k) : 12 * int(k - 1));
        }
    }
    // The counts of a formula are subscripts: H2SO4 has two.
    const std::vector<DrawnRun> runs = DrawnRuns(Draw(ReferenceList::TrivialNames, 1));
    int subscripts = 0;
    for (const Op& op : runs[2].ops)
        if (op.size == 8 && op.y == runs[2].penRow + 15) ++subscripts;
    EXPECT_EQ(subscripts, 2);
}

// The entries a front end lists as text are those the picture shows, in
// reading order, with the charge drawn after the formula.
TEST(ReferenceLists, EntriesAreThoseDrawnInReadingOrder)
{
    for (ReferenceList list : {ReferenceList::PositiveIons, ReferenceList::NegativeIons, ReferenceList::TrivialNames}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(level);
            const std::vector<ReferenceEntry> entries = ReferenceEntries(list, level);
            const std::vector<DrawnRun> runs = DrawnRuns(Draw(list, level));
            ASSERT_EQ(runs.size(), 2 * entries.size());
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const ReferenceEntry& e = entries[i];
                std::string charge;
                if (e.Charge > 1 || e.Charge < -1) charge += static_cast<char>('0' + std::abs(e.Charge));
                if (e.Charge != 0) charge += e.Charge > 0 ? '+' : '\x96';
                EXPECT_EQ(runs[2 * i].text, e.Formula + charge);
                EXPECT_EQ(runs[2 * i + 1].text, e.Name);
            }
        }
    }
    const auto has = [](ReferenceList list, int level, const ReferenceEntry& wanted) {
        for (const ReferenceEntry& e : ReferenceEntries(list, level))
            if (e.Formula == wanted.Formula && e.Charge == wanted.Charge && e.Name == wanted.Name) return true;
        return false;
    };
    EXPECT_TRUE(has(ReferenceList::PositiveIons, 3, {"Fe", 3, "jern(III)ion"}));
    EXPECT_FALSE(has(ReferenceList::PositiveIons, 1, {"Fe", 3, "jern(III)ion"}));
    EXPECT_TRUE(has(ReferenceList::NegativeIons, 1, {"SO4", -2, "sulfation"}));
    EXPECT_TRUE(has(ReferenceList::TrivialNames, 1, {"H2O", 0, "vand"}));
}

// A character cell paints its background: no subscript may be painted over
// by a cell drawn after it, or "NO3" would lose its 3 under the line below.
TEST(ReferenceLists, NoSubscriptIsCoveredByALaterCell)
{
    for (ReferenceList list : {ReferenceList::PositiveIons, ReferenceList::NegativeIons, ReferenceList::TrivialNames}) {
        RecordingCanvas c = Draw(list, 3);
        auto cell = [&](const Op& op) {
            const int w = RecordingCanvas::CharWidth(op.text[0], op.size);
            const int h = (op.size * 12 + 5) / 10;
            return std::make_tuple(op.x, op.y, op.x + w, op.y + h);
        };
        for (std::size_t n = 0; n < c.texts.size(); ++n) {
            const Op& sub = c.texts[n];
            if (!(sub.text[0] >= '0' && sub.text[0] <= '9') || sub.size != 8) continue;
            const auto [l1, t1, r1, b1] = cell(sub);
            for (std::size_t m = n + 1; m < c.texts.size(); ++m) {
                const auto [l2, t2, r2, b2] = cell(c.texts[m]);
                EXPECT_FALSE(l2 < r1 && l1 < r2 && t2 < b1 && t1 < b2)
                    << "'" << sub.text << "' at " << sub.x << "," << sub.y << " covered by '" << c.texts[m].text << "' at "
                    << c.texts[m].x << "," << c.texts[m].y;
            }
        }
    }
}

}  // namespace
}  // namespace zentora
