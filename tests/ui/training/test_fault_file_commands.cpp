// Faults of the file system under the high-score commands of the program's
// menu: a directory that takes no files, a disk that fills or a write that
// stops part-way, a file that vanishes or turns into something else between
// the dialog and the command. Each ends in the command's own message or the
// general error report; the list in memory and the file already on disk stay
// whole, and the program goes on: the next command and the next exercise work.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "core/score_file.h"
#include "fake_prompts.h"
#include "program_fixture.h"
#include "tests/ui/find_child.h"
#include "ui/training/score_file_commands.h"

namespace zentora {
using testing::Child;
namespace {

const QString NoSuchFileMessage = QString::fromUtf8("Der findes ingen fil af det navn – intet er indlæst");
const QString NotDeletedMessage = QString::fromUtf8("Filen eksisterer ikke – intet er slettet");

QByteArray Encoded(const TopTenTable& list)
{
    const std::string bytes = EncodeTopTenList(list);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class FileFaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        start = QDir::tempPath() + QStringLiteral("/zentora-fault-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        QDir(start).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(start));
        prompts.yesNo.otherwise = true;  // loading over unsaved names goes ahead

        // The file of an earlier save, and a different list in memory.
        for (int i = 1; i <= 11; ++i) {
            onDisk[i].Name = std::string("Gammel ") + std::to_string(i);
            onDisk[i].Score = 200 - i;
        }
        for (int i = 1; i <= 11; ++i) {
            inMemory[i].Name = std::string("Ny ") + std::to_string(i);
            inMemory[i].Score = 100 - i;
        }
        StartProgramIn(start);
    }

    // The program started in dir, with the list in memory.
    void StartProgramIn(const QString& dir)
    {
        w = ProgramWindows{};
        ProgramSetup setup;
        setup.random.Seed(5);
        setup.startDirectory = dir.toStdString();
        w = createProgramWindows(setup, {.showAboutBox = false}, &prompts);
        w.mainWindow->show();
        QApplication::processEvents();
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->stop();
        w.session->TopTenList().Load(inMemory);
    }

    const TopTenTable& List() const { return w.session->TopTenList().List(); }
    const Training& training() const { return w.session->Training(); }

    // What a fault may have done to the disk is undone.
    void UndoFaults()
    {
        for (const auto& undo : cleanups) undo();
        cleanups.clear();
    }

    void TearDown() override
    {
        UndoFaults();
        QDir(start).removeRecursively();
    }

    void WriteOldFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(Encoded(onDisk)), 880);
    }

    // A command of the file menu, as the menu runs it.
    void Run(const char* menuItem, const QString& chosen)
    {
        answer = chosen;
        QAction* item = w.mainWindow->findChild<QAction*>(QString::fromLatin1(menuItem));
        ASSERT_TRUE(item && item->isEnabled()) << menuItem;
        item->trigger();
        betweenChoiceAndOpen = nullptr;
    }

    // Nothing left beside the file: no temporary copy of a failed save.
    QStringList EntriesOf(const QString& dir) const
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    }

    // The program goes on after the fault: the list saved to a fresh file
    // reads back the same, and an exercise can be answered.
    void ExpectProgramGoesOn(const QString& dir)
    {
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->start(3600 * 1000);
        QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "newExerciseButton"), Qt::LeftButton);
        ASSERT_TRUE(training().IsOpen());
        Child<QLineEdit>(*w.nameDialog, "answerEdit")->setText(fromCp1252(ComposedName(training().Exercise()).view()));
        QTest::keyClick(Child<QLineEdit>(*w.nameDialog, "answerEdit"), Qt::Key_Return);
        EXPECT_TRUE(training().IsSettled());
        EXPECT_GT(training().TotalScore(), 0);
        inMemory = List();

        warnings.clear();
        errors.clear();
        const QString fresh = dir + "/igen.ztr";
        Run("saveTopTenFile", fresh);
        w.session->TopTenList().Load(TopTenTable{});
        Run("openTopTenFile", fresh);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        EXPECT_EQ(Encoded(List()), Encoded(inMemory));
    }

    // A directory in which no file may be created, not even by root: a
    // read-only tmpfs mounted over it when the machine allows, else the
    // immutable attribute, else (not root) the permission bits.
    bool MakeUnwritable(const QString& dir)
    {
        const QByteArray path = QFile::encodeName(dir);
        if (geteuid() == 0 && mount("zentora-fault", path.constData(), "tmpfs", 0, "size=64k") == 0) {
            cleanups.push_back([path] { umount2(path.constData(), MNT_DETACH); });
            WriteOldFile(dir + "/liste.ztr");
            if (mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return false;
        } else {
            WriteOldFile(dir + "/liste.ztr");
            if (geteuid() == 0 && QProcess::execute("chattr", {"+i", dir}) == 0)
                cleanups.push_back([dir] { QProcess::execute("chattr", {"-i", dir}); });
            chmod(path.constData(), 0555);
            cleanups.push_back([path] { chmod(path.constData(), 0755); });
        }
        const QString probe = dir + "/probe";
        QFile file(probe);
        if (file.open(QIODevice::WriteOnly)) {
            file.remove();
            return false;
        }
        return true;
    }

    QString start;
    testing::FakePrompts prompts;
    ProgramWindows w;
    QString& answer = prompts.files.otherwise;
    // What happens between the user's choice and the command's open.
    std::function<void()>& betweenChoiceAndOpen = prompts.whileChoosingFile;
    QStringList& warnings = prompts.warnings;
    QStringList& errors = prompts.errors;
    TopTenTable onDisk{}, inMemory{};
    std::vector<std::function<void()>> cleanups;
};

