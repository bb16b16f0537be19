// The reference window: sizes per list and level, the picture, modality and
// where the focus goes after it closes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "core/shared_state.h"
#include "ui/reference_window.h"

namespace zentora {
namespace {

class ReferenceWindowTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiseSharedState(s, 7, "/tmp"); }

    SharedState s;
};

TEST_F(ReferenceWindowTest, LayoutFollowsListAndLevel)
{
    struct Case {
        ReferenceList list;
        const char* caption;
        int unit;
    };
    const Case cases[] = {{ReferenceList::PositiveIons, "Mulige positive ioner", 100},
                          {ReferenceList::NegativeIons, "Mulige negative ioner", 120},
                          {ReferenceList::TrivialNames, "Mulige stoffer med trivialnavn", 40}};
    ReferenceWindow form(s);
    EXPECT_EQ(form.pos(), QPoint(100, 75));
    EXPECT_EQ(form.Label1->text(), "Formel");
    EXPECT_EQ(form.Label2->text(), "Navn");
    EXPECT_EQ(form.Label3->text(), "Formel");
    EXPECT_EQ(form.Label4->text(), "Navn");
    for (const Case& k : cases) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE(std::string(k.caption) + " " + std::to_string(level));
            s.StartSettings.LevelSetting = static_cast<std::uint8_t>(level);
            form.Fill(k.list);
            const int h = k.unit * level;
            EXPECT_EQ(form.windowTitle(), QString::fromUtf8(k.caption));
            EXPECT_EQ(form.Image1->geometry(), QRect(0, 32, 593, h + 30));
            EXPECT_EQ(form.Picture().size(), QSize(593, h + 30));
            EXPECT_EQ(form.Luk->geometry(), QRect(260, h + 70, 57, 25));
            EXPECT_EQ(form.size(), QSize(593, h + 100));
            // The dividing line runs down to H + 27, on silver.
            const QImage& picture = form.Picture();
            EXPECT_EQ(picture.pixelColor(287, 0), QColor(Qt::black));
            EXPECT_EQ(picture.pixelColor(287, h + 27), QColor(Qt::black));
            EXPECT_EQ(picture.pixelColor(287, h + 29), QColor(192, 192, 192));
            EXPECT_EQ(picture.pixelColor(592, h + 29), QColor(192, 192, 192));
        }
    }
}

TEST_F(ReferenceWindowTest, EntriesAreDrawnInBothHalves)
{
    ReferenceWindow form(s);
    s.StartSettings.LevelSetting = 1;
    form.Fill(ReferenceList::TrivialNames);
    // Level 1 has three trivial names: two on the first line, one on the second.
    auto inked = [&](QRect area) {
        const QImage& picture = form.Picture();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.pixelColor(x, y).lightness() < 100) return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(10, 12, 100, 24)));   // H2O
    EXPECT_TRUE(inked(QRect(150, 12, 100, 24)));  // vand
    EXPECT_TRUE(inked(QRect(300, 12, 100, 24)));  // H2SO4
    EXPECT_TRUE(inked(QRect(10, 42, 100, 24)));   // HNO3, second line
    EXPECT_FALSE(inked(QRect(300, 42, 280, 27)));  // nothing right of it
}

TEST_F(ReferenceWindowTest, ModalThenFocusByTheStateOfTheExercise)
{
    struct Case {
        bool open;
        std::uint8_t direction;
        const char* expected;
    };
    const Case cases[] = {{false, 1, "Ny"}, {false, 2, "Ny"}, {true, 1, "Edit1"}, {true, 2, "NavnTilFormel"}};
    using Entry = void (ReferenceWindow::*)();
    const Entry entries[] = {&ReferenceWindow::Muligepositiveioner1Click, &ReferenceWindow::Muligenegativeioner1Click,
                             &ReferenceWindow::Stoffermedtrivialnavne1Click};

    ReferenceWindow form(s);
    std::string focused;
    form.SetFocusTargets({[&] { focused += "Ny"; }, [&] { focused += "Edit1"; }, [&] { focused += "NavnTilFormel"; }});
    for (const Case& k : cases) {
        for (Entry entry : entries) {
            s.ExerciseOpen = k.open;
            s.Exercise.CurrentDirection = static_cast<Direction>(k.direction);
            focused.clear();
            bool wasModal = false;
            std::string focusWhileShown = "unset";
            QTimer::singleShot(0, &form, [&] {
                wasModal = QApplication::activeModalWidget() == &form;
                focusWhileShown = focused;
                form.Luk->click();
            });
            (form.*entry)();
            EXPECT_TRUE(wasModal);
            EXPECT_EQ(focusWhileShown, "") << "focus moves only after closing";
            EXPECT_EQ(focused, k.expected);
            EXPECT_FALSE(form.isVisible());
        }
    }
}

}  // namespace
}  // namespace zentora
