// The file menu's high-score commands against real files: what is loaded,
// saved and deleted, by which name, and what each refusal says.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "core/score_file.h"
#include "core/shared_state.h"
#include "score_test_support.h"
#include "ui/score_file_commands.h"

namespace zentora {
namespace {

const QString ExtensionMessage = QString::fromUtf8("Du har ændret filtypen - den går ikke. Om igen");
const QString NoSuchFileMessage = QString::fromUtf8("Der findes ingen fil af det navn - intet er indlæst");
const QString SaveDirectoryMessage = QString::fromUtf8("Du forsøger at gemme i et ulovligt bibliotek - om igen");
const QString DeleteDirectoryMessage =
    QString::fromUtf8("Du forsøger at slette i et andet bibliotek - den går ikke. Om igen");
const QString WildcardMessage =
    QString::fromUtf8("Du kan ikke slette flere filer på een gang. Brug et eentydigt filnavn");
const QString NotDeletedMessage = QString::fromUtf8("Filen eksisterer ikke - intet er slettet");

class ScoreFileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A lower-case root of our own, so that folded and chosen names of
        // files in it may be equal.
        static int counter = 0;
        root = QDir::tempPath() + QStringLiteral("/zentora-score-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        QDir(root).removeRecursively();
        start = root + "/start";
        other = root + "/other";
        ASSERT_TRUE(QDir().mkpath(start));
        ASSERT_TRUE(QDir().mkpath(other));
        InitialiseSharedState(state, 11, start.toStdString());

        commands.askFileName = [this](const ScoreFileDialogRequest& request) {
            requests.push_back(request);
            return answer;
        };
        commands.showWarning = [this](const QString& text) { warnings << text; };
        commands.reportError = [this](const QString& text) { errors << text; };
    }

    void TearDown() override
    {
        for (const QString& path : protectedFiles) QProcess::execute("chattr", {"-i", path});
        QDir(root).removeRecursively();
    }

    void FillList()
    {
        const char* names[] = {"S\xF8ren \xC5g\xE5rd", "Ida", "\xC6" "bletr\xE6", "Bo"};
        for (int i = 1; i <= 4; ++i) {
            state.TopTenList[i].Name = names[i - 1];
            state.TopTenList[i].Score = 100 - 10 * i;
        }
        state.TopTenList[10].Score = -5;
        state.TopTenList[11].Name = "Reserve";
        state.TopTenList[11].Score = -7;
    }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray Encoded(const TopTenTable& list)
    {
        const std::string bytes = EncodeTopTenList(list);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    // A file nobody may write, not even root (who ignores permission bits).
    void MakeReadOnly(const QString& path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() == 0 && QProcess::execute("chattr", {"+i", path}) == 0) protectedFiles << path;
    }

    void Load(const QString& chosen)
    {
        answer = chosen;
        commands.openScoreFile();
    }
    void Save(const QString& chosen)
    {
        answer = chosen;
        commands.saveScoreFile();
    }
    void Delete(const QString& chosen)
    {
        answer = chosen;
        commands.deleteScoreFile();
    }

    void ExpectListEquals(const TopTenTable& expected)
    {
        EXPECT_EQ(Encoded(state.TopTenList), Encoded(expected));
    }