TEST_F(FileFaultTest, SavingIntoADirectoryThatTakesNoFilesKeepsTheOldFile)
{
    const QString dir = start + "/fast";
    ASSERT_TRUE(QDir().mkpath(dir));
    StartProgramIn(dir);
    if (!MakeUnwritable(dir)) GTEST_SKIP() << "no way to make a directory unwritable here";

    Run("saveTopTenFile", dir + "/liste.ztr");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("liste.ztr")) << errors[0].toStdString();
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(ReadFile(dir + "/liste.ztr"), Encoded(onDisk));
    EXPECT_EQ(EntriesOf(dir), QStringList{"liste.ztr"});
    EXPECT_EQ(w.fileCommands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
    EXPECT_EQ(Encoded(List()), Encoded(inMemory));

    // Deleting there fails with the command's message; the file stays.
    Run("deleteTopTenFile", dir + "/liste.ztr");
    EXPECT_EQ(warnings, QStringList{NotDeletedMessage});
    EXPECT_EQ(ReadFile(dir + "/liste.ztr"), Encoded(onDisk));

    // Loading from it is allowed.
    Run("openTopTenFile", dir + "/liste.ztr");
    EXPECT_EQ(Encoded(List()), Encoded(onDisk));
    w.session->TopTenList().Load(inMemory);

    UndoFaults();
    ExpectProgramGoesOn(dir);
}

// A write that stops part-way: the process may write only so many bytes into
// any file (as on a disk that fills), so the save fails after a part of the
// 880 bytes.
TEST_F(FileFaultTest, SaveThatStopsPartWayLeavesTheOldFileWhole)
{
    const QString chosen = start + "/liste.ztr";
    WriteOldFile(chosen);
    for (const rlim_t allowed : {rlim_t{0}, rlim_t{1}, rlim_t{80}, rlim_t{500}, rlim_t{879}}) {
        SCOPED_TRACE(allowed);
        warnings.clear();
        errors.clear();
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit limited = old;
        limited.rlim_cur = allowed;
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        Run("saveTopTenFile", chosen);
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);

        ASSERT_EQ(errors.size(), 1) << "file now " << QFileInfo(chosen).size() << " bytes";
        // The report says what happened, also where the system gives no text.
        EXPECT_TRUE(errors[0].startsWith("Top-ti-listen blev ikke gemt i " + chosen)) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains("Unknown error")) << errors[0].toStdString();
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(ReadFile(chosen), Encoded(onDisk));
        EXPECT_EQ(EntriesOf(start), QStringList{"liste.ztr"});
        EXPECT_EQ(w.fileCommands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
        EXPECT_EQ(Encoded(List()), Encoded(inMemory));
    }
    ExpectProgramGoesOn(start);
}

