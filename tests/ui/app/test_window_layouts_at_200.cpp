// At 200 % scaling every window laid out by Qt layouts shows its longest
// texts whole, inside the window, nothing covering anything else.

#include "screen_at_200.h"
#include "window_layout.h"

namespace zentora::testing {
namespace {

// A screen of 2560 x 1600 pixels at 200 %, as the screenshots have it.
const bool scaled = ScreenAt200(2560, 1600);

using WindowLayoutsAt200 = WindowLayouts;

TEST_F(WindowLayoutsAt200, EveryWindowShowsItsLongestTextsWhole)
{
    ASSERT_TRUE(scaled);
    ASSERT_DOUBLE_EQ(w.mainWindow->devicePixelRatioF(), 2.0);
    CheckEveryWindow();
}

}  // namespace
}  // namespace zentora::testing
