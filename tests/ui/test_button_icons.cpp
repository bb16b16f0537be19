// The standard button pictures read straight from Qt's resources look as the
// style's own: same pixels in every mode the buttons use, at 1x and 2x.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

#include "ui/button_icons.h"

namespace zentora {
namespace {

TEST(StandardButtonIconTest, SamePixelsAsTheStyleInEveryMode)
{
    // Offscreen there is no icon theme, so the style falls back to the very
    // same resources: any difference is ours.
    QPushButton host;
    const QStyle::StandardPixmap kinds[] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                            QStyle::SP_DialogHelpButton, QStyle::SP_DialogCloseButton};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (QStyle::StandardPixmap kind : kinds) {
        const QIcon ours = StandardButtonIcon(kind, &host);
        const QIcon style = host.style()->standardIcon(kind, nullptr, &host);
        ASSERT_FALSE(ours.isNull());
        for (QIcon::Mode mode : modes) {
            for (int side : {16, 32}) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << " mode " << mode << " side " << side);
                const QImage a = ours.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage b = style.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
                ASSERT_EQ(a.size(), b.size());
                EXPECT_EQ(a, b);
            }
        }
    }
}

TEST(StandardButtonIconTest, OtherPicturesComeFromTheStyle)
{
    QPushButton host;
    const QIcon ours = StandardButtonIcon(QStyle::SP_ArrowBack, &host);
    const QIcon style = host.style()->standardIcon(QStyle::SP_ArrowBack, nullptr, &host);
    EXPECT_EQ(ours.pixmap(16).toImage(), style.pixmap(16).toImage());
}

}  // namespace
}  // namespace zentora
