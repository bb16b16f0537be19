// The top-ten dialog: the result line, who may enter a name and where it goes,
// the refusal of a blank name, and how each way of closing ends the training.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/shared_state.h"
#include "find_child.h"
#include "program_fixture.h"
#include "score_test_support.h"
#include "ui/top_ten_dialog.h"

namespace zentora {
namespace {

using testing::Child;

class TopTenDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitialiseSharedState(state, 3, "/tmp");
        state.StartSettings.TimeSetting = 2;
        state.SecondsLeft = 17;
        state.PossibleScore = 4;
    }

    void FillList(std::initializer_list<std::int32_t> scores)
    {
        int place = 1;
        for (std::int32_t score : scores) {
            state.TopTenList[place].Name = "Plads " + std::to_string(place);
            state.TopTenList[place].Score = score;
            ++place;
        }
        state.TopTenList[11].Name = "Reserve";
        state.TopTenList[11].Score = 1;
    }

    void Result(std::int32_t score, std::int32_t possible)
    {
        state.TotalScore = score;
        state.TotalPossible = possible;
    }

    // Shown and recomputed as on activation.
    void Open()
    {
        form.show();
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activation);
    }

    QStringList Lines(QTextEdit* memo) const { return memo->toPlainText().split(QLatin1Char('\n')); }

    bool TrainingWasReset() const
    {
        return state.SecondsLeft == 600 && link.restartsShown == 1 && training.ClockRunning()
            && state.TotalScore == 0 && state.TotalPossible == 0 && state.PossibleScore == 0;
    }

    SharedState state;
    Training training{state};
    TopTenEntries entries{state.TopTenList};
    testing::FakeMainWindowLink link;
    TopTenDialog form{state, training, entries, link};
    QTextEdit* namesMemo = Child<QTextEdit>(&form, "Memo1");
    QTextEdit* scoresMemo = Child<QTextEdit>(&form, "Memo2");
    QLabel* resultLine = Child<QLabel>(&form, "Label1");
    QLabel* messageLine = Child<QLabel>(&form, "Label2");
    QLineEdit* nameEdit = Child<QLineEdit>(&form, "Edit1");
    QPushButton* okButton = Child<QPushButton>(&form, "OK_Knap");
    QPushButton* closeButton = Child<QPushButton>(&form, "Annuller");
    QPushButton* helpButton = Child<QPushButton>(&form, "Hlp");
};

TEST_F(TopTenDialogTest, NothingScoredOffersNoNameField)
{
    testing::SetClock(training, state, false);
    Result(0, 0);
    Open();
    EXPECT_EQ(resultLine->text(), "Du har intet scoret.");
    EXPECT_TRUE(messageLine->isHidden());
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(form.focusWidget(), closeButton);
    EXPECT_EQ(form.windowTitle(), "Top-ti-listen.");

    closeButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(TrainingWasReset());
}

TEST_F(TopTenDialogTest, ResultLineWithTheDanishPercentage)
{
    const struct {
        std::int32_t score, possible;
        const char* line;
    } cases[] = {
        {0, 12, "Du scorede i alt 0 point ud af 12 mulige. Det svarer til 0,0 %"},
        {20, 30, "Du scorede i alt 20 point ud af 30 mulige. Det svarer til 66,7 %"},
        {30, 30, "Du scorede i alt 30 point ud af 30 mulige. Det svarer til 100,0 %"},
        {1, 20, "Du scorede i alt 1 point ud af 20 mulige. Det svarer til 5,0 %"},
        {41, 125, "Du scorede i alt 41 point ud af 125 mulige. Det svarer til 32,8 %"},
    };
    for (const auto& c : cases) {
        Result(c.score, c.possible);
        Open();
        EXPECT_EQ(resultLine->text(), c.line);
    }
}

TEST_F(TopTenDialogTest, NoPointsAgainstAnEmptyListIsNotOnTheList)
{
    Result(0, 12);
    Open();
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Du er ikke på topscorerlisten"));
    EXPECT_TRUE(messageLine->isVisible());
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(form.focusWidget(), closeButton);
}

TEST_F(TopTenDialogTest, ListShowsNumberedPlacesOneToTenBelowTheHeadings)
{
    FillList({90, 80, 70});
    state.TopTenList[5].Name = "Nul point";  // a name with no points is a taken place
    state.TopTenList[6].Score = -2;          // and so are points without a name
    Result(5, 10);
    Open();
    const QStringList names = Lines(namesMemo);
    const QStringList scores = Lines(scoresMemo);
    ASSERT_EQ(names.size(), 13);
    ASSERT_EQ(scores.size(), 13);
    EXPECT_EQ(names[0], "De bedstes score er:");
    EXPECT_EQ(scores[0], "Point  ");
    EXPECT_EQ(names[1], "");
    const struct {
        int place;
        const char* name;
        const char* score;
    } rows[] = {
        {1, "1.\tPlads 1", "90"}, {2, "2.\tPlads 2", "80"}, {3, "3.\tPlads 3", "70"},
        {4, "4.\t", ""},          {5, "5.\tNul point", "0"}, {6, "6.\t", "-2"},
        {7, "7.\t", ""},          {10, "10.\t", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place);
        EXPECT_EQ(names[row.place + 1], row.name);
        EXPECT_EQ(scores[row.place + 1], row.score);
    }
    EXPECT_EQ(names[12], "");  // the spare entry is never shown
    EXPECT_FALSE(namesMemo->toPlainText().contains("Reserve"));
}

