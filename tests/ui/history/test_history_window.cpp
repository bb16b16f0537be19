// The history in the running program: answers given through the windows are
// kept, the menu "Statistik" shows them, exports them and deletes them, "Øv
// svage stoffer" hands its choice on, and a history that cannot be kept is
// said once while the training goes on.

#include <QAction>
#include <functional>
#include <utility>
#include <vector>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "history/history_database.h"
#include "program_fixture.h"
#include "ui/render/formula_line_label.h"
#include "ui/render/charts.h"
#include "ui/history/history_commands.h"
#include "ui/history/statistics_window.h"

namespace zentora {
using testing::Child;
namespace {

class HistoryWindowTest : public testing::ProgramFixture {
protected:
    QString Path() const { return dir.path() + QStringLiteral("/data/historik.sqlite"); }

    void Trigger(const char* item) { Child<QAction>(*w.mainWindow, item)->trigger(); }

    // Three exercises: one right at once, one right at the second attempt,
    // one given up after three misses.
    void Train()
    {
        NewExercise(1);
        Answer(Name());
        NewExercise(2);
        Answer(QStringLiteral("Xy"));
        Answer(Formula());
        NewExercise(1);
        for (const char* wrong : {"ikke det", "noget andet", "noget forkert"}) Answer(QString::fromLatin1(wrong));
    }

