// The top-ten dialog: the result line, who may enter a name and where it goes,
// the refusal of a blank name, the list as a screen reader reads it, the new
// entry marked until the dialog closes, and how each way of closing ends the
// training.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/exercise_record.h"
#include "find_child.h"
#include "program_fixture.h"
#include "score_test_support.h"
#include "ui/training/top_ten_dialog.h"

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

    // The texts of a row of the list: place, name, points.
    QStringList Row(int place) const
    {
        QStringList texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts << (list->item(place - 1, column) ? list->item(place - 1, column)->text() : QString("(none)"));
        return texts;
    }

    // The row shown as the new entry: selected, current, and coloured.
    int MarkedPlace() const
    {
        const QList<QTableWidgetItem*> selected = list->selectedItems();
        if (selected.isEmpty()) return 0;
        const int row = selected.first()->row();
        for (QTableWidgetItem* cell : selected) EXPECT_EQ(cell->row(), row);
        EXPECT_EQ(selected.size(), 3);
        EXPECT_EQ(list->currentRow(), row);
        for (int column = 0; column < 3; ++column)
            EXPECT_NE(list->item(row, column)->background(), QBrush()) << "column " << column;
        return row + 1;
    }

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
    QTableWidget* list = Child<QTableWidget>(&form, "TopTenTable");
    QLabel* resultLine = Child<QLabel>(&form, "resultLabel");
    QLabel* messageLine = Child<QLabel>(&form, "messageLabel");
    QLineEdit* nameEdit = Child<QLineEdit>(&form, "nameEdit");
    QPushButton* okButton = Child<QPushButton>(&form, "okButton");
    QPushButton* closeButton = Child<QPushButton>(&form, "closeButton");
    QPushButton* helpButton = Child<QPushButton>(&form, "helpButton");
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
    EXPECT_EQ(form.windowTitle(), "Top-ti-listen");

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
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Du er ikke på top-ti-listen"));
    EXPECT_TRUE(messageLine->isVisible());
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(form.focusWidget(), closeButton);
}

TEST_F(TopTenDialogTest, ListShowsPlacesOneToTenInOneTable)
{
    FillList({90, 80, 70});
    state.TopTenList[5].Name = "Nul point";  // a name with no points is a taken place
    state.TopTenList[6].Score = -2;          // and so are points without a name
    Result(5, 10);
    Open();
    EXPECT_EQ(Child<QLabel>(&form, "headingLabel")->text(), "De bedstes score er:");
    ASSERT_EQ(list->rowCount(), 10);  // the spare entry is never shown
    ASSERT_EQ(list->columnCount(), 3);
    const struct {
        int place;
        QStringList row;
    } rows[] = {
        {1, {"1.", "Plads 1", "90"}}, {2, {"2.", "Plads 2", "80"}},   {3, {"3.", "Plads 3", "70"}},
        {4, {"4.", "", ""}},          {5, {"5.", "Nul point", "0"}}, {6, {"6.", "", "-2"}},
        {7, {"7.", "", ""}},          {10, {"10.", "", ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place);
        EXPECT_EQ(Row(row.place), row.row);
    }
    EXPECT_EQ(MarkedPlace(), 0);  // nothing is marked before a name is entered
    // Every row is on screen without scrolling.
    EXPECT_LE(list->rowViewportPosition(9) + list->rowHeight(9), list->viewport()->height());
}

// A screen reader meets one table with its three column headers and the
// places in order, not loose lines of text.
TEST_F(TopTenDialogTest, ScreenReaderReadsOneTableOfPlaceNameAndPoints)
{
    FillList({90, 80});
    Result(85, 100);
    Open();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Top-ti-listen");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->columnCount(), 3);
    ASSERT_EQ(cells->rowCount(), 10);
    const QStringList headers{"Plads", "Navn", "Point"};
    for (int column = 0; column < 3; ++column) EXPECT_EQ(cells->columnDescription(column), headers[column]);

    auto cellText = [&](int row, int column) {
        QAccessibleInterface* cell = cells->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QString("(no cell)");
    };
    auto rowTexts = [&](int row) { return QStringList{cellText(row, 0), cellText(row, 1), cellText(row, 2)}; };
    EXPECT_EQ(rowTexts(0), (QStringList{"1.", "Plads 1", "90"}));
    EXPECT_EQ(rowTexts(1), (QStringList{"2.", "Plads 2", "80"}));
    EXPECT_EQ(rowTexts(9), (QStringList{"10.", "", ""}));
    // Each cell names its column, so "80" is read as points.
    QAccessibleTableCellInterface* points = cells->cellAt(1, 2)->tableCellInterface();
    ASSERT_NE(points, nullptr);
    const QList<QAccessibleInterface*> header = points->columnHeaderCells();
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0]->text(QAccessible::Name), "Point");
    // Qt hands the header cells over unregistered: the caller frees them.
    for (QAccessibleInterface* cell : header) QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(cell));

    // After the name: the new row is the selected one and has the focus.
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);
    EXPECT_EQ(rowTexts(1), (QStringList{"2.", "Ida", "85"}));
    EXPECT_EQ(rowTexts(2), (QStringList{"3.", "Plads 2", "80"}));
    const QList<QAccessibleInterface*> selected = cells->selectedCells();
    ASSERT_EQ(selected.size(), 3);
    for (QAccessibleInterface* cell : selected) EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_TRUE(cells->cellAt(1, 1)->state().selected);
    EXPECT_FALSE(cells->cellAt(2, 1)->state().selected);
    form.reject();
}

