// "Aflever …" in the review, through the program's own windows: the file it
// writes, what the pupil is asked, cancelling, a failed write, the printout
// that names the file, and a scripted training whose hand-in is the fixture
// the browser edition's class view reads.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "exercise/hand_in.h"
#include "tests/support/answers.h"
#include "tests/ui/program_fixture.h"
#include "ui/app/command_line.h"
#include "ui/review/review_window.h"

namespace zentora::testing {
namespace {

std::string Program() { return "Zentora " + programVersion().toStdString(); }

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The name offered for a training: the pupil's and the local day it started.
QString OfferedName(const QString& pupil, const TrainingRecord& record)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(record.Started.time_since_epoch()).count();
    const QDate day = QDateTime::fromMSecsSinceEpoch(ms).date();
    return QString::fromStdString(HandInFileName(pupil.toStdString(), day.year(), day.month(), day.day()));
}

class HandingIn : public ProgramFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setup.startDirectory = dir.path().toStdString();
        ProgramFixture::SetUp();
    }

    // Four exercises, name asked: right, wrong then right, three misses, one left open.
    void Train()
    {
        for (const char* plan : {"R", "WR", "WWW", "W"}) {
            NewExercise(1);
            for (const char* a = plan; *a; ++a)
                Answer(*a == 'R' ? Name() : QStringLiteral("ab") + QString(static_cast<int>(a - plan) + 1, QLatin1Char('c')));
        }
    }

    ReviewWindow* OpenReview()
    {
        Child<QAction>(*w.mainWindow, "showReview")->trigger();
        QApplication::processEvents();
        ReviewWindow* review = w.review->window();
        EXPECT_TRUE(review && review->isVisible());
        return review;
    }

    void Click(const char* button)
    {
        QTest::mouseClick(Child<QPushButton>(*w.review->window(), button), Qt::LeftButton);
        QApplication::processEvents();
    }

    QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
    QString StatusMessage() const { return w.mainWindow->statusBar()->currentMessage(); }

    HandIn Expected(const std::string& pupil) const
    {
        return MakeHandIn(w.session->ReviewRecord(), HandInOrigin{pupil, "desktop", seed}, Program());
    }

    QTemporaryDir dir;
};

