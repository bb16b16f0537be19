// The About box: its texts, the logo (yellow H2O on red, the 2 low and small)
// and a fresh modal box each time it is opened from the menu.

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "find_child.h"
#include "ui/app/about_dialog.h"
#include "ui/render/formula_view.h"
#include "ui/app/program_windows.h"

using namespace zentora;
using zentora::testing::Child;

namespace {

// Rows and columns that hold yellow pixels.
QRect YellowBounds(const QImage& image, int fromX, int toX)
{
    // A default QRect is null, and uniting it with a rectangle gives that rectangle, so the first
    // yellow pixel sets the bounds and later ones widen them. With no yellow pixel it stays null,
    // which callers detect with isEmpty().
    QRect bounds;
    // The column range is half-open: toX itself is left out, so adjoining strips share no column.
    // It is also cut at the image's width, so a strip may reach past the edge.
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < std::min(toX, image.width()); ++x)
            if (image.pixelColor(x, y) == Qt::yellow) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST(AboutBox, ShowsTheProgramsTexts)
{
    AboutDialog box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Vedrørende programmet ZENTORA"));
    EXPECT_EQ(Child<QLabel>(&box, "productNameLabel")->text(), QStringLiteral("Programmet ZENTORA"));
    EXPECT_EQ(Child<QLabel>(&box, "versionLabel")->text(), QStringLiteral("Version 4,1"));
    EXPECT_EQ(Child<QLabel>(&box, "yearLabel")->text(), QStringLiteral("2001"));
    EXPECT_EQ(Child<QLabel>(&box, "commentsLabel")->text(),
              QStringLiteral("Programmet bruges til træning af navngivning og formelskrivning i uorganisk kemi"));
    EXPECT_EQ(Child<QPushButton>(&box, "okButton")->text(), QStringLiteral("OK"));
    // Laid out for 120 pixels per inch, shown at 96.
    EXPECT_EQ(box.size(), QSize(404, 285));
}

TEST(AboutBox, LogoIsAYellowH2OOnRedWithTheTwoAsASubscript)
{
    AboutDialog box;
    const QImage& logo = Child<FormulaView>(&box, "logo")->image();
    EXPECT_EQ(logo.pixelColor(0, 0), Qt::black);  // outline with the default pen
    EXPECT_EQ(logo.pixelColor(5, 5), Qt::red);
    // Nothing is drawn on this canvas; it only measures. The text starts at x = 10, so were H 29
    // pixels wide and the 2 13 wide, the strips would be 10 to 38, 39 to 51 and from 52 on.
    QtCanvas measure(10, 10);
    measure.SetFontName("Arial");
    measure.SetFontSize(40);
    const int w1 = measure.TextWidth("H");
    measure.SetFontSize(24);
    const int w2 = measure.TextWidth("2");
    const QRect h = YellowBounds(logo, 10, 10 + w1);
    const QRect two = YellowBounds(logo, 10 + w1, 10 + w1 + w2);
    const QRect o = YellowBounds(logo, 10 + w1 + w2, logo.width());
    // The comparisons below need real bounds: an empty rectangle has height 0, so a missing 2
    // would pass as lower in height than the H.
    ASSERT_FALSE(h.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    ASSERT_FALSE(o.isEmpty());
    // Rows count downwards, so the greater bottom lies lower on the picture.
    EXPECT_GT(two.bottom(), h.bottom());
    EXPECT_LT(two.height(), h.height());
    EXPECT_NEAR(o.top(), h.top(), 3);
}

TEST(AboutBox, MenuOpensAFreshModalBoxThatOkCloses)
{
    ProgramWindows w = createProgramWindows(ProgramSetup{}, {.showAboutBox = false});
    w.mainWindow->show();
    QAction* item = w.mainWindow->findChild<QAction*>(QStringLiteral("about"));
    ASSERT_NE(item, nullptr);
    int destroyed = 0;
    for (int round = 0; round < 2; ++round) {
        bool seen = false;
        // Queued before the trigger because trigger() does not return until the box closes; the
        // box's own event loop runs this. A failed ASSERT leaves only the lambda, and seen then
        // stays false for the check after the trigger.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            QObject::connect(box, &QObject::destroyed, [&] { ++destroyed; });
            EXPECT_EQ(Child<FormulaView>(box, "logo")->image().pixelColor(5, 5), Qt::red);
            QTest::mouseClick(Child<QPushButton>(box, "okButton"), Qt::LeftButton);
        });
        item->trigger();
        EXPECT_TRUE(seen);
        // Destroyed when it closed; the next one is a new box.
        EXPECT_EQ(destroyed, round + 1);
        // This list holds hidden windows too, so a box that was merely hidden instead of destroyed
        // would be found here.
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<AboutDialog*>(top), nullptr);
    }
}

}  // namespace