    QTemporaryDir dir;
    QStringList& told = prompts.told;
    QStringList& asked = prompts.questions;
    bool& agree = prompts.yesNo.otherwise;
};

TEST_F(HistoryWindowTest, AnswersThroughTheWindowsAreKeptAndShown)
{
    w.history->open(Path());
    ASSERT_TRUE(w.history->database());
    Train();
    const auto answers = w.history->database()->Answers();
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_TRUE(answers[0].Answer.Accepted);
    EXPECT_EQ(answers[2].Answer.Attempt, 2);
    EXPECT_EQ(answers[5].Answer.Typed, QStringLiteral("noget forkert"));
    EXPECT_EQ(w.history->database()->Trainings().at(0).PointsEarned, training().TotalScore());

    // The menu sits before "Hjælp".
    const QList<QAction*> menus = w.mainWindow->menuBar()->actions();
    const QMenu* statistik = Child<QMenu>(*w.mainWindow, "statisticsMenu");
    const QMenu* help = Child<QMenu>(*w.mainWindow, "helpMenu");
    EXPECT_EQ(menus.indexOf(statistik->menuAction()) + 1, menus.indexOf(help->menuAction()));

    EXPECT_EQ(w.historyCommands->statisticsWindow(), nullptr);  // nothing of it before it is asked for
    Trigger("showStatistics");
    StatisticsWindow* window = w.historyCommands->statisticsWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    auto* tabs = Child<QTabWidget>(*window, "StatistikFaner");
    EXPECT_EQ(tabs->count(), 4);
    // Each chart shows the window's figures.
    const HistoryStatistics& st = window->statistics();
    ASSERT_EQ(st.Trainings.size(), 1u);
    EXPECT_EQ(Child<LineChart>(*window, "ResultatGraf")->data().values, std::vector<double>{st.Trainings[0].Percent});
    // The other pages are drawn when first shown.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("FejltypeGraf")), nullptr);
    tabs->setCurrentIndex(1);
    const BarChartData& first = Child<BarChart>(*window, "FoersteForsoegGraf")->data();
    const SuccessRate rates[] = {st.ByLevel[0], st.ByLevel[1], st.ByLevel[2], st.ByKind[0],
                                 st.ByKind[1],  st.ByDirection[0], st.ByDirection[1]};
    ASSERT_EQ(first.values.size(), std::size(rates));
    for (std::size_t i = 0; i < std::size(rates); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(first.labels[static_cast<int>(i)].endsWith(QStringLiteral("(%1 svar)").arg(rates[i].Answers)));
        if (rates[i].Answers == 0) EXPECT_FALSE(first.values[i]);
        else EXPECT_EQ(first.values[i], rates[i].Percent());
    }
    EXPECT_EQ(st.ByDirection[0].Answers + st.ByDirection[1].Answers, 3);  // three first answers
    tabs->setCurrentIndex(3);
    const StackedChartData& weeks = Child<StackedChart>(*window, "FejltypeGraf")->data();
    ASSERT_EQ(weeks.counts.size(), 1u);
    EXPECT_EQ(weeks.counts[0], std::vector<int>(st.CategoriesByWeek[0].Misses.begin(), st.CategoriesByWeek[0].Misses.end()));
    EXPECT_EQ(weeks.series.size(), static_cast<qsizetype>(AllErrorCategories.size()));
    tabs->setCurrentIndex(2);
    const auto* missed = Child<QTableWidget>(*window, "OftestForkertTabel");
    ASSERT_EQ(missed->rowCount(), 2);
    EXPECT_EQ(missed->item(0, 3)->text(), QStringLiteral("3"));
    EXPECT_FALSE(missed->item(0, 4)->text().isEmpty());
    EXPECT_EQ(Child<QLabel>(*window, "StatistikOversigt")->text(), QStringLiteral("6 svar i 1 træninger."));
    window->close();
}

// "kalk" for CaCO3: the dialog shows the hint in the message's place, and
// the statistics say the same of that substance, not the diagnosis's "Ingen pjat".
TEST_F(HistoryWindowTest, TheStatisticsSayWhatTheDialogShowed)
{
    w.history->open(Path());
    NewExercise(1);
    Pose(1, "CaCO3");
    Answer(QStringLiteral("kalk"));
    // As written: the label draws the formula in it.
    const QString shown = Child<FormulaLineLabel>(*w.nameDialog, "messageLabel")->spokenText();
    EXPECT_EQ(shown, QStringLiteral("Kalk er hverdagsnavnet for CaCO3; skriv det kemiske navn"));

    Trigger("showStatistics");
    StatisticsWindow* window = w.historyCommands->statisticsWindow();
    ASSERT_TRUE(window);
    Child<QTabWidget>(*window, "StatistikFaner")->setCurrentIndex(2);
    const auto* missed = Child<QTableWidget>(*window, "OftestForkertTabel");
    ASSERT_EQ(missed->rowCount(), 1);
    EXPECT_EQ(missed->item(0, 0)->text(), QStringLiteral("CaCO3"));
    EXPECT_EQ(missed->item(0, 4)->text(), shown);
    window->close();
}

// The program closed and started again: the training is in its statistics.
TEST_F(HistoryWindowTest, ATrainingClosedAndReopenedShowsInTheStatistics)
{
    w.history->open(Path());
    NewExercise(1);
    Answer(Name());
    NewExercise(1);
    Answer(QStringLiteral("forkert"));
    w = ProgramWindows{};  // the program ends

    ProgramSetup again;
    again.random.Seed(99);
    ProgramWindows reopened = createProgramWindows(again, {.showAboutBox = false}, &prompts);
    reopened.history->open(Path());
    Child<QAction>(*reopened.mainWindow, "showStatistics")->trigger();
    StatisticsWindow* window = reopened.historyCommands->statisticsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Child<QLabel>(*window, "StatistikOversigt")->text(), QString::fromUtf8("2 svar i 1 træninger."));
    const std::vector<double> percent = Child<LineChart>(*window, "ResultatGraf")->data().values;
    ASSERT_EQ(percent.size(), 1u);
    EXPECT_GT(percent[0], 0.0);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
}

// Escape did not close the statistics, as it closes every other window.
TEST_F(HistoryWindowTest, EscapeClosesTheStatistics)
{
    Trigger("showStatistics");
    StatisticsWindow* window = w.historyCommands->statisticsWindow();
    ASSERT_TRUE(window && window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(HistoryWindowTest, TheAnswersAreExportedThroughTheFileDialog)
{
    w.history->open(Path());
    Train();
    Trigger("showStatistics");
    StatisticsWindow* window = w.historyCommands->statisticsWindow();
    ASSERT_TRUE(window);
    const QString csv = dir.path() + QStringLiteral("/svar.csv");
    const QStringList& errors = prompts.errors;
    prompts.files.otherwise = csv;
    QTest::mouseClick(Child<QPushButton>(*window, "EksporterKnap"), Qt::LeftButton);
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    const FileDialogRequest& request = prompts.fileRequests[0];
    EXPECT_EQ(request.title, QString::fromUtf8("Eksportér svarene"));
    EXPECT_EQ(request.filter, QStringLiteral("Kommaseparerede filer (*.csv)"));
    EXPECT_EQ(request.presetName, QStringLiteral("zentora-svar.csv"));
    EXPECT_EQ(request.acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(request.confirmOverwrite);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFTr\xC3\xA6ning,"));
    EXPECT_EQ(bytes.count("\r\n"), 7);
    EXPECT_TRUE(errors.isEmpty());

    // A folder that takes no file: the report says so, nothing is left half.
    prompts.files.otherwise = dir.path() + QStringLiteral("/ingen/mappe/svar.csv");
    QTest::mouseClick(Child<QPushButton>(*window, "EksporterKnap"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Svarene kunne ikke eksporteres")));
    window->close();
}

TEST_F(HistoryWindowTest, DeletingAsksFirstAndEmptiesTheWindow)
{
    w.history->open(Path());
    Train();
    Trigger("showStatistics");
    agree = false;
    Trigger("deleteHistory");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(w.history->database()->Answers().size(), 6u);
    agree = true;
    Trigger("deleteHistory");
    EXPECT_TRUE(w.history->database()->Answers().empty());
    EXPECT_EQ(Child<QLabel>(*w.historyCommands->statisticsWindow(), "StatistikOversigt")->text(), QStringLiteral("0 svar i 0 træninger."));
    // The training goes on, and is kept again.
    NewExercise(1);
    Answer(Name());
    EXPECT_EQ(w.history->database()->Answers().size(), 1u);
    w.historyCommands->statisticsWindow()->close();
}

TEST_F(HistoryWindowTest, WeakPracticeStartsARoundOfTheMissedSubstances)
{
    Trigger("practiseWeakSubstances");  // no history yet
    EXPECT_EQ(told.size(), 1);
    EXPECT_FALSE(training().InPractice());

    w.history->open(Path());
    NewExercise(1);
    Answer(Name());  // right at once: box 2, not due
    EXPECT_EQ(told.size(), 1);
    Trigger("practiseWeakSubstances");
    EXPECT_EQ(told.size(), 2);  // nothing due yet
    EXPECT_FALSE(training().InPractice());

    EXPECT_TRUE(told[1].startsWith(QStringLiteral("Der er ingen svage stoffer at øve lige nu med disse startbetingelser:\n\n"
                                                  "Niveau 1: kun de mest almindelige stoffer\n"))) << told[1].toStdString();

    NewExercise(1);
    const ExerciseRows missed = RowsOf(training().Exercise());
    Answer(QStringLiteral("forkert"));
    Trigger("practiseWeakSubstances");
    // The round says what it draws from as it starts.
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[2], QStringLiteral("1 stof skal øves nu med disse startbetingelser:\n\n"
                                      "Niveau 1: kun de mest almindelige stoffer\nStoftype: kun ionforbindelser\n"
                                      "Opgavetype: formel givet, navnet skrives"));
    // The training's clock runs: the round asks before it pauses it.
    EXPECT_EQ(asked, QStringList{fromCp1252(Session::PauseQuestion())});
    ASSERT_TRUE(training().InPractice());
    ASSERT_EQ(training().Practice()->Total(), 1u);
    EXPECT_EQ(training().Rows().Cation, missed.Cation);
    EXPECT_EQ(training().Rows().Anion, missed.Anion);
    EXPECT_EQ(training().Direction(), Direction::NameAsked);

    // Said no: no round, the training goes on.
    session().EndPractice();
    agree = false;
    Trigger("practiseWeakSubstances");
    EXPECT_FALSE(training().InPractice());
}

// How many are due, how many the round takes, and those due under other settings.
TEST(WeakPracticeText, SaysHowManyAreDueAndWhatTheRoundTakes)
{
    const StartSettingsRecord settings{2, 3, 1, 1};
    const QString drawnFrom = QStringLiteral("\n\nNiveau 2: godt halvdelen af de mulige stoffer\n"
                                             "Stoftype: kun ionforbindelser\nOpgavetype: begge veje");
    const struct {
        DueCount due;
        std::size_t chosen;
        QString text;
    } cases[] = {
        {{23, 0}, 10, QStringLiteral("23 stoffer skal øves nu med disse startbetingelser:") + drawnFrom +
                          QStringLiteral("\n\nDu får 10 af dem, de svageste først.")},
        {{4, 1}, 4, QStringLiteral("4 stoffer skal øves nu med disse startbetingelser:") + drawnFrom +
                        QStringLiteral("\n\nDu får dem alle, de svageste først.\n\n1 stof mere skal øves med andre startbetingelser.")},
        {{1, 5}, 1, QStringLiteral("1 stof skal øves nu med disse startbetingelser:") + drawnFrom +
                        QStringLiteral("\n\n5 stoffer mere skal øves med andre startbetingelser.")},
        {{0, 2}, 0, QStringLiteral("Der er ingen svage stoffer at øve lige nu med disse startbetingelser:") + drawnFrom +
                        QStringLiteral("\n\n2 stoffer skal øves med andre startbetingelser.\n\n"
                                       "Træn videre, så kommer de stoffer, du har svaret forkert på, igen her.")},
    };
    for (const auto& c : cases) EXPECT_EQ(HistoryCommands::weakPracticeText(c.due, c.chosen, settings), c.text);
}

// Through the program's own wiring: the weak substances become a practice
// round, said so in the main window, and its answers are kept as practice.
TEST_F(HistoryWindowTest, WeakPracticeIsAPracticeRoundKeptAsPractice)
{
    w.history->open(Path());
    NewExercise(1);
    const QString missedName = Name();
    Answer(QStringLiteral("forkert"));
    Trigger("practiseWeakSubstances");
    ASSERT_TRUE(training().InPractice());
    EXPECT_TRUE(training().PracticeRecord().WeakSubstances);
    EXPECT_EQ(Child<QLabel>(*w.mainWindow, "Overskrift")->text(), QString::fromUtf8("Øvelse: svage stoffer"));
    ASSERT_EQ(Name(), missedName);
    Answer(missedName);

    const auto trainings = w.history->database()->Trainings();
    ASSERT_EQ(trainings.size(), 2u);
    EXPECT_FALSE(trainings[0].Practice);
    EXPECT_TRUE(trainings[1].Practice);
    const auto answers = w.history->database()->Answers();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].Training, 2);
    EXPECT_TRUE(answers[1].Answer.Accepted);
}

// Not before the first paint, and not in the way of the start: a little
// after it, or as soon as the training or the menu needs it.
TEST_F(HistoryWindowTest, TheHistoryOpensAfterTheFirstPaintOrWhenNeeded)
{
    // The delay is run by hand: a busy machine cannot make it late.
    std::vector<std::pair<int, std::function<void()>>> scheduled;
    w.history->later = [&](int delayMs, std::function<void()> then) { scheduled.emplace_back(delayMs, std::move(then)); };
    auto* fresh = new QWidget;
    w.history->openAfterFirstPaint(fresh, Path());
    QApplication::processEvents();
    EXPECT_EQ(w.history->database(), nullptr);
    EXPECT_TRUE(scheduled.empty()) << "nothing waits before the first paint";
    fresh->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(fresh));
    EXPECT_EQ(w.history->database(), nullptr);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].first, HistoryKeeper::OpenDelayMs);
    scheduled[0].second();
    EXPECT_NE(w.history->database(), nullptr);
    delete fresh;

