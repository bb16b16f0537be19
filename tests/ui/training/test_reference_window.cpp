// The reference window: sizes per list and level, the picture, modality and
// where the focus goes after it closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

#include "core/exercise_record.h"
#include "find_child.h"
#include "tests/support/composing.h"
#include "ui/training/reference_window.h"

namespace zentora {
namespace {

using testing::Child;
using Command = void (ReferenceWindow::*)();

// Shows one real window through its three menu commands and checks geometry, pixels, modality and
// focus. Each visit goes through WhileShown, which runs the command, lets the test inspect the
// open window and clicks OK, so every round begins with the window closed by the round before. The
// window takes its level and the state of the exercise from the shared Training object, which
// tests therefore set before running a command. Placement beside the exercise is checked apart
// from the fixture, as plain arithmetic on rectangles.
class ReferenceWindowTest : public ::testing::Test {
protected:
    // Runs the menu command; inspect() runs while the window is shown, then OK
    // closes it.
    void WhileShown(Command command, const std::function<void()>& inspect)
    {
        (form.*command)();
        // The command returns while the window is still open, so pending show and layout events
        // must be handled before inspect() reads positions.
        QApplication::processEvents();
        inspect();
        Child<QPushButton>(&form, "closeButton")->click();
    }

    // toImage() yields an image independent of the label, so a test may keep it and read pixels
    // after the window has closed.
    QImage Picture() const { return Child<QLabel>(&form, "listPicture")->pixmap().toImage(); }

    void UseLevel(int level)
    {
        // The current record is fetched and handed back whole, so that only the level changes.
        StartSettingsRecord settings = training.Settings();
        settings.LevelSetting = static_cast<std::uint8_t>(level);
        training.UseSettings(settings);
    }

    // Members are built in this order, and each is passed to the next: random to training,
    // training to form. The fixed seed makes runs repeatable.
    RandomSource random = testing::Seeded(7);
    Training training{random};
    ReferenceWindow form{training};
};

TEST_F(ReferenceWindowTest, LayoutFollowsListAndLevel)
{
    struct Case {
        Command command;
        const char* caption;
        int units[3];  // by level
    };
    // The picture is 30 pixels higher than these figures: trivial names at level 2 have 90, which
    // gives a picture of 593 by 120.
    const Case cases[] = {{&ReferenceWindow::showPositiveIons, "Mulige positive ioner", {100, 200, 300}},
                          {&ReferenceWindow::showNegativeIons, "Mulige negative ioner", {120, 240, 360}},
                          {&ReferenceWindow::showTrivialNames, "Mulige stoffer med trivialnavn", {40, 90, 120}}};
    EXPECT_EQ(form.pos(), QPoint(100, 75));
    EXPECT_EQ(Child<QLabel>(&form, "leftFormulaHeading")->text(), "Formel");
    EXPECT_EQ(Child<QLabel>(&form, "leftNameHeading")->text(), "Navn");
    EXPECT_EQ(Child<QLabel>(&form, "rightFormulaHeading")->text(), "Formel");
    EXPECT_EQ(Child<QLabel>(&form, "rightNameHeading")->text(), "Navn");
    // Zero means not yet measured. The first round, positive ions at level 1, sets it, and the
    // other eight must come out the same.
    int chrome = 0;  // the window's height less the list's
    for (const Case& k : cases) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(k.caption) + " " + std::to_string(level));
            UseLevel(level);
            const int h = k.units[level - 1];
            WhileShown(k.command, [&] {
                EXPECT_EQ(form.windowTitle(), QString::fromUtf8(k.caption));
                // The picture across the window beneath the headers, OK
                // under the dividing line beneath it, all inside the window,
                // which grows with the list and nothing else.
                const QRect shown = Child<QLabel>(&form, "listPicture")->geometry();
                const QRect ok = Child<QPushButton>(&form, "closeButton")->geometry();
                const QRect header = Child<QWidget>(&form, "leftHeader")->geometry();
                EXPECT_EQ(shown.size(), QSize(593, h + 30));
                EXPECT_EQ(shown.left(), 0);
                // QRect::bottom() is the last row inside the rectangle, so one more is the first
                // row beneath it.
                EXPECT_EQ(shown.top(), header.bottom() + 1);
                EXPECT_EQ(Child<QWidget>(&form, "rightHeader")->geometry().top(), header.top());
                EXPECT_EQ(header.right(), ReferenceDividerColumn);
                EXPECT_GT(ok.top(), shown.bottom());
                EXPECT_NEAR(ok.center().x(), ReferenceDividerColumn, 1);
                EXPECT_TRUE(form.rect().contains(ok));
                EXPECT_EQ(form.width(), 593);
                if (!chrome) chrome = form.height() - h;
                EXPECT_EQ(form.height() - h, chrome);
                // The dividing line runs down to H + 27, on silver.
                const QImage picture = Picture();
                EXPECT_EQ(picture.size(), QSize(593, h + 30));
                EXPECT_EQ(picture.pixelColor(287, 0), QColor(Qt::black));
                // The rows run from 0 to h + 29. With h = 100 the line is still black in row 127,
                // and row 129, the last, is background.
                EXPECT_EQ(picture.pixelColor(287, h + 27), QColor(Qt::black));
                EXPECT_EQ(picture.pixelColor(287, h + 29), QColor(192, 192, 192));
                EXPECT_EQ(picture.pixelColor(592, h + 29), QColor(192, 192, 192));
            });
        }
    }
}

