// The file menu's high-score commands against real files: what is loaded,
// saved and deleted, by which name, what each refusal says, what they ask
// first and what they say afterwards.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include <string>
#include <vector>

#include "core/score_file.h"
#include "core/exercise_record.h"
#include "fake_prompts.h"
#include "score_test_support.h"
#include "ui/app/dialog_prompts.h"
#include "ui/training/score_file_commands.h"

namespace zentora {
namespace {

// Runs the open, save and delete commands on real files in a temporary directory, while fakes
// answer the dialogs and record what the pupil would see. A test sets the file the dialog will
// return, runs a command and compares the disk, the list in memory, the remembered file name and
// the recorded texts. That name and those texts carry over from one command to the next, so a test
// that loops over cases clears the records it compares in each round. The Danish messages are
// compared word for word, hence the shared constants. One test uses the real file dialogs instead,
// to read their buttons.
const QString ExtensionMessage = QString::fromUtf8("Top-ti-filer skal have endelsen .ztr");
const QString NoSuchFileMessage = QString::fromUtf8("Der findes ingen fil af det navn – intet er indlæst");
// The directory is appended just as the commands were given it, without a closing slash, so a test
// with its own start directory passes that one.
QString SaveDirectoryMessage(const QString& startDirectory)
{
    return QString::fromUtf8("Du kan kun gemme top-ti-filer i den mappe, programmet blev startet fra:\n") + startDirectory;
}
QString DeleteDirectoryMessage(const QString& startDirectory)
{
    return QString::fromUtf8("Du kan kun slette top-ti-filer i den mappe, programmet blev startet fra:\n") + startDirectory;
}
const QString WildcardMessage =
    QString::fromUtf8("Du kan ikke slette flere filer på én gang. Brug et entydigt filnavn");
// Expected for a directory with a fitting name as well as for a name that does not exist.
const QString NotDeletedMessage = QString::fromUtf8("Filen eksisterer ikke – intet er slettet");

// Every test gets its own tree: start is the directory the commands are told the program was
// started from, and other lies outside it, where saving and deleting are normally refused but
// loading is allowed.
class ScoreFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A lower-case root of our own, so that folded and chosen names of
        // files in it may be equal.
        static int counter = 0;
        // The process id keeps simultaneous runs apart and the counter keeps the tests of one run
        // apart: the second test in process 4711 works in zentora-score-4711-2.
        root = QDir::tempPath() + QStringLiteral("/zentora-score-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // A run that was cut short may have left a directory of this name, since process ids are
        // reused.
        QDir(root).removeRecursively();
        start = root + "/start";
        other = root + "/other";
        // If this fails, SetUp ends here and GoogleTest does not run the test body, which would
        // otherwise meet a null commands pointer.
        ASSERT_TRUE(QDir().mkpath(start));
        ASSERT_TRUE(QDir().mkpath(other));
        commands = std::make_unique<ScoreFileCommands>(topTen, start.toStdString(), link, prompts);
    }

    void TearDown() override
    {
        // The immutable flag has to go first: while it is set not even root can remove the file,
        // and the tree would stay behind.
        for (const QString& path : protectedFiles) QProcess::execute("chattr", {"-i", path});
        QDir(root).removeRecursively();
    }