TEST_F(TopTenDialogTest, LongNameEndsInAnEllipsisWithinTheList)
{
    // 75 characters, as a file may hold; wider than the list.
    const std::string longName = "Margrethe Alexandrine Ingrid Wilhelmsen-Kristensen fra Vestre Skole 3.b xx";
    ASSERT_EQ(longName.size(), 74u);
    state.TopTenList[1].Name = longName;
    state.TopTenList[1].Score = 50;
    state.TopTenList[2].Name = "Bo";
    state.TopTenList[2].Score = 40;
    Result(0, 0);
    Open();
    const QStringList names = Lines(namesMemo);
    const QString shown = names[2].mid(3);  // after "1.\t"
    EXPECT_TRUE(names[2].startsWith("1.\tMargrethe")) << names[2].toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << shown.toStdString();
    EXPECT_LT(shown.size(), static_cast<qsizetype>(longName.size()));
    EXPECT_EQ(names[3], "2.\tBo");
    // The whole line fits the list: nothing is cut off at its right edge.
    namesMemo->document()->setTextWidth(-1);
    EXPECT_LE(namesMemo->document()->idealWidth(), namesMemo->width());
}

TEST_F(TopTenDialogTest, EqualScoreGoesBelowAndTheLastPlaceIntoTheSpare)
{
    FillList({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    Result(70, 100);
    Open();
    EXPECT_TRUE(form.qualifiesForTopTen());
    EXPECT_EQ(form.topTenPosition(), 4);
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Hvis du vil ind på topscorerlisten, så skriv dit navn her:"));
    EXPECT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(form.focusWidget(), nameEdit);

    QTest::keyClicks(nameEdit, QString::fromUtf8("  Søren Ø  "));
    okButton->click();

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.TopTenList[3].Name.view(), "Plads 3");
    EXPECT_EQ(state.TopTenList[4].Name.view(), "S\xF8ren \xD8");
    EXPECT_EQ(state.TopTenList[4].Score, 70);
    EXPECT_EQ(state.TopTenList[5].Name.view(), "Plads 4");
    EXPECT_EQ(state.TopTenList[10].Name.view(), "Plads 9");
    EXPECT_EQ(state.TopTenList[11].Name.view(), "Plads 10");
    EXPECT_TRUE(TrainingWasReset());  // even though the clock was running
}

TEST_F(TopTenDialogTest, FirstScoreOnAnEmptyListTakesPlaceOne)
{
    Result(5, 9);
    Open();
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);  // Enter presses OK
    EXPECT_EQ(state.TopTenList[1].Name.view(), "Ida");
    EXPECT_EQ(state.TopTenList[1].Score, 5);
    EXPECT_EQ(state.TopTenList[2].Score, 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TopTenDialogTest, BlankNameIsRefusedAndLukThenLeavesWithoutAnEntry)
{
    FillList({90, 80});
    Result(85, 100);
    Open();
    QTest::keyClicks(nameEdit, "     ");
    okButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Tryk på \"Luk\" hvis du ikke vil på topscorerlisten"));
    EXPECT_EQ(state.TopTenList[2].Name.view(), "Plads 2");
    EXPECT_EQ(state.TotalScore, 85);

    closeButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.TopTenList[2].Name.view(), "Plads 2");
    EXPECT_EQ(state.TopTenList[3].Score, 0);
    EXPECT_EQ(state.TotalScore, 85);  // the clock runs: the training goes on
    EXPECT_EQ(link.restartsShown, 0);
}

// Closing once with the focus on "Luk" made it the default button for good:
// the next Enter in the name field pressed "Luk", and since the time was up
// the training restarted and the score was gone.
TEST_F(TopTenDialogTest, EnterEntersTheNameAfterAnEarlierCloseByLuk)
{
    link.window.resize(200, 100);
    link.window.show();
    FillList({90, 80});
    testing::SetClock(training, state, false);
    Result(0, 100);  // not on the list: the focus goes to "Luk"
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), closeButton);
    QTest::keyClick(closeButton, Qt::Key_Return);
    ASSERT_FALSE(form.isVisible());

    testing::SetClock(training, state, false);
    Result(85, 100);
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), nameEdit);
    EXPECT_TRUE(okButton->isDefault());
    EXPECT_FALSE(closeButton->isDefault());
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(state.TopTenList[2].Name.view(), "Ida");
    EXPECT_EQ(state.TopTenList[2].Score, 85);
    EXPECT_EQ(state.TopTenList[3].Name.view(), "Plads 2");
    link.window.hide();
}