TEST_F(ReferenceWindowTest, EntriesAreDrawnInBothHalves)
{
    UseLevel(1);
    QImage picture;
    WhileShown(&ReferenceWindow::showTrivialNames, [&] { picture = Picture(); });
    // Level 1 has three trivial names: two on the first line, one on the second.
    auto inked = [&](QRect area) {
        // Both bounds are inclusive, as right() and bottom() lie inside the rectangle. The silver
        // background has lightness 192, well above the limit of 100, so only dark strokes count.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixelColor(x, y).lightness() < 100) return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(10, 12, 100, 24)));   // H2O
    EXPECT_TRUE(inked(QRect(150, 12, 100, 24)));  // vand
    EXPECT_TRUE(inked(QRect(300, 12, 100, 24)));  // H2SO4
    EXPECT_TRUE(inked(QRect(10, 42, 100, 24)));   // HNO3, second line
    // At level 1 the picture is 593 by 70; this area ends at column 579 and row 68, inside it, and
    // starts right of the dividing line at 287.
    EXPECT_FALSE(inked(QRect(300, 42, 280, 27)));  // nothing right of it
}

TEST_F(ReferenceWindowTest, NotModalThenFocusByTheStateOfTheExercise)
{
    struct Case {
        bool open;
        std::uint8_t direction;
        const char* expected;
    };
    // The direction is the exercise controller's business, not the list's.
    const Case cases[] = {{false, 1, "newExerciseButton"}, {false, 2, "newExerciseButton"}, {true, 1, "svaret"}, {true, 2, "svaret"}};
    const Command commands[] = {&ReferenceWindow::showPositiveIons, &ReferenceWindow::showNegativeIons,
                                &ReferenceWindow::showTrivialNames};

    std::string focused;
    // The callbacks append instead of assigning, so focus set twice would read "svaretsvaret" and
    // fail the comparison.
    form.setFocusTargets({[&] { focused += "newExerciseButton"; }, [&] { focused += "svaret"; }, {}});
    for (const Case& k : cases) {
        for (Command command : commands) {
            // An exercise is posed in every round and stopped again where none should be open, so
            // no round inherits the state of the one before.
            training.PoseExercise({ExerciseKind::Ionic, static_cast<Direction>(k.direction), 1, 1, 0});
            if (!k.open) training.Stop();
            focused.clear();
            // These start at values that fail the checks below, so an inspection that did not run
            // cannot pass unnoticed.
            bool visible = false, modal = true;
            std::string focusWhileShown = "unset";
            WhileShown(command, [&] {
                visible = form.isVisible();
                modal = form.isModal() || QApplication::activeModalWidget() != nullptr;
                focusWhileShown = focused;
            });
            EXPECT_TRUE(visible);
            EXPECT_FALSE(modal);
            EXPECT_EQ(focusWhileShown, "") << "focus moves only after closing";
            EXPECT_EQ(focused, k.expected);
            EXPECT_FALSE(form.isVisible());
        }
    }
}

// The expected points leave a gap of 8 pixels. On the right: 2 + 562 + 8 = 572, and 572 + 600 fits
// in 1280. On the left: 660 - 8 - 600 = 52. Below: 75 + 370 + 8 = 453. Above: 600 - 8 - 300 = 292.
// With no room at all the window is pushed to 1280 - 600 = 680 and keeps the exercise's top.
TEST(PlaceBeside, RightOfTheExerciseElseLeftElseBelowElseAbove)
{
    const QRect screen(0, 0, 1280, 1024);
    const QSize size(600, 300);
    const QPoint usual(100, 75);
    const struct {
        const char* what;
        QRect exercise;
        QPoint expected;
    } cases[] = {
        {"no exercise: its usual place", QRect(), usual},
        {"room on the right", QRect(2, 75, 562, 370), QPoint(572, 75)},
        {"room on the left only", QRect(660, 75, 562, 370), QPoint(52, 75)},
        {"room below only", QRect(400, 75, 562, 370), QPoint(400, 453)},
        {"room above only", QRect(400, 600, 562, 370), QPoint(400, 292)},
        {"no room anywhere: the screen's right edge", QRect(300, 300, 700, 500), QPoint(680, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint p = placeBeside(c.exercise, size, screen, usual);
        EXPECT_EQ(p, c.expected);
        // Without an exercise there is nothing to overlap, and in the last case overlap is
        // unavoidable: the exercise covers columns 300 to 999 and the window starts at 680.
        if (!c.exercise.isEmpty() && c.expected != QPoint(680, 300)) {
            EXPECT_FALSE(QRect(p, size).intersects(c.exercise));
        }
    }
}

}  // namespace
}  // namespace zentora