// The same on a file system that is really full.
TEST_F(FileFaultTest, SaveOnAFullDiskLeavesTheOldFileWhole)
{
    const QString dir = start + "/lille";
    ASSERT_TRUE(QDir().mkpath(dir));
    const QByteArray path = QFile::encodeName(dir);
    if (geteuid() != 0 || mount("zentora-fault", path.constData(), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    cleanups.push_back([path] { umount2(path.constData(), MNT_DETACH); });
    StartProgramIn(dir);
    WriteOldFile(dir + "/liste.ztr");
    {
        QFile filler(dir + "/fyld");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    Run("saveTopTenFile", dir + "/liste.ztr");
    ASSERT_EQ(errors.size(), 1) << "file now " << QFileInfo(dir + "/liste.ztr").size() << " bytes";
    EXPECT_EQ(ReadFile(dir + "/liste.ztr"), Encoded(onDisk));
    EXPECT_EQ(EntriesOf(dir), (QStringList{"fyld", "liste.ztr"}));
    EXPECT_EQ(Encoded(List()), Encoded(inMemory));

    ASSERT_TRUE(QFile::remove(dir + "/fyld"));
    ExpectProgramGoesOn(dir);
}

// Between the choice in the dialog and the command's own open, the chosen
// file is removed, or something that is no high-score file takes its place.
TEST_F(FileFaultTest, FileThatChangesAfterTheChoice)
{
    const QString chosen = start + "/liste.ztr";
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
    } changes[] = {
        {"vanished", [](const QString& p) { QFile::remove(p); }},
        {"replaced by a directory",
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkpath(p + "/indhold");
         }},
        {"replaced by a directory holding a file",
         [](const QString& p) {
             QFile::remove(p);
             QDir().mkpath(p);
             QFile f(p + "/vigtig.txt");
             if (f.open(QIODevice::WriteOnly)) f.write("behold mig");
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        QDir(chosen).removeRecursively();
        QFile::remove(chosen);
        WriteOldFile(chosen);
        const bool vanished = std::string_view(c.what) == "vanished";

        // Load: the command's message, the list and the name as before a load.
        warnings.clear();
        errors.clear();
        betweenChoiceAndOpen = [&] { c.change(chosen); };
        Run("openTopTenFile", chosen);
        EXPECT_EQ(warnings, QStringList{NoSuchFileMessage});
        EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
        EXPECT_EQ(Encoded(List()), Encoded(inMemory));
        EXPECT_EQ(w.fileCommands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));

        // Delete: the command's message, and a directory is not removed.
        warnings.clear();
        QDir(chosen).removeRecursively();
        QFile::remove(chosen);
        WriteOldFile(chosen);
        betweenChoiceAndOpen = [&] { c.change(chosen); };
        Run("deleteTopTenFile", chosen);
        EXPECT_EQ(warnings, QStringList{NotDeletedMessage});
        EXPECT_EQ(QFileInfo(chosen).isDir(), !vanished);
        if (!vanished) {
            EXPECT_FALSE(EntriesOf(chosen).isEmpty());
        }

        // Save: a vanished file is simply written anew; a directory in its
        // place is reported and kept with what it holds.
        warnings.clear();
        errors.clear();
        QDir(chosen).removeRecursively();
        QFile::remove(chosen);
        WriteOldFile(chosen);
        betweenChoiceAndOpen = [&] { c.change(chosen); };
        Run("saveTopTenFile", chosen);
        EXPECT_TRUE(warnings.isEmpty());
        if (vanished) {
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(ReadFile(chosen), Encoded(inMemory));
        } else {
            EXPECT_EQ(errors.size(), 1);
            EXPECT_TRUE(QFileInfo(chosen).isDir());
            EXPECT_FALSE(EntriesOf(chosen).isEmpty());
        }
        EXPECT_EQ(Encoded(List()), Encoded(inMemory));
        QDir(chosen).removeRecursively();
        QFile::remove(chosen);
    }
    ExpectProgramGoesOn(start);
}

// A named pipe where the file was: opening it for reading would wait for a
// writer that never comes, and the program would hang. It is no file to load.
TEST_F(FileFaultTest, PipeInPlaceOfTheFileIsNotWaitedFor)
{
    const QString chosen = start + "/liste.ztr";
    const QByteArray path = QFile::encodeName(chosen);
    ASSERT_EQ(mkfifo(path.constData(), 0644), 0);

    // Should the command open the pipe anyway, a writer comes and goes so that
    // this test fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread unblocker([&] {
        while (!done) {
            const int fd = open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                close(fd);
                return;
            }
            std::this_thread::yield();
        }
    });
    Run("openTopTenFile", chosen);
    done = true;
    unblocker.join();

    EXPECT_EQ(warnings, QStringList{NoSuchFileMessage});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
    EXPECT_EQ(Encoded(List()), Encoded(inMemory));
    QFile::remove(chosen);
    ExpectProgramGoesOn(start);
}

}  // namespace
}  // namespace zentora
