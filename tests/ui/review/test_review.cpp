// The training so far in the main window, the review (from the menu and when
// the time is up, before the top ten) and the practice round it starts,
// through the program's own windows.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "exercise/record_summary.h"
#include "tests/ui/program_fixture.h"
#include "ui/app/dialog_prompts.h"
#include "ui/review/error_chart.h"
#include "ui/review/printing.h"
#include "ui/training/training_overview.h"

namespace zentora::testing {
namespace {

// The fake prompts, but the name on the printout is asked by the program's
// own question, over the window it is asked from.
struct RealNameQuestion : FakePrompts {
    DialogPrompts dialogs;
    std::optional<QString> askPupilName(const QString& previous, NameFor purpose) override
    {
        return dialogs.askPupilName(previous, purpose);
    }
};

class Review : public ProgramFixture {
protected:
    void SetUp() override
    {
        givenPrompts = &namePrompts;
        ProgramFixture::SetUp();
        namePrompts.dialogs.setMainWindow(w.mainWindow.get());
    }
    // The windows go before the prompts they were given.
    void TearDown() override { w = ProgramWindows{}; }

    RealNameQuestion namePrompts;

    // Four exercises, name asked: right, wrong then right, three misses, stopped.
    // Returns their formulas in order.
    std::vector<QString> Train()
    {
        std::vector<QString> formulas;
        for (const char* plan : {"R", "WR", "WWW", "S"}) {
            NewExercise(1);
            formulas.push_back(Formula());
            for (const char* a = plan; *a; ++a) {
                if (*a == 'S') QTest::mouseClick(Button("stopButton"), Qt::LeftButton);
                // Each miss another answer: an unchanged one is not judged again.
                else Answer(*a == 'R' ? Name() : QStringLiteral("ab") + QString(static_cast<int>(a - plan) + 1, QLatin1Char('c')));
            }
        }
        return formulas;
    }

    QTableWidget* MainTable() const { return Child<QTableWidget>(*w.mainWindow->centralWidget(), "Opgaver"); }
    ReviewWindow* ReviewShown() const { return w.review->window(); }
    QTableWidget* ReviewTable() const { return Child<QTableWidget>(*ReviewShown(), "Opgaver"); }

    void OpenReviewFromMenu()
    {
        Child<QAction>(*w.mainWindow, "showReview")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(ReviewShown());
        ASSERT_TRUE(ReviewShown()->isVisible());
    }

    static QStringList Column(const QTableWidget* table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) texts << table->item(row, column)->text();
        return texts;
    }

    // The clock to the end of the training's time (it runs from the first exercise).
    void RunOutOfTime()
    {
        while (!training().TimeIsUp()) w.mainWindow->tick();
        QApplication::processEvents();
    }
};

// What each wrong answer was told, over its answers: the ions and formulas
// drawn as in the dialog, a typed "<" a character, read as written.
TEST_F(Review, TheAnswersSayWhatTheyWereToldWithTheFormulasDrawn)
{
    Pose(1, "NiF2");
    Answer(QStringLiteral("<i>nikkel</i>fluorid"));
    Answer(Name());
    Pose(2, "NiF2");
    Answer(QStringLiteral("NiF"));
    OpenReviewFromMenu();
    QTableWidget* table = ReviewTable();
    ASSERT_EQ(table->rowCount(), 2);
    const QTableWidgetItem* typedMarkup = table->item(0, TrainingTable::Answers);
    const QTableWidgetItem* charges = table->item(1, TrainingTable::Answers);

    EXPECT_TRUE(Qt::mightBeRichText(charges->toolTip()));
    EXPECT_TRUE(charges->toolTip().contains(QString::fromUtf8("NiF: Der er noget galt med valenserne. Ladningerne Ni<sup>2+</sup> og F<sup>\u2212</sup> går")))
        << qPrintable(charges->toolTip());
    EXPECT_EQ(charges->data(Qt::AccessibleDescriptionRole).toString(),
              QString::fromUtf8("NiF: Der er noget galt med valenserne. Ladningerne Ni 2+ og F 1- går lige op med 1 Ni og 2 F"));

    const QString told = QTextDocumentFragment::fromHtml(typedMarkup->toolTip()).toPlainText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("<i>nikkel</i>fluorid: "))) << qPrintable(told);
    EXPECT_TRUE(typedMarkup->data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("<i>nikkel</i>fluorid: ")));
}

