// StartProgram, as main() and the start-up benchmark call it: the seed fixes
// the random source, the start settings of the last run come back, Qt speaks
// Danish while the program lives, and the main window is shown filling the
// screen after the About box.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/random_source.h"
#include "core/exercise_record.h"
#include "ui/app/command_line.h"
#include "tests/support/composing.h"
#include "ui/app/program_start.h"

namespace zentora {
namespace {

// The About box is modal inside StartProgram; this closes it once it shows.
class AboutBoxCloser {
public:
    AboutBoxCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                closed_ = box->objectName();
                box->reject();
            }
        });
        timer_.start();
    }
    QString Closed() const { return closed_; }

private:
    QTimer timer_;
    QString closed_;
};

QString QtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(StartProgramTest, SeededDanishAndFillingTheScreen)
{
    ASSERT_EQ(QtCancel(), QStringLiteral("Cancel"));
    {
        AboutBoxCloser closer;
        const StartedProgram program = startProgram(programSetup(12345u));
        EXPECT_EQ(closer.Closed(), QStringLiteral("aboutBox"));

        // The seed poses what a session of its own seed poses.
        Session expected(testing::Seeded(12345u));
        Session& started = *program.windows.session;
        for (int i = 0; i < 5; ++i) {
            started.NextExercise();
            expected.NextExercise();
            EXPECT_EQ(started.Training().Rows(), expected.Training().Rows()) << i;
        }
        // The clock did not run while the About box showed: it waits for the first exercise.
        EXPECT_EQ(expected.Training().SecondsLeft(), started.Training().SecondsLeft());

        EXPECT_EQ(QtCancel(), QStringLiteral("Annuller"));
        EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("ZENTORA"));
        EXPECT_EQ(QCoreApplication::applicationVersion(), programVersion());
        EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), applicationIcon().availableSizes());
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("zentora"));

        MainWindow* main = program.windows.mainWindow.get();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->size(), QGuiApplication::primaryScreen()->availableGeometry().size());
    }
    // The translator goes with the program.
    EXPECT_EQ(QtCancel(), QStringLiteral("Cancel"));
}

TEST(StartProgramTest, WithoutASeedTheSourceIsNotFixed)
{
    // Starts a millisecond apart are seeded differently by the time of day;
    // the same moment gives the same draws. The clock is given, not read.
    using namespace std::chrono;
    const system_clock::time_point morning = system_clock::time_point{} + days(20000) + hours(8);
    const system_clock::time_point starts[] = {morning, morning + milliseconds(1), morning};
    std::uint32_t states[3];
    for (int i = 0; i < 3; ++i) states[i] = programSetup(std::nullopt, starts[i]).random.State();
    EXPECT_NE(states[0], states[1]);
    EXPECT_EQ(states[0], states[2]);
}

// The store is the test run's own (tests/ui/qt_test_main.cpp).
TEST(StartProgramTest, StartsWithTheSettingsOfTheLastRun)
{
    {
        QSettings store("ZENTORA", "ZENTORA");
        store.setValue("Startindstillinger/Niveau", 2);
        store.setValue("Startindstillinger/Opgavetype", 3);
        store.setValue("Startindstillinger/Stoftype", 2);
        store.setValue("Startindstillinger/Tiden", 3);
    }
    {
        AboutBoxCloser closer;
        const StartedProgram program = startProgram(programSetup(1u));
        const Session& s = *program.windows.session;
        EXPECT_EQ(s.Settings().LevelSetting, 2);
        EXPECT_EQ(s.Settings().TaskTypeSetting, 3);
        EXPECT_EQ(s.Settings().SubstanceTypeSetting, 2);
        EXPECT_EQ(s.Settings().TimeSetting, 3);
        EXPECT_EQ(s.Training().SecondsLeft(), 15 * 60);  // the clock starts with the time chosen
    }
    QSettings("ZENTORA", "ZENTORA").clear();
}

// Top-ti files are saved in the folder the program started in: its whole
// name as the file system gives it, however long, letters beyond ASCII too.
TEST(StartProgramTest, TheStartDirectoryIsTheCurrentOneWhole)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/zentora-start-%1-s\u00f8ren-").arg(QCoreApplication::applicationPid()) +
                        QString(200, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    const std::string start = programSetup(1u).startDirectory;
    QDir::setCurrent(before);
    QDir(dir).removeRecursively();
    EXPECT_EQ(start, dir.toStdString());
}

}  // namespace
}  // namespace zentora
