// The standard button pictures are the program's own, in every size they are
// drawn in, greyed when disabled; other pictures still come from the style,
// and nothing is read before a button is painted.

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/app/button_icons.h"

namespace zentora {
namespace {

// Pixmaps keep premultiplied alpha: compare in that form.
QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

const struct {
    QStyle::StandardPixmap kind;
    const char* name;
} Kinds[] = {{QStyle::SP_DialogOkButton, "ok"},
             {QStyle::SP_DialogCancelButton, "cancel"},
             {QStyle::SP_DialogHelpButton, "help"},
             {QStyle::SP_DialogCloseButton, "close"}};

TEST(StandardButtonIconTest, OurPictureAtEachSizeAndAtTwiceTheSize)
{
    QPushButton host;
    for (const auto& k : Kinds) {
        const QIcon icon = standardButtonIcon(k.kind, &host);
        ASSERT_FALSE(icon.isNull()) << k.name;
        for (int side : {16, 32, 64}) {
            SCOPED_TRACE(testing::Message() << k.name << " " << side);
            const QImage ours(QStringLiteral(":/zentora/icons/%1-%2.png").arg(QLatin1String(k.name)).arg(side));
            ASSERT_EQ(ours.size(), QSize(side, side));
            // Drawn, not empty: a good part opaque, the corners transparent.
            EXPECT_GT(OpaquePixels(ours), side * side / 20);
            for (const QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
                EXPECT_EQ(qAlpha(ours.pixel(corner)), 0);
            EXPECT_EQ(Argb(icon.pixmap(QSize(side, side)).toImage()), Argb(ours));
        }
        // At 200 % a 16-pixel button gets the 32-pixel picture, not one scaled up.
        const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(twice.devicePixelRatio(), 2.0) << k.name;
        EXPECT_EQ(Argb(twice.toImage()),
                  Argb(QImage(QStringLiteral(":/zentora/icons/%1-32.png").arg(QLatin1String(k.name)))))
            << k.name;
    }
}

TEST(StandardButtonIconTest, KindsDiffer)
{
    QPushButton host;
    for (const auto& a : Kinds) {
        for (const auto& b : Kinds) {
            if (a.kind >= b.kind) continue;
            EXPECT_NE(standardButtonIcon(a.kind, &host).pixmap(32).toImage(),
                      standardButtonIcon(b.kind, &host).pixmap(32).toImage())
                << a.name << " " << b.name;
        }
    }
}

// Highest difference between the colour channels of the opaque pixels.
int MostColourful(const QImage& image)
{
    int most = 0;
    const QImage argb = Argb(image);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            most = std::max({most, std::abs(qRed(p) - qGreen(p)), std::abs(qGreen(p) - qBlue(p)),
                             std::abs(qRed(p) - qBlue(p))});
        }
    return most;
}

TEST(StandardButtonIconTest, DisabledIsGreyed)
{
    QPushButton host;
    for (const auto& k : Kinds) {
        const QIcon icon = standardButtonIcon(k.kind, &host);
        for (int side : {16, 32}) {
            SCOPED_TRACE(testing::Message() << k.name << " " << side);
            const QImage normal = icon.pixmap(QSize(side, side), QIcon::Normal).toImage();
            const QImage disabled = icon.pixmap(QSize(side, side), QIcon::Disabled).toImage();
            ASSERT_EQ(disabled.size(), normal.size());
            EXPECT_NE(Argb(disabled), Argb(normal));
            EXPECT_GT(MostColourful(normal), 100);
            EXPECT_LT(MostColourful(disabled), 30);
        }
    }
}

TEST(StandardButtonIconTest, OtherPicturesComeFromTheStyle)
{
    QPushButton host;
    const QIcon ours = standardButtonIcon(QStyle::SP_ArrowBack, &host);
    const QIcon style = host.style()->standardIcon(QStyle::SP_ArrowBack, nullptr, &host);
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(ours.pixmap(16).toImage(), style.pixmap(16).toImage());
}

TEST(StandardButtonIconTest, ReadOnlyWhenFirstPainted)
{
    // The picture is written after the icon and its button were made: a
    // picture read any earlier would be missing from the painted button.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stem = QDir(dir.path()).filePath(QStringLiteral("mark-"));
    QPushButton button(lazyPictureIcon(stem + QStringLiteral("%1.png"), {16, 32, 64}), QString());
    button.setIconSize(QSize(16, 16));
    button.resize(60, 30);

    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 255));
    ASSERT_TRUE(picture.save(stem + QStringLiteral("16.png")));

    const QImage painted = button.grab().toImage();
    EXPECT_TRUE(painted.pixelColor(painted.width() / 2, painted.height() / 2) == QColor(255, 0, 255));
}

}  // namespace
}  // namespace zentora