TEST_F(HandingIn, TheFileReadsBackAsTheReviewedTrainingWithPupilAndSeed)
{
    Train();
    OpenReview();
    Child<QPushButton>(*w.review->window(), "Aflever")->setFocus();
    const QString path = dir.filePath(QStringLiteral("anna.zentora"));
    prompts.pupilNames.queued = {QString::fromUtf8("  Anna  Bøgh ")};
    prompts.files.queued = {path};
    Click("Aflever");

    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    ASSERT_EQ(prompts.nameQuestions, std::vector<NameFor>{NameFor::HandIn});
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const FileDialogRequest& request = prompts.fileRequests[0];
    EXPECT_EQ(request.acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.filter, "Zentora-aflevering (*.zentora)");
    EXPECT_EQ(request.defaultSuffix, "zentora");
    EXPECT_EQ(request.directory, dir.path()) << "the start directory, before any hand-in";
    EXPECT_EQ(request.presetName, OfferedName(QString::fromUtf8("Anna Bøgh"), w.session->ReviewRecord()));

    const HandInReading read = ReadHandIn(FileBytes(path).toStdString());
    ASSERT_EQ(read.Problem, HandInProblem::None);
    EXPECT_EQ(read.Value.Origin, (HandInOrigin{"Anna Bøgh", "desktop", 4711u}));
    EXPECT_EQ(read.Value.Program, Program());
    EXPECT_EQ(read.Value, Expected("Anna Bøgh"));
    EXPECT_EQ(read.Value.Exercises.size(), 4u) << "the open exercise is in the file too";

    EXPECT_EQ(StatusMessage(), QString::fromUtf8("Træningen er gemt til aflevering som %1").arg(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(w.review->window()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Child<QPushButton>(*w.review->window(), "Aflever"));
}

TEST_F(HandingIn, ATrainingWithoutExercisesIsNothingToHandIn)
{
    OpenReview();
    EXPECT_FALSE(Child<QPushButton>(*w.review->window(), "Aflever")->isEnabled());
    Click("Luk");
    NewExercise(1);
    OpenReview();
    EXPECT_TRUE(Child<QPushButton>(*w.review->window(), "Aflever")->isEnabled()) << "an open exercise is in the record";
}

// The name given once is proposed again by the hand-in and the printout
// alike, and the folder of the last hand-in is offered next.
TEST_F(HandingIn, TheNameAndTheFolderGivenAreProposedNextTime)
{
    Train();
    OpenReview();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Kemi")));
    prompts.pupilNames.queued = {QStringLiteral("Bo")};
    prompts.files.queued = {dir.filePath(QStringLiteral("Kemi/bo.zentora"))};
    Click("Aflever");
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Kemi/bo.zentora"))));

    prompts.pupilNames.queued = {QStringLiteral("Bo Ek")};
    prompts.files.queued = {QString()};
    Click("Aflever");
    prompts.prints.otherwise = false;
    Click("Udskriv");
    EXPECT_EQ(prompts.proposedNames, (QStringList{"", "Bo", "Bo Ek"}));
    EXPECT_EQ(prompts.nameQuestions, (std::vector<NameFor>{NameFor::HandIn, NameFor::HandIn, NameFor::Printout}));
    ASSERT_EQ(prompts.fileRequests.size(), 2u);
    EXPECT_EQ(prompts.fileRequests[1].directory, QFileInfo(dir.filePath(QStringLiteral("Kemi"))).absoluteFilePath());
}

TEST_F(HandingIn, CancellingEitherQuestionWritesNothing)
{
    Train();
    OpenReview();
    const struct {
        const char* what;
        std::optional<QString> name;
        std::size_t fileDialogs;
    } cases[] = {
        {"the name", std::nullopt, 0},
        {"the file", QStringLiteral("Ida"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.fileRequests.clear();
        prompts.pupilNames.queued = {c.name};
        prompts.files.queued = {QString()};
        Click("Aflever");
        EXPECT_EQ(prompts.fileRequests.size(), c.fileDialogs);
        EXPECT_TRUE(FilesInDir().isEmpty()) << FilesInDir().join(' ').toStdString();
        EXPECT_TRUE(StatusMessage().isEmpty()) << StatusMessage().toStdString();
        EXPECT_TRUE(prompts.errors.isEmpty());
        EXPECT_TRUE(w.handIn->handedInAs(w.session->ReviewRecord()).isEmpty());
        EXPECT_TRUE(w.review->window()->isVisible());
    }
}

TEST_F(HandingIn, AFileThatCannotBeWrittenIsReportedAndNotClaimed)
{
    Train();
    OpenReview();
    // An older hand-in of the same name stays as it was.
    const QString older = dir.filePath(QStringLiteral("ida.zentora"));
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("gammel");
    }
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"a missing folder", dir.filePath(QStringLiteral("mangler/ida.zentora"))},
        {"a folder by the name", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.errors.clear();
        prompts.pupilNames.queued = {QStringLiteral("Ida")};
        prompts.files.queued = {c.path};
        Click("Aflever");
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors[0].startsWith(QString::fromUtf8("Træningen blev ikke gemt til aflevering i ")))
            << prompts.errors[0].toStdString();
        EXPECT_TRUE(StatusMessage().isEmpty()) << StatusMessage().toStdString();
        EXPECT_TRUE(w.handIn->handedInAs(w.session->ReviewRecord()).isEmpty());
        EXPECT_TRUE(w.review->window()->isVisible()) << "the program goes on";
    }
    EXPECT_EQ(FileBytes(older), "gammel");
    EXPECT_EQ(FilesInDir(), QStringList{"ida.zentora"});
}

// The printout names the file a training was handed in as: not before, and
// not on the next training's.
TEST_F(HandingIn, ThePrintoutNamesTheFileOfItsTrainingOnly)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    const QString pdf = dir.filePath(QStringLiteral("udskrift.pdf"));
    w.printing->printer().setOutputFormat(QPrinter::PdfFormat);
    w.printing->printer().setOutputFileName(pdf);
    prompts.pupilNames.otherwise = QStringLiteral("Anna");
    auto printed = [&] {
        QFile::remove(pdf);
        Click("Udskriv");
        QProcess process;
        process.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(process.waitForFinished());
        return QString::fromUtf8(process.readAllStandardOutput());
    };

    Train();
    while (!training().TimeIsUp()) w.mainWindow->tick();
    QApplication::processEvents();
    ASSERT_TRUE(w.review->window() && w.review->window()->isVisible());
    EXPECT_FALSE(printed().contains("Afleveret som"));

    const QString fileName = OfferedName(QStringLiteral("Anna"), w.session->ReviewRecord());
    prompts.files.queued = {dir.filePath(fileName)};
    Click("Aflever");
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    const QString text = printed();
    EXPECT_TRUE(text.contains(QStringLiteral("Afleveret som: ") + fileName)) << text.toStdString();
    EXPECT_TRUE(text.contains("Navn: Anna"));

    // On through the top ten to the next training, which has an answer.
    Click("Luk");
    session().CloseTopTen();
    NewExercise(1);
    Answer(Name());
    ASSERT_EQ(w.session->ReviewRecord().Number, 2);
    OpenReview();
    EXPECT_FALSE(printed().contains("Afleveret som"));
}

