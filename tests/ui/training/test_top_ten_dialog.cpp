// The top-ten dialog on a session: the result lines, who may enter a name and
// where it goes, the refusal of a blank name, the list as a screen reader
// reads it, the new entry marked until the dialog closes, and how each way of
// closing ends the training or leaves it.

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
#include "tests/support/composing.h"
#include "ui/training/top_ten_dialog.h"

namespace zentora {
namespace {

using testing::Child;

class TopTenDialogTest : public ::testing::Test {
protected:
    static StartSettingsRecord TenMinutes()
    {
        StartSettingsRecord settings;
        settings.TimeSetting = 2;
        return settings;
    }

    // The list with these scores from place 1 on, and a spare entry.
    void FillList(std::initializer_list<std::int32_t> scores)
    {
        TopTenTable table{};
        int place = 1;
        for (std::int32_t score : scores) {
            table[place].Name = "Plads " + std::to_string(place);
            table[place].Score = score;
            ++place;
        }
        table[11].Name = "Reserve";
        table[11].Score = 1;
        session.TopTenList().Load(table);
    }

    // Some points earned and a few seconds gone; returns the total.
    int Earn()
    {
        testing::EarnPoints(session, 1);
        for (int i = 0; i < 17; ++i) session.Tick();
        return session.Training().TotalScore();
    }

    // "Vis top-ti" in the middle of the training, or the top ten at its end.
    void Open(bool timeUp = false)
    {
        if (timeUp) {
            testing::RunOutOfTime(session);
            session.CloseReview();
        } else {
            session.OpenTopTen();
        }
        ASSERT_EQ(session.Phase(), SessionPhase::TopTen);
        ASSERT_TRUE(form.isVisible());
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

    // The training ended: the next one waits with the full time and no points.
    bool TrainingEnded() const
    {
        return session.Phase() == SessionPhase::Finished && session.Training().SecondsLeft() == 600 &&
               session.Training().TotalScore() == 0 && session.Training().TotalPossible() == 0;
    }

    Session session{testing::Seeded(3), TenMinutes()};
    testing::FakeMainWindowLink link;
    TopTenDialog form{session, link};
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
    Open();
    EXPECT_EQ(resultLine->text(), "Du har intet scoret.");
    EXPECT_TRUE(messageLine->isHidden());
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(form.focusWidget(), closeButton);
    EXPECT_EQ(form.windowTitle(), "Top-ti-listen");

    closeButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(session.Phase(), SessionPhase::Ready) << "the clock runs: the training goes on";
}

// The lines are the session's: the dialog shows them as they are.
TEST_F(TopTenDialogTest, TheResultLinesAreTheSessions)
{
    session.NextExercise();
    Open();
    EXPECT_EQ(resultLine->text(), fromCp1252(session.TopTenShown().ResultLine));
    EXPECT_TRUE(resultLine->text().endsWith(QStringLiteral("Det svarer til 0,0 %.")));
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Du er ikke på top-ti-listen"));
    EXPECT_TRUE(messageLine->isVisible());
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(form.focusWidget(), closeButton);
}

TEST_F(TopTenDialogTest, ListShowsPlacesOneToTenInOneTable)
{
    TopTenTable table{};
    for (int place = 1; place <= 3; ++place) {
        table[place].Name = "Plads " + std::to_string(place);
        table[place].Score = 100 - 10 * place;
    }
    table[5].Name = "Nul point";  // a name with no points is a taken place
    table[6].Score = -2;          // and so are points without a name
    session.TopTenList().Load(table);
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
    const int total = Earn();
    FillList({total + 10, total - 1});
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
    const QString above = QString::number(total + 10), below = QString::number(total - 1);
    EXPECT_EQ(rowTexts(0), (QStringList{"1.", "Plads 1", above}));
    EXPECT_EQ(rowTexts(1), (QStringList{"2.", "Plads 2", below}));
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
    EXPECT_EQ(rowTexts(1), (QStringList{"2.", "Ida", QString::number(total)}));
    EXPECT_EQ(rowTexts(2), (QStringList{"3.", "Plads 2", below}));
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
    TopTenTable table{};
    table[1].Name = longName;
    table[1].Score = 50;
    session.TopTenList().Load(table);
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
    const int t = Earn();
    FillList({t + 30, t + 20, t, t - 1, t - 2, t - 3, t - 4, t - 5, t - 6, t - 7});
    Open();
    EXPECT_EQ(session.TopTenShown().Place, 4);
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Hvis du vil ind på top-ti-listen, så skriv dit navn her:"));
    EXPECT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(form.focusWidget(), nameEdit);

    QTest::keyClicks(nameEdit, QString::fromUtf8("  Søren Ø  "));
    okButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Row(4), (QStringList{"4.", QString::fromUtf8("Søren Ø"), QString::number(t)}));
    EXPECT_EQ(Row(5), (QStringList{"5.", "Plads 4", QString::number(t - 1)}));
    EXPECT_EQ(MarkedPlace(), 4);
    closeButton->click();