    void FillList()
    {
        // The names are single bytes as in Latin-1, not UTF-8. The third literal is split because
        // a hex escape takes in every hex digit that follows, so the b of "bletr" would become
        // part of the escape.
        const char* names[] = {"S\xF8ren \xC5g\xE5rd", "Ida", "\xC6" "bletr\xE6", "Bo"};
        TopTenTable list{};
        for (int i = 1; i <= 4; ++i) {
            list[i].Name = names[i - 1];
            // Gives 90, 80, 70 and 60 for places 1 to 4; places 5 to 9 stay empty.
            list[i].Score = 100 - 10 * i;
        }
        // A score without a name, and an entry after the tenth, show whether a round trip keeps
        // the places that are easily dropped.
        list[10].Score = -5;
        list[11].Name = "Reserve";
        list[11].Score = -7;
        // Load, unlike Enter, leaves nothing marked as unsaved, so a test starting from this list
        // is not asked about losing names.
        topTen.Load(list);
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty result as an empty file, so callers
        // should compare with contents that are not empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray Encoded(const TopTenTable& list)
    {
        const std::string bytes = EncodeTopTenList(list);
        // The length is passed along because the bytes may include zeros, at which a plain C
        // string would end.
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    // A file nobody may write, not even root (who ignores permission bits).
    void MakeReadOnly(const QString& path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // The file is noted only if chattr succeeded, which depends on the file system and on the
        // tool being there. As root, an empty protectedFiles therefore means that the file can
        // still be written.
        if (geteuid() == 0 && QProcess::execute("chattr", {"+i", path}) == 0) protectedFiles << path;
    }

    void Load(const QString& chosen)
    {
        // The answer stays in force after the call, so a later command run directly gets the same
        // file until answer is changed or cleared.
        answer = chosen;
        commands->openScoreFile();
    }
    void Save(const QString& chosen)
    {
        answer = chosen;
        commands->saveScoreFile();
    }
    void Delete(const QString& chosen)
    {
        answer = chosen;
        commands->deleteScoreFile();
    }

    void ExpectListEquals(const TopTenTable& expected)
    {
        // Compares the lists as they would be written to disk, so every place that goes into the
        // file counts, not only the named ones.
        EXPECT_EQ(Encoded(topTen.List()), Encoded(expected));
    }

    QString root, start, other;
    TopTen topTen;
    testing::FakeMainWindowLink link;
    testing::FakePrompts prompts;
    // In the start directory; made by SetUp, which makes the directory.
    std::unique_ptr<ScoreFileCommands> commands;
    // This and the references below are aliases into prompts, which is why they are declared after
    // it: setting answer changes what the fake dialog returns, and clearing warnings empties the
    // fake's own record.
    QString& answer = prompts.files.otherwise;  // to every file dialog; "" cancels
    bool& yes = prompts.yesNo.otherwise;        // to every question
    const std::vector<FileDialogRequest>& requests = prompts.fileRequests;
    QStringList& questions = prompts.questions;
    QStringList& warnings = prompts.warnings;
    QStringList& errors = prompts.errors;
    QStringList protectedFiles;
};

TEST_F(ScoreFileCommandsTest, SaveAndLoadKeepTheListAndTheNameAsChosen)
{
    FillList();
    const TopTenTable saved = topTen.List();
    const QString chosen = start + "/Liste.ZTR";
    Save(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(QFileInfo(chosen).size(), 880);
    // Tells the two spellings apart, so the tests need a file system where upper and lower case
    // differ.
    EXPECT_FALSE(QFileInfo::exists(start + "/liste.ztr"));
    EXPECT_EQ(commands->scoreFileName(), chosen);

    // The list is emptied first, so that the comparison below can only succeed if the file brought
    // the entries back.
    topTen.Load(TopTenTable{});
    Load(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    ExpectListEquals(saved);
    // Kept folded for comparison and display; the file was opened as chosen.
    EXPECT_EQ(commands->scoreFileName(), chosen.toLower());
}

TEST_F(ScoreFileCommandsTest, DialogsShowTheirTitlesFiltersAndPresets)
{
    // The fake still records each request before the command gives up, so cancelling is enough to
    // see what the dialogs were asked to show.
    answer.clear();  // every dialog cancelled
    commands->openScoreFile();
    commands->saveScoreFile();
    commands->deleteScoreFile();
    ASSERT_EQ(requests.size(), 3u);
    const struct {
        const char* title;
        const char* filter;
        const char* preset;
    } expected[3] = {
        {"Åbn top-ti-fil", "Top-ti-filer (*.ztr)", "HI-SCORE.ZTR"},
        {"Gem top-ti-listen", "Top-ti-filer (*.ztr)", "HI-SCORE.ZTR"},
        {"Slet top-ti-fil", "Top-ti-filer (*.ztr)", "*.ztr"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(requests[i].filter, QString::fromUtf8(expected[i].filter));
        EXPECT_EQ(requests[i].presetName, QString::fromUtf8(expected[i].preset));
        EXPECT_EQ(requests[i].directory, start);
    }
    // The open dialog gives back a name in another case, too: it is looked for.
    EXPECT_EQ(requests[0].fileMode, QFileDialog::AnyFile);
    // With a default suffix, Qt's dialog completes a typed name without an ending: "liste" becomes
    // "liste.ztr".
    EXPECT_EQ(requests[1].defaultSuffix, "ztr");
    EXPECT_TRUE(requests[1].confirmOverwrite);
    EXPECT_TRUE(warnings.isEmpty());
    // Three cancelled dialogs have left the name the commands began with.
    EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
}

// Capitals in the ending are accepted, but a second dot in the name is not: "liste.ztr.ztr" is
// refused although it ends in .ztr. Directories must match exactly, so both the parent of the
// start directory and a directory beneath it are refused.
TEST_F(ScoreFileCommandsTest, SaveChecksTheExtensionAndTheDirectory)
{
    const struct {
        QString chosen;
        QString message;  // empty: saved
    } cases[] = {
        {start + "/Liste.ZTR", {}},
        {start + "/hi-score.ztr", {}},
        {start + "/liste.ztr.bak", ExtensionMessage},
        {start + "/liste.ztr.ztr", ExtensionMessage},
        {start + "/liste.txt", ExtensionMessage},
        {other + "/liste.ztr", SaveDirectoryMessage(start)},
        {start + "/under/liste.ztr", SaveDirectoryMessage(start)},
        {root + "/liste.ztr", SaveDirectoryMessage(start)},
    };
    // The directory has to exist, so that the refusal comes from the rule about directories and
    // not from a failed write.
    QDir().mkpath(start + "/under");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        warnings.clear();
        link.statusMessages.clear();
        answer = c.chosen;
        // The return value, the file on disk, the warning and the status text must all agree on
        // whether the list was saved; an empty message stands for saved in each of them.
        EXPECT_EQ(commands->saveScoreFile(), c.message.isEmpty());
        EXPECT_EQ(QFileInfo::exists(c.chosen), c.message.isEmpty());
        EXPECT_EQ(warnings, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A save says where the list went.
        EXPECT_EQ(link.statusMessages,
                  c.message.isEmpty() ? QStringList{"Top-ti-listen er gemt i " + c.chosen} : QStringList());
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScoreFileCommandsTest, DeleteChecksExtensionDirectoryWildcardsAndExistence)
{
    // Two of the files differ only in case and a third has the same name in the other directory,
    // so deleting too much would show at the end.
    const QStringList files = {start + "/Liste.ZTR", start + "/liste.ztr", start + "/andet.txt", other + "/liste.ztr"};
    for (const QString& f : files) WriteFile(f, QByteArray(880, '\0'));
    // Has the right ending and place but is a directory, so only the check for an existing file
    // can stop it.
    ASSERT_TRUE(QDir().mkpath(start + "/mappe.ztr"));
    const struct {
        QString chosen;
        QString message;  // empty: asked, then deleted
    } cases[] = {
        {start + "/andet.txt", ExtensionMessage},
        {other + "/liste.ztr", DeleteDirectoryMessage(start)},
        {start + "/*.ztr", WildcardMessage},
        {start + "/list?.ztr", WildcardMessage},
        {start + "/mangler.ztr", NotDeletedMessage},
        {start + "/mappe.ztr", NotDeletedMessage},
        {start + "/Liste.ZTR", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        warnings.clear();
        questions.clear();
        Delete(c.chosen);
        EXPECT_EQ(warnings, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Only a file that can go is asked about.
        EXPECT_EQ(questions.size(), c.message.isEmpty() ? 1 : 0);
    }
    // Questions are cleared in each round, so this is the one from the last case, the only one
    // that gets as far as asking.
    EXPECT_EQ(questions, QStringList{"Vil du slette Liste.ZTR?"});
    // Status messages are not cleared in the loop, so this also shows that the refusals before it
    // wrote none.
    EXPECT_EQ(link.statusMessages, QStringList{"Filen Liste.ZTR er slettet."});
    // Only the file named exactly as chosen is gone.
    EXPECT_FALSE(QFileInfo::exists(start + "/Liste.ZTR"));
    EXPECT_TRUE(QFileInfo::exists(start + "/liste.ztr"));
    EXPECT_TRUE(QFileInfo::exists(start + "/andet.txt"));
    EXPECT_TRUE(QFileInfo::exists(other + "/liste.ztr"));
    EXPECT_TRUE(QFileInfo(start + "/mappe.ztr").isDir());
    // Deleting a file does not change the name that the next save or open starts from.
    EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
}

TEST_F(ScoreFileCommandsTest, DeleteAnsweredNejKeepsTheFile)
{
    WriteFile(start + "/liste.ztr", QByteArray(880, '\0'));
    // The fake now answers no; the question must still have been asked, with the bare file name
    // instead of the whole path.
    yes = false;
    Delete(start + "/liste.ztr");
    EXPECT_EQ(questions, QStringList{"Vil du slette liste.ztr?"});
    EXPECT_TRUE(QFileInfo::exists(start + "/liste.ztr"));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(link.statusMessages.isEmpty());
}

// A name entered in the top-ten dialog is unsaved until the list is saved or
// another is loaded; loading over it asks first.
TEST_F(ScoreFileCommandsTest, LoadingOverUnsavedNamesAsksFirst)
{
    TopTenTable fileList{};
    fileList[1].Name = "Fra fil";
    fileList[1].Score = 42;
    // Written directly and not with Save, which would make this the current file name before the
    // first round.
    WriteFile(start + "/gemt.ztr", Encoded(fileList));
    const QString question = QString::fromUtf8(
        "Top-ti-listen har navne, der ikke er gemt. De går tabt, hvis du indlæser gemt.ztr. "
        "Vil du indlæse den alligevel?");
    const struct {
        const char* what;
        bool nameEntered;
        bool answer;
        bool asked;
        bool loaded;
    } cases[] = {
        // Nej first: the name it leaves is the one at start.
        {"entered, Nej", true, false, true, false},
        {"nothing entered", false, false, false, true},
        {"entered, Ja", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loading into TopTen directly clears the unsaved mark of the round before; Enter then
        // sets it again where the case wants it.
        topTen.Load(TopTenTable{});
        if (c.nameEntered) topTen.Enter(1, "Ida", 7);
        const TopTenTable before = topTen.List();
        const QString nameBefore = commands->scoreFileName();
        questions.clear();
        yes = c.answer;
        Load(start + "/gemt.ztr");
        EXPECT_EQ(questions, c.asked ? QStringList{question} : QStringList());
        ExpectListEquals(c.loaded ? fileList : before);
        // Holds in all three rounds: after Nej the entered name is still there and unsaved, and
        // after a load the list matches its file, whether or not a name had been entered.
        EXPECT_EQ(topTen.HasUnsavedEntries(), !c.loaded);
        // Nej leaves the file name as it was, too: a later save goes where it would have.
        EXPECT_EQ(commands->scoreFileName(), c.loaded ? start + "/gemt.ztr" : nameBefore);
        if (!c.loaded) {
            EXPECT_EQ(nameBefore, QStringLiteral("HI-SCORE.ZTR"));
        }
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(ScoreFileCommandsTest, OnlyASuccessfulSaveEndsTheUnsavedNames)
{
    // Passes the checks of ending and directory, so this case reaches the write itself and fails
    // there.
    ASSERT_TRUE(QDir().mkpath(start + "/mappe.ztr"));
    const struct {
        QString chosen;
        bool saved;
    } cases[] = {
        {{}, false},                       // cancelled
        {start + "/liste.txt", false},     // refused
        {other + "/liste.ztr", false},     // refused
        {start + "/mappe.ztr", false},     // failed
        {start + "/liste.ztr", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Entered anew in each round, so that there is something unsaved whatever the round before
        // did. The successful save comes last.
        topTen.Enter(1, "Ida", 7);
        answer = c.chosen;
        EXPECT_EQ(commands->saveScoreFile(), c.saved);
        EXPECT_EQ(topTen.HasUnsavedEntries(), !c.saved);
    }
}

TEST_F(ScoreFileCommandsTest, FileDialogsConfirmWithTheCommandsOwnWord)
{
    // The real dialogs, without Qt's translations: their buttons are Danish.
    struct RealFileDialogs : testing::FakePrompts {
        DialogPrompts dialogs;
        // Only the choice of file goes to the real dialog. Questions and messages still end in the
        // fake, so no other window can halt the test.
        QString chooseFile(const FileDialogRequest& request) override { return dialogs.chooseFile(request); }
    } realDialogs;
    realDialogs.dialogs.setMainWindow(link.mainWidget());
    realDialogs.yesNo.otherwise = false;
    ScoreFileCommands real(topTen, start.toStdString(), link, realDialogs);
    const struct {
        void (*run)(ScoreFileCommands&);
        const char* accept;
    } cases[] = {
        {[](ScoreFileCommands& c) { c.openScoreFile(); }, "Åbn"},
        {[](ScoreFileCommands& c) { c.saveScoreFile(); }, "Gem"},
        {[](ScoreFileCommands& c) { c.deleteScoreFile(); }, "Slet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accept);
        QStringList captions;
        // The command blocks until its dialog closes, so the inspection must be queued beforehand.
        // The timer fires in the dialog's own event loop, reads the buttons and rejects the
        // dialog, which lets the command return as cancelled.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Leaves only the lambda; the captions then stay empty and the comparison after the
            // run fails too.
            ASSERT_NE(dialog, nullptr);
            for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) captions << button->text();
            dialog->reject();
        });
        c.run(real);
        EXPECT_EQ(captions, (QStringList{QString::fromUtf8(c.accept), QStringLiteral("Annuller")}));
    }
}

// Saved as HI-SCORE.ZTR, typed as hi-score.ztr: on Linux two names, for the
// pupil one file. Opening finds it when exactly one file matches.
TEST_F(ScoreFileCommandsTest, OpeningFindsTheFileWhateverTheCaseOfItsName)
{
    // The two lists differ in score, 70 and 30, so the score in first place tells which file was
    // read.
    TopTenTable upper{}, lower{};
    upper[1].Name = "Store";
    upper[1].Score = 70;
    lower[1].Name = "Sm\xE5";
    lower[1].Score = 30;
    const struct {
        const char* what;
        QStringList files;  // in the start directory
        QString typed;
        QString loaded;     // empty: nothing loaded
        QString warning;
    } cases[] = {
        {"typed in small letters", {"HI-SCORE.ZTR"}, "hi-score.ztr", "HI-SCORE.ZTR", {}},
        {"typed in capitals", {"hi-score.ztr"}, "HI-SCORE.ZTR", "hi-score.ztr", {}},
        {"mixed", {"Hold 2b.Ztr"}, "HOLD 2B.ZTR", "Hold 2b.Ztr", {}},
        {"the exact name wins over its twin", {"HI-SCORE.ZTR", "hi-score.ztr"}, "hi-score.ztr", "hi-score.ztr", {}},
        {"none", {"andet.ztr"}, "hi-score.ztr", {}, NoSuchFileMessage},
        {"two differing only in case", {"HI-SCORE.ZTR", "hi-score.ztr"}, "Hi-Score.ztr", {},
         QString::fromUtf8("Der er flere filer, der hedder Hi-Score.ztr, med forskellige store og små bogstaver. "
                           "Vælg en af dem – intet er indlæst")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files from an earlier round could count as a match or as a twin, so the directory is
        // made afresh each time.
        QDir(start).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(start));
        // A name wholly in capitals gets the list with 70, any other the one with 30: "Hold
        // 2b.Ztr" is not all capitals and holds 30.
        for (const QString& name : c.files) WriteFile(start + "/" + name, Encoded(name == name.toUpper() ? upper : lower));
        topTen.Load(TopTenTable{});
        warnings.clear();
        Load(start + "/" + c.typed);
        EXPECT_TRUE(errors.isEmpty());
        if (c.loaded.isEmpty()) {
            EXPECT_EQ(warnings, QStringList{c.warning});
            EXPECT_EQ(topTen.List()[1].Score, 0);
            // The round before "none" loaded hi-score.ztr, so a failed search puts the name back
            // to the initial one and does not keep the last file loaded.
            EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
            continue;
        }
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_EQ(topTen.List()[1].Score, c.loaded == c.loaded.toUpper() ? 70 : 30);
        // The file as it is named: saving again writes that file, not a twin.
        EXPECT_EQ(commands->scoreFileName(), (start + "/" + c.loaded).toLower());
        // A cancelled save reveals the proposed name without writing anything. scoreFileName() is
        // in small letters, so only the proposal shows the real case of the file.
        answer.clear();
        commands->saveScoreFile();
        EXPECT_EQ(requests.back().presetName, c.loaded);
    }
}

// Both dialogs propose the same name, in the case of the file that is there.
TEST_F(ScoreFileCommandsTest, OpenAndSaveProposeOneName)
{
    answer.clear();
    commands->openScoreFile();
    commands->saveScoreFile();
    ASSERT_EQ(requests.size(), 2u);
    // No such file exists yet, so the built-in name is proposed in its own capitals.
    EXPECT_EQ(requests[0].presetName, "HI-SCORE.ZTR");
    EXPECT_EQ(requests[1].presetName, "HI-SCORE.ZTR");

    // A list saved by an older program in small letters is the one proposed.
    WriteFile(start + "/hi-score.ztr", Encoded(TopTenTable{}));
    // The same commands object now proposes another name, so the directory is looked at for each
    // dialog and not just once at the start.
    commands->openScoreFile();
    EXPECT_EQ(requests.back().presetName, "hi-score.ztr");

    // After a save under another name, opening proposes that one.
    Save(start + "/Klasse.ztr");
    ASSERT_TRUE(warnings.isEmpty());
    answer.clear();
    commands->openScoreFile();
    commands->saveScoreFile();
    // The last two requests are the open and the save just made; the count before them does not
    // matter.
    EXPECT_EQ(requests[requests.size() - 2].presetName, "Klasse.ztr");
    EXPECT_EQ(requests.back().presetName, "Klasse.ztr");
}

TEST_F(ScoreFileCommandsTest, LoadRefusals)
{
    FillList();
    topTen.Enter(5, "Ny", 1);  // a refused load leaves the names unsaved
    const TopTenTable before = topTen.List();

    // The file does not exist either, but the ending is checked first, so that is the only
    // warning.
    Load(other + "/Gammel.ZTX");
    EXPECT_EQ(warnings, QStringList{ExtensionMessage});
    // A name refused for its ending is remembered all the same, in small letters, unlike a file
    // that is not found, further down.
    EXPECT_EQ(commands->scoreFileName(), (other + "/gammel.ztx"));

    // The refused name is offered by the next save, in its own case.
    answer.clear();
    commands->saveScoreFile();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].presetName, "Gammel.ZTX");

    warnings.clear();
    Load(other + "/mangler.ztr");
    EXPECT_EQ(warnings, QStringList{NoSuchFileMessage});
    // Here the name goes back to the initial one, so neither the missing file nor the earlier
    // Gammel.ZTX is proposed next.
    EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
    EXPECT_TRUE(errors.isEmpty());
    ExpectListEquals(before);
    EXPECT_TRUE(topTen.HasUnsavedEntries());
}

TEST_F(ScoreFileCommandsTest, ShortFileIsReportedAndLeavesTheListWhole)
{
    FillList();
    const TopTenTable before = topTen.List();
    // Filled with entries unlike those in the list, so that even a partly copied file would show
    // in the comparison.
    TopTenTable other_list{};
    other_list[1].Name = "Fremmed";
    other_list[1].Score = 999;
    // One byte short of a whole file, the closest length that must still be refused.
    WriteFile(other + "/kort.ztr", Encoded(other_list).left(879));

    Load(other + "/kort.ztr");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QString::fromUtf8("Filen er for kort – den er ikke en hel top-ti-fil. Listen er ikke ændret.\n\n")
                             + other + QString::fromUtf8("/kort.ztr har kun 879 byte; en top-ti-fil har 880."));
    EXPECT_TRUE(warnings.isEmpty());
    ExpectListEquals(before);
}

TEST_F(ScoreFileCommandsTest, LongerAndReadOnlyFilesLoad)
{
    TopTenTable fileList{};
    fileList[1].Name = "Fra fil";
    fileList[1].Score = 42;
    fileList[11].Name = "Reserve";
    fileList[11].Score = 3;
    // 20 bytes more than the 880 needed; they are ignored and the load succeeds without a warning.
    WriteFile(other + "/lang.ztr", Encoded(fileList) + QByteArray(20, '\x55'));
    WriteFile(other + "/skrivebeskyttet.ztr", Encoded(fileList));
    MakeReadOnly(other + "/skrivebeskyttet.ztr");

    for (const char* name : {"/lang.ztr", "/skrivebeskyttet.ztr"}) {
        SCOPED_TRACE(name);
        // Emptied in each round, as the second file holds the same list and would otherwise seem
        // loaded even if it was not.
        topTen.Load(TopTenTable{});
        Load(other + name);
        EXPECT_TRUE(warnings.isEmpty());
        EXPECT_TRUE(errors.isEmpty());
        ExpectListEquals(fileList);
    }
}

TEST_F(ScoreFileCommandsTest, PathsLongerThan75CharactersAreUsedWhole)
{
    // The start directory itself is longer than 75 characters.
    const QString longStart = start + "/" + QString(80, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(longStart));
    // Replaces the object from SetUp, as the start directory is given only on construction. The
    // expected message further down must then name longStart too.
    commands = std::make_unique<ScoreFileCommands>(topTen, longStart.toStdString(), link, prompts);
    FillList();
    const TopTenTable saved = topTen.List();
    const QString chosen = longStart + "/Lang.ztr";

    Save(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(QFileInfo(chosen).size(), 880);
    EXPECT_EQ(commands->scoreFileName(), chosen);

    // The whole start directory is a prefix of this path, so comparing shortened paths, or only
    // the beginning, would wrongly accept it.
    Save(longStart + "x/Lang.ztr");  // a sibling directory sharing the first 75 characters
    EXPECT_EQ(warnings, QStringList{SaveDirectoryMessage(longStart)});
    warnings.clear();

    topTen.Load(TopTenTable{});
    Load(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    ExpectListEquals(saved);

    Delete(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

TEST_F(ScoreFileCommandsTest, SavingAgainToTheCurrentFileSkipsTheChecks)
{
    // Loaded from elsewhere; the folded name equals the name as chosen.
    TopTenTable fileList{};
    fileList[1].Name = "Gammel";
    fileList[1].Score = 1;
    WriteFile(other + "/liste.ztr", Encoded(fileList));
    WriteFile(other + "/Blandet.ztr", Encoded(fileList));

    // The name kept is in small letters, and here that equals the chosen name, so the save below
    // counts as going to the current file and is allowed outside the start directory.
    Load(other + "/liste.ztr");
    // Changes the list, so that the file must really be written again to match it; a save that did
    // nothing would leave the old contents.
    topTen.Enter(2, "Ny", 0);
    Save(other + "/liste.ztr");
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(ReadFile(other + "/liste.ztr"), Encoded(topTen.List()));

    // Another file there is checked, and so is a loaded file whose folded
    // name differs from its name.
    Save(other + "/andet.ztr");
    Load(other + "/Blandet.ztr");
    // The name kept is blandet.ztr and the one chosen Blandet.ztr. They differ, so the save is
    // checked like any other and refused for its directory.
    Save(other + "/Blandet.ztr");
    // One warning from each refused save; the load between them added none.
    EXPECT_EQ(warnings, (QStringList{SaveDirectoryMessage(start), SaveDirectoryMessage(start)}));
    EXPECT_FALSE(QFileInfo::exists(other + "/andet.ztr"));
    EXPECT_EQ(ReadFile(other + "/Blandet.ztr"), Encoded(fileList));
}

TEST_F(ScoreFileCommandsTest, FailedSaveIsReportedAndKeepsTheFileName)
{
    ASSERT_TRUE(QDir().mkpath(start + "/mappe.ztr"));  // a directory where the file should go
    Save(start + "/mappe.ztr");
    ASSERT_EQ(errors.size(), 1);
    // The Danish sentence first, then the system's own text.
    const QString sentence = QString::fromUtf8("Top-ti-listen blev ikke gemt i ") + start
        + QString::fromUtf8("/mappe.ztr. En ældre fil med samme navn er ikke ændret.\n\n");
    // Only the beginning is compared, because the text after it comes from the system and may
    // vary.
    EXPECT_TRUE(errors[0].startsWith(sentence)) << errors[0].toStdString();
    EXPECT_GT(errors[0].size(), sentence.size());
    // The name changes only once a save has succeeded, so the next dialog does not propose the
    // file that failed.
    EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
    EXPECT_TRUE(QFileInfo(start + "/mappe.ztr").isDir());

    // An existing file that cannot be replaced stays as it was.
    const QByteArray old = Encoded(TopTenTable{});
    WriteFile(start + "/fast.ztr", old);
    MakeReadOnly(start + "/fast.ztr");
    // As root without a working chattr nothing prevents the write, so the rest could not show a
    // failure. Other users are held back by the permission bits and go on.
    if (protectedFiles.isEmpty() && geteuid() == 0) GTEST_SKIP() << "root may write any file here";
    FillList();
    Save(start + "/fast.ztr");
    // The error from the directory case is still in the list, so this save adds the second.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(ReadFile(start + "/fast.ztr"), old);
    EXPECT_EQ(commands->scoreFileName(), QStringLiteral("HI-SCORE.ZTR"));
}

}  // namespace
}  // namespace zentora