TEST_F(TopTenDialogTest, LongNameEndsInAnEllipsisWithinTheList)
{
    // 75 characters, as a file may hold; wider than the list.
    const std::string longName = "Margrethe Alexandrine Ingrid Wilhelmsen-Kristensen fra Vestre Skole 3.b xx";
    ASSERT_EQ(longName.size(), 74u);
    state.TopTenList[1].Name = longName;
    state.TopTenList[1].Score = 50;
    Result(0, 0);
    Open();
    // The whole name for a screen reader; on screen the columns fit the list,
    // so the points stay in view and the name is cut with "…".
    EXPECT_EQ(Row(1), (QStringList{"1.", QString::fromStdString(longName), "50"}));
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width());
    EXPECT_GT(list->fontMetrics().horizontalAdvance(QString::fromStdString(longName)), list->columnWidth(1));
}

TEST_F(TopTenDialogTest, EqualScoreGoesBelowAndTheLastPlaceIntoTheSpare)
{
    FillList({90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
    Result(70, 100);
    Open();
    EXPECT_TRUE(form.qualifiesForTopTen());
    EXPECT_EQ(form.topTenPosition(), 4);
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Hvis du vil ind på top-ti-listen, så skriv dit navn her:"));
    EXPECT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(form.focusWidget(), nameEdit);

    QTest::keyClicks(nameEdit, QString::fromUtf8("  Søren Ø  "));
    okButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Row(4), (QStringList{"4.", QString::fromUtf8("Søren Ø"), "70"}));
    EXPECT_EQ(Row(5), (QStringList{"5.", "Plads 4", "60"}));
    EXPECT_EQ(MarkedPlace(), 4);
    closeButton->click();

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
    EXPECT_EQ(MarkedPlace(), 1);
    form.reject();
}

// Enter used to close the list at once: the pupil never saw the name in it.
// It stays, marked, until the pupil closes it; then the training restarts.
TEST_F(TopTenDialogTest, EnteredNameStaysMarkedUntilTheListIsClosed)
{
    link.window.resize(200, 100);
    link.window.show();
    FillList({90, 80, 70});
    Result(75, 100);
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.enteredPlace(), 3);
    EXPECT_EQ(MarkedPlace(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Du står nu som nr. 3 på top-ti-listen."));
    EXPECT_EQ(Row(3), (QStringList{"3.", "Ida", "75"}));
    EXPECT_EQ(Row(4), (QStringList{"4.", "Plads 3", "70"}));
    // Not restarted yet: the result still shows what was entered.
    EXPECT_EQ(state.TotalScore, 75);
    EXPECT_EQ(link.restartsShown, 0);

    // Away to the main window and back: still the same list, no second entry.
    link.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&link.window));
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_FALSE(form.qualifiesForTopTen());
    EXPECT_EQ(MarkedPlace(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(state.TopTenList[4].Name.view(), "Plads 3");

    // Enter on the list closes it; the training starts again.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(TrainingWasReset());
    EXPECT_EQ(state.TopTenList[3].Name.view(), "Ida");
    EXPECT_EQ(state.TopTenList[4].Name.view(), "Plads 3");

    // Opened again later: nothing is marked any more.
    Result(0, 0);
    form.showAndActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(MarkedPlace(), 0);
    EXPECT_EQ(form.enteredPlace(), 0);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(list->item(2, column)->background(), QBrush());
    closeButton->click();
    link.window.hide();
}


TEST_F(TopTenDialogTest, BlankNameIsRefusedAndLukThenLeavesWithoutAnEntry)
{
    FillList({90, 80});
    Result(85, 100);
    Open();
    QTest::keyClicks(nameEdit, "     ");
    okButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Tryk på \"Luk\" hvis du ikke vil på top-ti-listen"));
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

    EXPECT_EQ(state.TopTenList[2].Name.view(), "Ida");
    EXPECT_EQ(state.TopTenList[2].Score, 85);
    EXPECT_EQ(state.TopTenList[3].Name.view(), "Plads 2");
    EXPECT_EQ(MarkedPlace(), 2);
    form.reject();
    link.window.hide();
}

TEST_F(TopTenDialogTest, NameFieldTakesAtMost25Characters)
{
    Result(5, 9);
    Open();
    QTest::keyClicks(nameEdit, QString(30, QLatin1Char('k')));
    EXPECT_EQ(nameEdit->text().size(), 25);
}

enum class Closing { OkWithName, NameThenLuk, NameThenEscape, Ok, Luk, Escape };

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
        {"OK with a name, then OK, clock running", true, Closing::OkWithName, true, true, true},
        {"OK with a name, then OK, clock stopped", true, Closing::OkWithName, false, true, true},
        {"a name, then Luk, clock running", true, Closing::NameThenLuk, true, true, true},
        {"a name, then Escape, clock running", true, Closing::NameThenEscape, true, true, true},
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
        case Closing::NameThenLuk:
        case Closing::NameThenEscape:
            nameEdit->setText("Vinder");
            okButton->click();
            // The list stays until it is closed; nothing restarts before.
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(link.restartsShown, 0);
            if (c.closing == Closing::OkWithName) okButton->click();
            if (c.closing == Closing::NameThenLuk) closeButton->click();
            if (c.closing == Closing::NameThenEscape) QTest::keyClick(list, Qt::Key_Escape);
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
    link.toolbarBottom = QPoint(120, 109);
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
    auto* toolbar = Child<QFrame>(*w.mainWindow, "toolbar");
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
        Child<QPushButton>(*w.topTen, "closeButton")->click();
    }
}

}  // namespace
}  // namespace zentora