TEST_F(Review, TheMainWindowAndTheReviewShowEveryExerciseInOrderWithItsCounts)
{
    EXPECT_FALSE(w.mainWindow->centralWidget()->findChild<QTableWidget*>()) << "the table is made with the first exercise";
    EXPECT_FALSE(w.review->window()) << "the review is made on first use";
    const std::vector<QString> formulas = Train();
    EXPECT_EQ(MainTable()->focusPolicy(), Qt::NoFocus);
    const QStringList results = {QString::fromUtf8("Rigtigt første gang"), "Rigtigt senere", QString::fromUtf8("Løsningen vist"),
                                 "Stoppet"};
    const QStringList answers = {Name(), "abc, ", "abc, abcc, abccc", ""};
    for (QTableWidget* table : {MainTable(), static_cast<QTableWidget*>(nullptr)}) {
        if (!table) {
            OpenReviewFromMenu();
            table = ReviewTable();
        }
        SCOPED_TRACE(table->window()->objectName().toStdString());
        ASSERT_EQ(table->rowCount(), 4);
        EXPECT_EQ(Column(table, TrainingTable::Formula), QStringList(formulas.begin(), formulas.end()));
        EXPECT_EQ(Column(table, TrainingTable::Result), results);
        EXPECT_EQ(Column(table, TrainingTable::Answers)[2], answers[2]);
        EXPECT_TRUE(Column(table, TrainingTable::Answers)[1].startsWith(answers[1]));
        EXPECT_EQ(Column(table, TrainingTable::Answers)[3], answers[3]);
        EXPECT_EQ(Column(table, TrainingTable::Asked), QStringList({"navn", "navn", "navn", "navn"}));
    }
    // The window's counts are the record's.
    const RecordSummary summary = Summarise(training().Record());
    EXPECT_EQ(summary.PointsEarned, training().TotalScore());
    EXPECT_EQ(Child<QLabel>(*ReviewShown(), "Resultat")->text(),
              QString::fromUtf8("Resultat: %1 af %2 point – 1 af 4 rigtige første gang")
                  .arg(training().TotalScore())
                  .arg(training().TotalPossible()));
    const ErrorCounts& counts = Child<ErrorChart>(*ReviewShown(), "FejlDiagram")->counts();
    EXPECT_EQ(counts, summary.ErrorsByCategory);
    int errors = 0;
    for (int n : counts) errors += n;
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(Child<QLabel>(*w.mainWindow, "Point")->text(), QStringLiteral("%1 af %2").arg(training().TotalScore()).arg(training().TotalPossible()));
    EXPECT_EQ(Child<QLabel>(*w.mainWindow, "FoersteGang")->text(), QString::fromUtf8("1 af 4 rigtige første gang"));

    // An exercise still open is in the table, not yet in the counts: it has
    // not ended right or wrong (the review once said 12 of 13 for 12 of 12).
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    NewExercise(1);
    Answer(QStringLiteral("xq"));
    ASSERT_FALSE(training().IsSettled());
    OpenReviewFromMenu();
    EXPECT_EQ(ReviewTable()->rowCount(), 5);
    EXPECT_EQ(ReviewTable()->item(4, TrainingTable::Result)->text(), "I gang");
    EXPECT_TRUE(Child<QLabel>(*ReviewShown(), "Resultat")->text().endsWith(QString::fromUtf8("1 af 4 rigtige første gang")));
    // Closed, the keyboard goes back to the answer, with what was typed.
    NameEdit()->setText(QStringLiteral("halvt"));
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    QApplication::processEvents();
    EXPECT_FALSE(ReviewShown()->isVisible());
    EXPECT_TRUE(w.nameDialog->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), NameEdit());
    EXPECT_EQ(NameEdit()->text(), QStringLiteral("halvt"));
}

// At the end of the time the open exercise ends (it can score no more), and
// the review comes in front of it, before the top ten; it once opened behind
// the exercise dialog.
TEST_F(Review, WhenTheTimeIsUpTheReviewComesInFrontBeforeTheTopTen)
{
    Train();
    NewExercise(1);
    QApplication::setActiveWindow(w.nameDialog);
    NameEdit()->setText(Name());
    RunOutOfTime();
    EXPECT_EQ(Child<QLabel>(*w.mainWindow, "Tid")->text(), QString::fromUtf8("Tiden er gået"));
    ASSERT_TRUE(ReviewShown());
    EXPECT_TRUE(ReviewShown()->isVisible());
    EXPECT_FALSE(w.nameDialog->isVisible());
    EXPECT_FALSE(w.topTen->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), ReviewShown());
    EXPECT_EQ(ReviewTable()->item(4, TrainingTable::Result)->text(), "Stoppet");
    const int total = training().TotalScore();
    w.mainWindow->checkAnswer();
    EXPECT_EQ(training().TotalScore(), total) << "nothing scores after the time";
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.topTen->isVisible());
}

