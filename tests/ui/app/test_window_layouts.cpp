// At a 14 pt system font every window laid out by Qt layouts grows with its
// texts: nothing cut off, nothing covered, nothing outside the window.

#include "window_layout.h"

namespace zentora::testing {
namespace {

class WindowLayoutsAt14Points : public WindowLayouts {
protected:
    void SetUp() override
    {
        QFont larger = systemFont_;
        larger.setPointSize(14);
        QApplication::setFont(larger);
        WindowLayouts::SetUp();
    }
    void TearDown() override
    {
        WindowLayouts::TearDown();
        QApplication::setFont(systemFont_);
    }

    const QFont systemFont_ = QApplication::font();
};

TEST_F(WindowLayoutsAt14Points, EveryWindowShowsItsLongestTextsWhole)
{
    ASSERT_EQ(QApplication::font().pointSize(), 14);
    CheckEveryWindow();
}

}  // namespace
}  // namespace zentora::testing