    EXPECT_FALSE(form.isVisible());
    const TopTenTable& list = session.TopTenList().List();
    EXPECT_EQ(list[3].Name.view(), "Plads 3");
    EXPECT_EQ(list[4].Name.view(), "S\xF8ren \xD8");
    EXPECT_EQ(list[4].Score, t);
    EXPECT_EQ(list[5].Name.view(), "Plads 4");
    EXPECT_EQ(list[10].Name.view(), "Plads 9");
    EXPECT_EQ(list[11].Name.view(), "Plads 10");
    EXPECT_TRUE(TrainingEnded());  // even though the clock was running
}

TEST_F(TopTenDialogTest, FirstScoreOnAnEmptyListTakesPlaceOne)
{
    const int total = Earn();
    Open();
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);  // Enter presses OK
    EXPECT_EQ(session.TopTenList().List()[1].Name.view(), "Ida");
    EXPECT_EQ(session.TopTenList().List()[1].Score, total);
    EXPECT_EQ(session.TopTenList().List()[2].Score, 0);
    EXPECT_EQ(MarkedPlace(), 1);
    form.reject();
}

// Enter used to close the list at once: the pupil never saw the name in it.
// It stays, marked, until the pupil closes it; then the training ends.
TEST_F(TopTenDialogTest, EnteredNameStaysMarkedUntilTheListIsClosed)
{
    link.window.resize(200, 100);
    link.window.show();
    const int t = Earn();
    FillList({t + 20, t + 10, t - 5});
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(session.TopTenShown().EnteredPlace, 3);
    EXPECT_EQ(MarkedPlace(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Du står nu som nr. 3 på top-ti-listen."));
    EXPECT_EQ(Row(3), (QStringList{"3.", "Ida", QString::number(t)}));
    EXPECT_EQ(Row(4), (QStringList{"4.", "Plads 3", QString::number(t - 5)}));
    // Not ended yet: the result still shows what was entered.
    EXPECT_EQ(session.Training().TotalScore(), t);

    // Away to the main window and back: still the same list, no second entry.
    link.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&link.window));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(nameEdit->isHidden());
    EXPECT_FALSE(session.Controls().EnterTopTenName);
    EXPECT_EQ(MarkedPlace(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(session.TopTenList().List()[4].Name.view(), "Plads 3");

    // Enter on the list closes it; the training ends.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(TrainingEnded());
    EXPECT_EQ(session.TopTenList().List()[3].Name.view(), "Ida");

    // Opened again later: nothing is marked any more.
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(MarkedPlace(), 0);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(list->item(2, column)->background(), QBrush());
    closeButton->click();
    link.window.hide();
}

TEST_F(TopTenDialogTest, BlankNameIsRefusedAndLukThenLeavesWithoutAnEntry)
{
    const int t = Earn();
    FillList({t + 10, t - 10});
    Open();
    QTest::keyClicks(nameEdit, "     ");
    okButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(messageLine->text(), QString::fromUtf8("Tryk på »Luk«, hvis du ikke vil på top-ti-listen"));
    EXPECT_EQ(session.TopTenList().List()[2].Name.view(), "Plads 2");

    closeButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(session.TopTenList().List()[2].Name.view(), "Plads 2");
    EXPECT_EQ(session.TopTenList().List()[3].Score, 0);
    EXPECT_EQ(session.Training().TotalScore(), t);  // the clock runs: the training goes on
}

// Closing once with the focus on "Luk" made it the default button for good:
// the next Enter in the name field pressed "Luk", and since the time was up
// the training ended and the score was gone.
TEST_F(TopTenDialogTest, EnterEntersTheNameAfterAnEarlierCloseByLuk)
{
    link.window.resize(200, 100);
    link.window.show();
    Open();  // nothing scored: the focus goes to "Luk"
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(QApplication::focusWidget(), closeButton);
    QTest::keyClick(closeButton, Qt::Key_Return);
    ASSERT_FALSE(form.isVisible());

    const int t = Earn();
    FillList({t + 10, t - 10});
    Open(true);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(nameEdit->isVisible());
    EXPECT_EQ(form.focusWidget(), nameEdit);
    EXPECT_TRUE(okButton->isDefault());
    EXPECT_FALSE(closeButton->isDefault());
    QTest::keyClicks(nameEdit, "Ida");
    QTest::keyClick(nameEdit, Qt::Key_Return);

    EXPECT_EQ(session.TopTenList().List()[2].Name.view(), "Ida");
    EXPECT_EQ(session.TopTenList().List()[2].Score, t);
    EXPECT_EQ(session.TopTenList().List()[3].Name.view(), "Plads 2");
    EXPECT_EQ(MarkedPlace(), 2);
    form.reject();
    link.window.hide();
}

TEST_F(TopTenDialogTest, NameFieldTakesAtMost25Characters)
{
    Earn();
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
        bool timeUp;
        bool inserted;
        bool ended;
    } cases[] = {
        {"OK with a name, then OK, clock running", true, Closing::OkWithName, false, true, true},
        {"OK with a name, then OK, time up", true, Closing::OkWithName, true, true, true},
        {"a name, then Luk, clock running", true, Closing::NameThenLuk, false, true, true},
        {"a name, then Escape, clock running", true, Closing::NameThenEscape, false, true, true},
        {"OK not qualifying, time up", false, Closing::Ok, true, false, true},
        {"Luk, time up", true, Closing::Luk, true, false, true},
        {"Escape, time up", true, Closing::Escape, true, false, true},
        {"OK not qualifying, clock running", false, Closing::Ok, false, false, false},
        {"Luk, clock running", true, Closing::Luk, false, false, false},
        {"Escape, clock running", false, Closing::Escape, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session fresh(testing::Seeded(3), TenMinutes());
        testing::FakeMainWindowLink main;
        TopTenDialog dialog(fresh, main);
        auto* names = Child<QLineEdit>(&dialog, "nameEdit");
        auto* ok = Child<QPushButton>(&dialog, "okButton");
        auto* close = Child<QPushButton>(&dialog, "closeButton");
        auto* places = Child<QTableWidget>(&dialog, "TopTenTable");
        testing::EarnPoints(fresh, 1);
        for (int i = 0; i < 17; ++i) fresh.Tick();
        const int t = fresh.Training().TotalScore(), possible = fresh.Training().TotalPossible();
        TopTenTable table{};
        for (int place = 1; place <= 10; ++place) {
            table[place].Name = "Plads " + std::to_string(place);
            table[place].Score = c.qualifies ? t - place : t + 20 - place;
        }
        fresh.TopTenList().Load(table);
        if (c.timeUp) {
            testing::RunOutOfTime(fresh);
            fresh.CloseReview();
        } else {
            fresh.OpenTopTen();
        }
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(fresh.TopTenShown().NameWanted, c.qualifies);
        switch (c.closing) {
        case Closing::OkWithName:
        case Closing::NameThenLuk:
        case Closing::NameThenEscape:
            names->setText("Vinder");
            ok->click();
            // The list stays until it is closed; nothing ends before.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(fresh.Training().TotalScore(), t);
            if (c.closing == Closing::OkWithName) ok->click();
            if (c.closing == Closing::NameThenLuk) close->click();
            if (c.closing == Closing::NameThenEscape) QTest::keyClick(places, Qt::Key_Escape);
            break;
        case Closing::Ok: ok->click(); break;
        case Closing::Luk: close->click(); break;
        case Closing::Escape: QTest::keyClick(&dialog, Qt::Key_Escape); break;
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(fresh.TopTenList().List()[1].Name.view() == "Vinder", c.inserted);
        EXPECT_EQ(fresh.TopTenList().HasUnsavedEntries(), c.inserted);
        EXPECT_EQ(fresh.Phase() == SessionPhase::Finished, c.ended);
        if (c.ended) {
            EXPECT_EQ(fresh.Training().SecondsLeft(), 600);
            EXPECT_EQ(fresh.Training().TotalScore(), 0);
        } else {
            EXPECT_EQ(fresh.Training().SecondsLeft(), 600 - 17);
            EXPECT_EQ(fresh.Training().TotalPossible(), possible);
        }
    }
}

TEST_F(TopTenDialogTest, PlacedBelowTheToolbarAndHelpOpensTheTopic)
{
    link.toolbarBottom = QPoint(120, 109);
    Open();
    EXPECT_EQ(form.pos(), QPoint(120, 109));
    helpButton->click();
    EXPECT_EQ(link.helpKeys, QStringList{"topscore"});
    EXPECT_TRUE(form.isVisible());
}

// Away to another window (the help) and back: what was typed stays.
TEST_F(TopTenDialogTest, ComingBackToTheDialogKeepsTheNameTyped)
{
    link.window.resize(200, 100);
    link.window.show();
    Earn();
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClicks(nameEdit, "halvt skrevet");
    link.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&link.window));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(nameEdit->text(), "halvt skrevet");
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
        session().OpenTopTen();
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