    // "Nyt stof" before the delay: opened at once, and the exercise is kept.
    auto* other = new QWidget;
    w.history->openAfterFirstPaint(other, dir.path() + QStringLiteral("/other/historik.sqlite"));
    other->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(other));
    NewExercise(1);
    ASSERT_NE(w.history->database(), nullptr);
    EXPECT_TRUE(w.history->database()->Path().endsWith(QStringLiteral("/other/historik.sqlite")));
    Answer(Name());
    EXPECT_EQ(w.history->database()->Answers().size(), 1u);
    delete other;

    // The menu before the delay: opened at once.
    auto* third = new QWidget;
    w.history->openAfterFirstPaint(third, dir.path() + QStringLiteral("/third/historik.sqlite"));
    third->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(third));
    Trigger("showStatistics");
    ASSERT_NE(w.history->database(), nullptr);
    EXPECT_TRUE(w.history->database()->Path().endsWith(QStringLiteral("/third/historik.sqlite")));
    w.historyCommands->statisticsWindow()->close();
    delete third;
}

// Each fault: the program says once what happened, and the training goes on
// as before.
enum class Fault { DamagedFile, FileForDirectory, NewerProgram };

class HistoryFaultTest : public HistoryWindowTest, public ::testing::WithParamInterface<Fault> {
protected:
    QString Prepare(Fault fault)
    {
        switch (fault) {
        case Fault::DamagedFile: {
            QDir().mkpath(dir.path() + QStringLiteral("/bad"));
            QFile f(dir.path() + QStringLiteral("/bad/historik.sqlite"));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(5000, 'x'));
            return f.fileName();
        }
        case Fault::FileForDirectory: {
            QFile f(dir.path() + QStringLiteral("/plain"));
            f.open(QIODevice::WriteOnly);
            return f.fileName() + QStringLiteral("/historik.sqlite");
        }
        case Fault::NewerProgram: {
            const QString path = dir.path() + QStringLiteral("/newer/historik.sqlite");
            HistoryOpenResult r;
            auto db = HistoryDatabase::Open(path, r);
            QSqlQuery(db->Connection()).exec(QStringLiteral("PRAGMA user_version = 99"));
            return path;
        }
        }
        return {};
    }
};

