// The statistics window on a small screen at 200 % scaling: a screen of
// 1280 x 800 pixels leaves 640 x 400 to lay out, less than the window's usual
// size. It opens inside the screen's free area, whole, and its pages keep
// the room their contents need.

#include <QAction>
#include <QScreen>
#include <QTabWidget>

#include "program_fixture.h"
#include "screen_at_200.h"
#include "tests/support/generated_history.h"
#include "ui/history/history_commands.h"
#include "ui/history/statistics_window.h"

namespace zentora::testing {
namespace {

const bool scaled = ScreenAt200(1280, 800);

class StatisticsAt200 : public ProgramFixture {};

TEST_F(StatisticsAt200, OpensWhollyInsideTheScreenWithRoomForItsPages)
{
    ASSERT_TRUE(scaled);
    const QRect available = w.mainWindow->screen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(640, 400)) << "the screen is not the small one at 200 %";
    ASSERT_LT(available.height(), StatisticsWindow::UsualSize.height());

    // A history of a few weeks, so that every page has its chart.
    QTemporaryDir files;
    w.history->open(files.filePath(QStringLiteral("historik.sqlite")));
    ASSERT_TRUE(w.history->database());
    GenerateHistory(*w.history->database(), 300, QDateTime(QDate(2026, 1, 5), QTime(8, 0), Qt::UTC), 20);

    Child<QAction>(*w.mainWindow, "showStatistics")->trigger();
    StatisticsWindow* window = w.historyCommands->statisticsWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(available.contains(window->frameGeometry())) << window->frameGeometry().width() << "x"
                                                             << window->frameGeometry().height();
    auto* tabs = Child<QTabWidget>(*window, "StatistikFaner");
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(page);
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_TRUE(tabs->currentWidget()->findChild<QWidget*>()) << "the page has its chart";
        EXPECT_TRUE(available.contains(window->frameGeometry()));
        EXPECT_GE(window->width(), window->minimumSizeHint().width());
        EXPECT_GE(window->height(), window->minimumSizeHint().height());
    }
    window->close();
}

// The rule itself, with a window manager's frame: the usual size where it
// fits, centred; smaller and inside the free area where it does not; the
// title bar never above or left of it.
TEST_F(StatisticsAt200, FitsItsFrameIntoTheFreeArea)
{
    StatisticsWindow window(prompts);
    const QMargins frame(4, 30, 4, 4);
    const struct {
        QRect available;
        QSize size;  // expected; empty: smaller than usual, as large as fits
    } cases[] = {
        {QRect(0, 0, 1280, 800), StatisticsWindow::UsualSize},
        {QRect(100, 40, 1180, 760), StatisticsWindow::UsualSize},  // a panel on the left and at the top
        {QRect(0, 0, 640, 400), QSize(640 - 8, 400 - 34)},
        {QRect(640, 0, 640, 770), QSize(640 - 8, 620)},  // a second screen, beside the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available.width());
        window.fitInto(c.available, frame);
        const QRect framed = window.geometry().marginsAdded(frame);
        EXPECT_TRUE(c.available.contains(framed));
        EXPECT_EQ(window.size(), c.size);
        EXPECT_LE(std::abs(framed.center().x() - c.available.center().x()), 1);
    }
}

}  // namespace
}  // namespace zentora::testing
