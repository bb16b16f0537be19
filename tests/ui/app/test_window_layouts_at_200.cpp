// At 200 % scaling every window laid out by Qt layouts shows its longest
// texts whole, inside the window, nothing covering anything else.

#include <QFile>
#include <QTemporaryDir>

#include "window_layout.h"

namespace zentora::testing {
namespace {

// Set before the shared main makes the QApplication: a screen of 2560 x 1600
// pixels at 200 %, as the screenshots have it.
QTemporaryDir screenDir;
const bool scaled = [] {
    const QString path = screenDir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 2560, "height": 1600,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
    return true;
}();

using WindowLayoutsAt200 = WindowLayouts;

TEST_F(WindowLayoutsAt200, EveryWindowShowsItsLongestTextsWhole)
{
    ASSERT_TRUE(scaled);
    ASSERT_DOUBLE_EQ(w.mainWindow->devicePixelRatioF(), 2.0);
    CheckEveryWindow();
}

}  // namespace
}  // namespace zentora::testing