TEST_P(HistoryFaultTest, AHistoryThatCannotBeKeptIsSaidOnce)
{
    const QString path = Prepare(GetParam());
    w.history->open(path);
    ASSERT_EQ(told.size(), 1);
    switch (GetParam()) {
    case Fault::DamagedFile:
        EXPECT_TRUE(told[0].startsWith(HistoryKeeper::recoveredText(path + QStringLiteral(".beskadiget-")).left(90)))
            << told[0].toStdString();
        EXPECT_NE(w.history->database(), nullptr);
        break;
    case Fault::FileForDirectory:
        EXPECT_TRUE(told[0].startsWith(HistoryKeeper::unavailableText(path))) << told[0].toStdString();
        EXPECT_EQ(w.history->database(), nullptr);
        break;
    case Fault::NewerProgram:
        EXPECT_EQ(told[0], HistoryKeeper::newerSchemaText());
        EXPECT_EQ(w.history->database(), nullptr);
        break;
    }
    for (int i = 0; i < 3; ++i) {
        const int before = training().TotalScore();
        NewExercise(1);
        Answer(Name());
        EXPECT_GT(training().TotalScore(), before);
    }
    Trigger("showStatistics");
    EXPECT_TRUE(w.historyCommands->statisticsWindow()->isVisible());
    w.historyCommands->statisticsWindow()->close();
    EXPECT_EQ(told.size(), 1);
    if (w.history->database()) {
        EXPECT_EQ(w.history->database()->Answers().size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, HistoryFaultTest,
                         ::testing::Values(Fault::DamagedFile, Fault::FileForDirectory, Fault::NewerProgram));

TEST_F(HistoryWindowTest, AFullDiskIsSaidOnceAndTheTrainingGoesOn)
{
    w.history->open(Path());
    ASSERT_TRUE(w.history->database());
    NewExercise(1);
    Answer(Name());
    w.history->database()->LimitGrowth(0);
    for (int i = 0; i < 100; ++i) {
        NewExercise(1 + i % 2);
        Answer(QString(70, QLatin1Char('q')));
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(HistoryKeeper::writeFailedText())) << told[0].toStdString();
    EXPECT_GE(w.history->database()->Answers().size(), 1u);
    NewExercise(1);
    Answer(Name());
    EXPECT_EQ(NameLabel("messageLabel")->text().isEmpty(), false);
    EXPECT_EQ(told.size(), 1);
}

}  // namespace
}  // namespace zentora