// A short training played as a pupil plays it, from a fixed seed with fixed
// clocks, handed in through the review: the file must equal the committed
// fixture, which the browser edition's class view reads. Write it anew with
// ZENTORA_WRITE_HAND_IN=1 (it changes with the program's version).
class HandInFixture : public HandingIn {
protected:
    void SetUp() override
    {
        seed = 2024;
        setup.settings = StartSettingsRecord{.LevelSetting = 2, .TaskTypeSetting = 3, .SubstanceTypeSetting = 3, .TimeSetting = 1};
        const auto start = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{9} +
                           std::chrono::minutes{30};
        setup.clocks.Steady = [this] { return std::chrono::steady_clock::time_point{} + elapsed; };
        setup.clocks.Wall = [this, start] { return std::chrono::system_clock::time_point{start} + elapsed; };
        HandingIn::SetUp();
    }

    // The pupil thinks for a while: the clocks and the main window's clock move on.
    void Think(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            elapsed += std::chrono::seconds{1};
            w.mainWindow->tick();
        }
        QApplication::processEvents();
    }

    // Another substance's name or formula: wrong, and named in a hint.
    QString OtherSubstance() const
    {
        const bool nameAsked = training().Direction() == Direction::NameAsked;
        if (Formula() == "NaCl") return nameAsked ? QStringLiteral("kaliumbromid") : QStringLiteral("KBr");
        return nameAsked ? QStringLiteral("natriumchlorid") : QStringLiteral("NaCl");
    }
    // A slip of the right answer.
    QString Slip() const
    {
        const QString right = RightText();
        return training().Direction() == Direction::NameAsked ? right.left(right.size() - 2) : right.toLower();
    }
    QString RightText() const { return fromCp1252(RightAnswer(training())); }

    std::chrono::milliseconds elapsed{0};
};

TEST_F(HandInFixture, TheScriptedTrainingHandsInAsTheFixture)
{
    // Each exercise's answers: R right, H another substance (a hint), S a slip.
    for (const char* plan : {"R", "HR", "R", "SHS", "R", "SR", "R"}) {
        QTest::mouseClick(Button("newExerciseButton"), Qt::LeftButton);
        QApplication::processEvents();
        for (const char* a = plan; *a; ++a) {
            Think(12);
            Answer(*a == 'R' ? RightText() : *a == 'H' ? OtherSubstance() : Slip());
        }
        Think(3);
    }
    while (!training().TimeIsUp()) Think(1);
    ASSERT_TRUE(w.review->window() && w.review->window()->isVisible());

    const QString path = dir.filePath(QStringLiteral("desktop.zentora"));
    prompts.pupilNames.queued = {QString::fromUtf8("Anna Sørensen")};
    prompts.files.queued = {path};
    Click("Aflever");
    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    const QByteArray written = FileBytes(path);
    ASSERT_FALSE(written.isEmpty());

    // What the class view's tests count on finding in it.
    const HandInReading read = ReadHandIn(written.toStdString());
    ASSERT_EQ(read.Problem, HandInProblem::None);
    const HandIn& h = read.Value;
    EXPECT_EQ(h.Origin, (HandInOrigin{"Anna Sørensen", "desktop", 2024u}));
    EXPECT_EQ(h.Exercises.size(), 7u);
    auto count = [&](ExerciseResult result) {
        return std::count_if(h.Exercises.begin(), h.Exercises.end(), [&](const HandInExercise& e) { return e.Result == result; });
    };
    EXPECT_EQ(count(ExerciseResult::RightFirstTime), 4);
    EXPECT_EQ(count(ExerciseResult::RightLater), 2);
    EXPECT_EQ(count(ExerciseResult::SolutionShown), 1);
    int hints = 0;
    for (const HandInExercise& e : h.Exercises)
        for (const HandInAnswer& a : e.Answers) hints += !a.Accepted && !a.Hint.empty();
    EXPECT_GE(hints, 2) << "each answer naming another substance has its hint";
    EXPECT_GT(h.PointsEarned, 0);
    EXPECT_FALSE(h.Link.empty());

    const QString fixture = QStringLiteral(ZENTORA_SOURCE_DIR "/tests/fixtures/hand_in/desktop.zentora");
    if (std::getenv("ZENTORA_WRITE_HAND_IN")) {
        QDir().mkpath(QFileInfo(fixture).absolutePath());
        QFile out(fixture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(written);
    }
    EXPECT_EQ(written.toStdString(), FileBytes(fixture).toStdString())
        << "the desktop's hand-in differs from " << fixture.toStdString() << "; write it anew with ZENTORA_WRITE_HAND_IN=1";
}

}  // namespace
}  // namespace zentora::testing