// The clock waits for the first exercise: no training, no end of it.
TEST_F(Review, TheClockWaitsForTheFirstExercise)
{
    for (int i = 0; i < 400; ++i) w.mainWindow->tick();
    EXPECT_FALSE(ReviewShown());
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 5:00"));
}

// Closing the top ten once switched the open review to the new, empty
// training: the finished one could no longer be printed.
TEST_F(Review, TheFinishedTrainingStaysInTheReviewUntilTheNextHasAnAnswer)
{
    Train();
    RunOutOfTime();
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    QApplication::processEvents();
    Child<QPushButton>(*w.topTen, "closeButton")->click();
    QApplication::processEvents();
    ASSERT_EQ(session().Phase(), SessionPhase::Finished);
    OpenReviewFromMenu();
    EXPECT_EQ(ReviewTable()->rowCount(), 4);
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    NewExercise(1);
    OpenReviewFromMenu();
    EXPECT_EQ(ReviewTable()->rowCount(), 4) << "the next training has no answer yet";
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    QApplication::processEvents();
    Answer(QStringLiteral("xq"));
    OpenReviewFromMenu();
    EXPECT_EQ(ReviewTable()->rowCount(), 1);
}

TEST_F(Review, APracticeRoundOfTheMissesWithoutClockOrPointsThenTheTopTen)
{
    Train();
    const int total = training().TotalScore(), totalPossible = training().TotalPossible();
    RunOutOfTime();
    ASSERT_TRUE(ReviewShown());
    QPushButton* practise = Child<QPushButton>(*ReviewShown(), "Oev");
    EXPECT_EQ(practise->text(), QString::fromUtf8("Øv de stoffer, du missede"));
    ASSERT_TRUE(practise->isEnabled());
    QTest::mouseClick(practise, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(ReviewShown()->isVisible());
    EXPECT_FALSE(w.topTen->isVisible());
    ASSERT_TRUE(training().InPractice());

    // Three missed substances; the first practised is missed once and comes back last.
    ASSERT_TRUE(w.nameDialog->isVisible());
    EXPECT_EQ(w.nameDialog->windowTitle(), QString::fromUtf8("Øvelse: skriv navnet"));
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QString::fromUtf8("Øvelse: 3 af 3 tilbage"));
    EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QString::fromUtf8("Øvelse uden point"));
    EXPECT_TRUE(Child<QPushButton>(*w.mainWindow, "AfslutOevelse")->isVisible());
    const QString first = Formula();
    Answer(QStringLiteral("abc"));
    Answer(Name());
    QStringList posed{first};
    for (int left = 3; left >= 1; --left) {
        NewExercise(1);
        posed << Formula();
        Answer(Name());
        EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), left == 1 ? QString::fromUtf8("Øvelse: alle rigtige")
                                                                  : QString::fromUtf8("Øvelse: %1 af 3 tilbage").arg(left - 1));
    }
    EXPECT_EQ(posed.last(), first);
    EXPECT_TRUE(Child<QLabel>(*w.mainWindow, "Overskrift")->text().startsWith(QString::fromUtf8("Øvelsen er slut")));
    EXPECT_EQ(MainTable()->rowCount(), 4);
    EXPECT_EQ(training().TotalScore(), total);
    EXPECT_EQ(training().TotalPossible(), totalPossible);

    // "Nyt stof" ends the round: the training's time was up, so its top ten follows.
    NewExercise(1);
    EXPECT_FALSE(training().InPractice());
    EXPECT_FALSE(w.nameDialog->isVisible());
    EXPECT_FALSE(ReviewShown()->isVisible());
    EXPECT_TRUE(w.topTen->isVisible());
    EXPECT_EQ(MainTable()->rowCount(), 4);
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QString::fromUtf8("Tiden er gået"));
}