TEST_F(TopTenDialogTest, NameFieldTakesAtMost25Characters)
{
    Result(5, 9);
    Open();
    QTest::keyClicks(nameEdit, QString(30, QLatin1Char('k')));
    EXPECT_EQ(nameEdit->text().size(), 25);
}

enum class Closing { OkWithName, Ok, Luk, Escape };

TEST_F(TopTenDialogTest, ClosingRules)
{
    const struct {
        const char* what;
        bool qualifies;
        Closing closing;
        bool clockRunning;
        bool inserted;
        bool reset;
    } cases[] = {
        {"OK with a name, clock running", true, Closing::OkWithName, true, true, true},
        {"OK with a name, clock stopped", true, Closing::OkWithName, false, true, true},
        {"OK not qualifying, clock stopped", false, Closing::Ok, false, false, true},
        {"Luk, clock stopped", true, Closing::Luk, false, false, true},
        {"Escape, clock stopped", true, Closing::Escape, false, false, true},
        {"OK not qualifying, clock running", false, Closing::Ok, true, false, false},
        {"Luk, clock running", true, Closing::Luk, true, false, false},
        {"Escape, clock running", false, Closing::Escape, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::SetClock(training, state, c.clockRunning);
        SetUp();
        link.Reset();
        entries.Saved();  // each case starts from a saved list
        FillList({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
        Result(c.qualifies ? 95 : 5, 100);
        Open();
        ASSERT_EQ(form.qualifiesForTopTen(), c.qualifies);
        switch (c.closing) {
        case Closing::OkWithName:
            nameEdit->setText("Vinder");
            okButton->click();
            break;
        case Closing::Ok: okButton->click(); break;
        case Closing::Luk: closeButton->click(); break;
        case Closing::Escape: QTest::keyClick(&form, Qt::Key_Escape); break;
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(state.TopTenList[1].Name.view() == "Vinder", c.inserted);
        EXPECT_EQ(state.TopTenList[11].Name.view() == "Plads 10", c.inserted);
        EXPECT_EQ(entries.HasUnsavedEntries(), c.inserted);
        EXPECT_EQ(TrainingWasReset(), c.reset);
        if (!c.reset) {
            EXPECT_EQ(state.SecondsLeft, 17);
            EXPECT_EQ(state.TotalPossible, 100);
            EXPECT_EQ(link.restartsShown, 0);
        }
    }
}

TEST_F(TopTenDialogTest, PlacedBelowTheToolbarAndHelpOpensTheTopic)
{
    link.belowToolbar = QPoint(120, 109);
    Result(0, 0);
    Open();
    EXPECT_EQ(form.pos(), QPoint(120, 109));
    helpButton->click();
    EXPECT_EQ(link.helpKeys, QStringList{"topscore"});
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TopTenDialogTest, ComingBackToTheDialogRecomputesEverything)
{
    link.window.resize(200, 100);
    link.window.show();
    Result(0, 0);
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(resultLine->text(), "Du har intet scoret.");

    // Meanwhile, in the main window, an exercise scores.
    link.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&link.window));
    Result(6, 8);
    nameEdit->setText("halvt skrevet");

    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(resultLine->text(), "Du scorede i alt 6 point ud af 8 mulige. Det svarer til 75,0 %");
    EXPECT_TRUE(form.qualifiesForTopTen());
    EXPECT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(nameEdit->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), nameEdit);
    closeButton->click();
    link.window.hide();
}

// In the program: the dialog leaves the main window's toolbar free, wherever
// the main window is.
using TopTenInProgram = testing::ProgramFixture;

TEST_F(TopTenInProgram, LeavesTheToolbarFree)
{
    auto* toolbar = Child<QFrame>(*w.mainWindow, "Panel6");
    for (const QPoint where : {QPoint(425, 48), QPoint(0, 0), QPoint(200, 300)}) {
        SCOPED_TRACE(where.x());
        w.mainWindow->move(where);
        QApplication::processEvents();
        w.topTen->showAndActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.topTen));
        QApplication::processEvents();
        const QRect toolbarOnScreen(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size());
        EXPECT_FALSE(w.topTen->frameGeometry().intersects(toolbarOnScreen));
        EXPECT_EQ(w.topTen->frameGeometry().top(), toolbarOnScreen.bottom() + 1);
        EXPECT_EQ(w.topTen->frameGeometry().left(), toolbarOnScreen.left());
        Child<QPushButton>(*w.topTen, "Annuller")->click();
    }
}

}  // namespace
}  // namespace zentora
