// What the program needs once installed: its help file, found wherever the
// package was unpacked, and its icon in every size the menu may ask for.

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/app/help_viewer.h"
#include "ui/app/program_start.h"

namespace zentora {
namespace {

bool MakeFile(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(HelpFileChoice, BuildTreeBesideProgramOrInstalled)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = QDir(tmp.path()).canonicalPath();
    // A build tree with its help file, a sibling folder whose name starts
    // the same, and an unpacked package with its help file under usr/share.
    const QString build = root + "/build";
    const QString buildHelp = build + "/help/zenthlp.qhc";
    const QString unpacked = root + "/build-package/root/usr";
    ASSERT_TRUE(MakeFile(buildHelp));
    ASSERT_TRUE(MakeFile(unpacked + "/share/zentora/zenthlp.qhc"));
    ASSERT_TRUE(QDir().mkpath(build + "/ui"));
    ASSERT_TRUE(QDir().mkpath(build + "/tests/ui"));
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere/bin"));
    ASSERT_TRUE(QFile::link(build + "/ui", root + "/link-to-build-ui"));

    const HelpFileLocations where{buildHelp, build, "../share/zentora/zenthlp.qhc", "/usr/share/zentora/zenthlp.qhc"};
    struct Case {
        const char* what;
        QString programDir, expected;
    };
    const Case cases[] = {
        {"the program in the build tree", build + "/ui", buildHelp},
        {"a test program deeper in the build tree", build + "/tests/ui", buildHelp},
        {"the build tree reached through a link", root + "/link-to-build-ui", buildHelp},
        {"a package unpacked beside the build tree", unpacked + "/bin", unpacked + "/share/zentora/zenthlp.qhc"},
        {"no help beside the program", root + "/elsewhere/bin", "/usr/share/zentora/zenthlp.qhc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(chooseHelpFile(c.programDir, where), c.expected);
    }
}

TEST(HelpFileChoice, WithoutInstalledPathsTheBuildTreesFile)
{
    const HelpFileLocations onlyBuilt{"/b/help/zenthlp.qhc", QString(), QString(), QString()};
    EXPECT_EQ(chooseHelpFile("/usr/bin", onlyBuilt), "/b/help/zenthlp.qhc");
}

TEST(HelpFileChoice, ThisTestProgramUsesTheBuiltHelp)
{
    // The tests run inside the build tree, so they read the file just built.
    EXPECT_TRUE(helpFilePath().endsWith("/help/zenthlp.qhc")) << helpFilePath().toStdString();
    EXPECT_TRUE(QFileInfo::exists(helpFilePath())) << helpFilePath().toStdString();
}

// The window's sizes; the menu's are the installed theme icons.
TEST(ApplicationIconTest, EveryWindowSizeIsADrawnPicture)
{
    const QIcon icon = applicationIcon();
    QList<QSize> expected;
    for (int side : {16, 24, 32, 48, 64}) expected << QSize(side, side);
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    for (const QSize& size : expected) {
        SCOPED_TRACE(size.width());
        const QImage picture = icon.pixmap(size).toImage();
        ASSERT_EQ(picture.size(), size);
        // Transparent in the corner outside the rounded square, opaque in the middle.
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size.width() / 2, size.height() / 2)), 255);
    }
}

}  // namespace
}  // namespace zentora