    QString root, start, other;
    SharedState state;
    testing::FakeMainWindowLink link;
    ScoreFileCommands commands{state, link};
    QString answer;
    std::vector<ScoreFileDialogRequest> requests;
    QStringList warnings, errors, protectedFiles;
};

TEST_F(ScoreFileCommandsTest, SaveAndLoadKeepTheListAndTheNameAsChosen)
{
    FillList();
    const TopTenTable saved = state.TopTenList;
    const QString chosen = start + "/Liste.ZTR";
    Save(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(QFileInfo(chosen).size(), 880);
    EXPECT_FALSE(QFileInfo::exists(start + "/liste.ztr"));
    EXPECT_EQ(QString::fromStdString(state.ScoreFileName.str()), chosen);

    InitialiseSharedState(state, 11, start.toStdString());
    Load(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
    ExpectListEquals(saved);
    // Kept folded for comparison and display; the file was opened as chosen.
    EXPECT_EQ(QString::fromStdString(state.ScoreFileName.str()), chosen.toLower());
}

TEST_F(ScoreFileCommandsTest, DialogsShowTheirTitlesFiltersAndPresets)
{
    answer.clear();  // every dialog cancelled
    commands.openScoreFile();
    commands.saveScoreFile();
    commands.deleteScoreFile();
    ASSERT_EQ(requests.size(), 3u);
    const struct {
        const char* title;
        const char* filter;
        const char* preset;
    } expected[3] = {
        {"Indlæs Hi-score-fil", "Hi-score-filer (*.ztr)", "hi-score.ztr"},
        {"Gem top-ti-listen", " High-score-filer (*.ztr)", "HI-SCORE.ZTR"},
        {"Slet Hi-score fil", "Hi-score-filer (*.ztr)", "*.ztr"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(requests[i].filter, QString::fromUtf8(expected[i].filter));
        EXPECT_EQ(requests[i].presetName, QString::fromUtf8(expected[i].preset));
        EXPECT_EQ(requests[i].directory, start);
    }
    EXPECT_EQ(requests[1].defaultSuffix, "ztr");
    EXPECT_TRUE(requests[1].confirmOverwrite);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(state.ScoreFileName.view(), "HI-SCORE.ZTR");
}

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
        {other + "/liste.ztr", SaveDirectoryMessage},
        {start + "/under/liste.ztr", SaveDirectoryMessage},
        {root + "/liste.ztr", SaveDirectoryMessage},
    };
    QDir().mkpath(start + "/under");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        warnings.clear();
        Save(c.chosen);
        EXPECT_EQ(QFileInfo::exists(c.chosen), c.message.isEmpty());
        EXPECT_EQ(warnings, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScoreFileCommandsTest, DeleteChecksExtensionDirectoryWildcardsAndExistence)
{
    const QStringList files = {start + "/Liste.ZTR", start + "/liste.ztr", start + "/andet.txt", other + "/liste.ztr"};
    for (const QString& f : files) WriteFile(f, QByteArray(880, '\0'));
    const struct {
        QString chosen;
        QString message;  // empty: deleted
    } cases[] = {
        {start + "/andet.txt", ExtensionMessage},
        {other + "/liste.ztr", DeleteDirectoryMessage},
        {start + "/*.ztr", WildcardMessage},
        {start + "/list?.ztr", WildcardMessage},
        {start + "/mangler.ztr", NotDeletedMessage},
        {start + "/Liste.ZTR", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        warnings.clear();
        Delete(c.chosen);
        EXPECT_EQ(warnings, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Only the file named exactly as chosen is gone.
    EXPECT_FALSE(QFileInfo::exists(start + "/Liste.ZTR"));
    EXPECT_TRUE(QFileInfo::exists(start + "/liste.ztr"));
    EXPECT_TRUE(QFileInfo::exists(start + "/andet.txt"));
    EXPECT_TRUE(QFileInfo::exists(other + "/liste.ztr"));
    EXPECT_EQ(state.ScoreFileName.view(), "HI-SCORE.ZTR");
}

TEST_F(ScoreFileCommandsTest, LoadRefusals)
{
    FillList();
    const TopTenTable before = state.TopTenList;

    Load(other + "/Gammel.ZTX");
    EXPECT_EQ(warnings, QStringList{ExtensionMessage});
    EXPECT_EQ(QString::fromStdString(state.ScoreFileName.str()), (other + "/gammel.ztx"));

    // The refused name is offered by the next save, in its own case.
    answer.clear();
    commands.saveScoreFile();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].presetName, "Gammel.ZTX");

    warnings.clear();
    Load(other + "/mangler.ztr");
    EXPECT_EQ(warnings, QStringList{NoSuchFileMessage});
    EXPECT_EQ(state.ScoreFileName.view(), "HI-SCORE.ZTR");
    EXPECT_TRUE(errors.isEmpty());
    ExpectListEquals(before);
}

TEST_F(ScoreFileCommandsTest, ShortFileIsReportedAndLeavesTheListWhole)
{
    FillList();
    const TopTenTable before = state.TopTenList;
    TopTenTable other_list{};
    other_list[1].Name = "Fremmed";
    other_list[1].Score = 999;
    WriteFile(other + "/kort.ztr", Encoded(other_list).left(879));

    Load(other + "/kort.ztr");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Read beyond end of file")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("879")) << errors[0].toStdString();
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
    WriteFile(other + "/lang.ztr", Encoded(fileList) + QByteArray(20, '\x55'));
    WriteFile(other + "/skrivebeskyttet.ztr", Encoded(fileList));
    MakeReadOnly(other + "/skrivebeskyttet.ztr");

    for (const char* name : {"/lang.ztr", "/skrivebeskyttet.ztr"}) {
        SCOPED_TRACE(name);
        InitialiseSharedState(state, 11, start.toStdString());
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
    InitialiseSharedState(state, 11, longStart.toStdString());
    FillList();
    const TopTenTable saved = state.TopTenList;
    const QString chosen = longStart + "/Lang.ztr";

    Save(chosen);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(QFileInfo(chosen).size(), 880);
    EXPECT_EQ(state.ScoreFileName.size(), 75u);

    Save(longStart + "x/Lang.ztr");  // a sibling directory sharing the first 75 characters
    EXPECT_EQ(warnings, QStringList{SaveDirectoryMessage});
    warnings.clear();

    InitialiseSharedState(state, 11, longStart.toStdString());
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

    Load(other + "/liste.ztr");
    state.TopTenList[2].Name = "Ny";
    state.TopTenList[2].Score = 0;
    Save(other + "/liste.ztr");
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(ReadFile(other + "/liste.ztr"), Encoded(state.TopTenList));

    // Another file there is checked, and so is a loaded file whose folded
    // name differs from its name.
    Save(other + "/andet.ztr");
    Load(other + "/Blandet.ztr");
    Save(other + "/Blandet.ztr");
    EXPECT_EQ(warnings, (QStringList{SaveDirectoryMessage, SaveDirectoryMessage}));
    EXPECT_FALSE(QFileInfo::exists(other + "/andet.ztr"));
    EXPECT_EQ(ReadFile(other + "/Blandet.ztr"), Encoded(fileList));
}

TEST_F(ScoreFileCommandsTest, FailedSaveIsReportedAndKeepsTheFileName)
{
    ASSERT_TRUE(QDir().mkpath(start + "/mappe.ztr"));  // a directory where the file should go
    Save(start + "/mappe.ztr");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("mappe.ztr")) << errors[0].toStdString();
    EXPECT_EQ(state.ScoreFileName.view(), "HI-SCORE.ZTR");
    EXPECT_TRUE(QFileInfo(start + "/mappe.ztr").isDir());

    // An existing file that cannot be replaced stays as it was.
    const QByteArray old = Encoded(TopTenTable{});
    WriteFile(start + "/fast.ztr", old);
    MakeReadOnly(start + "/fast.ztr");
    if (protectedFiles.isEmpty() && geteuid() == 0) GTEST_SKIP() << "root may write any file here";
    FillList();
    Save(start + "/fast.ztr");
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(ReadFile(start + "/fast.ztr"), old);
    EXPECT_EQ(state.ScoreFileName.view(), "HI-SCORE.ZTR");
}

}  // namespace
}  // namespace zentora