// "Øv de stoffer, du missede" in a running training once replaced it without
// asking: it asks now, and the clock waits for the round.
TEST_F(Review, APracticeRoundDuringTheTrainingAsksFirstAndTheClockWaits)
{
    Train();
    while (training().SecondsLeft() > 100) w.mainWindow->tick();
    OpenReviewFromMenu();
    namePrompts.yesNo.queued = {false};
    QTest::mouseClick(Child<QPushButton>(*ReviewShown(), "Oev"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(namePrompts.questions, QStringList{fromCp1252(Session::PauseQuestion())});
    EXPECT_FALSE(training().InPractice()) << "said no";
    EXPECT_TRUE(ReviewShown()->isVisible());
    QTest::mouseClick(Child<QPushButton>(*ReviewShown(), "Oev"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(training().InPractice());
    w.mainWindow->tick();
    EXPECT_EQ(training().SecondsLeft(), 100);
    QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "AfslutOevelse"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(training().InPractice());
    EXPECT_FALSE(w.nameDialog->isVisible());
    EXPECT_FALSE(w.topTen->isVisible());
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 1:40"));
    EXPECT_EQ(MainTable()->rowCount(), 4) << "the training's own exercises again";
    NewExercise(1);
    EXPECT_EQ(w.nameDialog->windowTitle(), QStringLiteral("Skriv navnet"));
}

TEST_F(Review, NothingToPractiseWithoutMisses)
{
    NewExercise(1);
    Answer(Name());
    OpenReviewFromMenu();
    EXPECT_FALSE(Child<QPushButton>(*ReviewShown(), "Oev")->isEnabled());
    EXPECT_EQ(Child<ErrorChart>(*ReviewShown(), "FejlDiagram")->counts(), ErrorCounts{});
}

// The header names the settings of the training; when they changed on the
// way, every one used, each with its exercises, one setting a line.
TEST_F(Review, TheHeaderShowsEverySettingUsedDuringTheTraining)
{
    NewExercise(1);
    Answer(Name());
    OpenReviewFromMenu();
    QLabel* settings = Child<QLabel>(*ReviewShown(), "Indstillinger");
    EXPECT_EQ(settings->text(), QString::fromUtf8("Niveau 1: kun de mest almindelige stoffer   ·   Stoftype: kun ionforbindelser   ·   "
                                                  "Opgavetype: formel givet, navnet skrives   ·   Tid: 5 minutter"));

    // The settings changed without a restart (points earned, the same time).
    Child<QPushButton>(*ReviewShown(), "Luk")->click();
    StartSettingsRecord level3 = session().Settings();
    level3.LevelSetting = 3;
    session().OpenSettings();
    session().ChangeSettings(level3);
    NewExercise(2);
    Answer(Formula());
    NewExercise(2, 3);
    OpenReviewFromMenu();
    EXPECT_EQ(settings->text().split('\n'),
              QStringList({QString::fromUtf8("Niveau 1: kun de mest almindelige stoffer (opgave 1); "
                                             "niveau 3: alle de mulige stoffer (opgave 2–3)"),
                           QString::fromUtf8("Stoftype: kun ionforbindelser (opgave 1–2); alle neutrale stoffer (opgave 3)"),
                           QString::fromUtf8("Opgavetype: formel givet, navnet skrives (opgave 1); "
                                             "navn givet, formlen skrives (opgave 2–3)"),
                           "Tid: 5 minutter"}));
    EXPECT_TRUE(settings->wordWrap());
}

// "Udskriv" in the review: the name question over the review, then the print
// dialog, then the training on paper with the name.
TEST_F(Review, PrintingAsksTheNameOverTheReviewThenPrintsTheTraining)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    const std::vector<QString> formulas = Train();
    OpenReviewFromMenu();
    QApplication::setActiveWindow(ReviewShown());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("oversigt.pdf");
    w.printing->printer().setOutputFormat(QPrinter::PdfFormat);
    w.printing->printer().setOutputFileName(pdf);
    QWidget* askedOver = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* question = QApplication::activeModalWidget();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->objectName(), "NavnPaaUdskrift");
        askedOver = question->parentWidget();
        QTest::keyClicks(question->focusWidget(), QString::fromUtf8("Åse Bø"));
        QTest::keyClick(question->focusWidget(), Qt::Key_Return);
    });
    QTest::mouseClick(Child<QPushButton>(*ReviewShown(), "Udskriv"), Qt::LeftButton);
    EXPECT_EQ(askedOver, ReviewShown());
    EXPECT_EQ(namePrompts.printersConfirmed.size(), 1u);

    QProcess process;
    process.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(process.waitForFinished());
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Navn: Åse Bø"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Løsningen vist"))) << text.toStdString();
}

}  // namespace
}  // namespace zentora::testing
