// The keyboard in the exercise dialogs: Escape stops the exercise, Alt never
// types into an answer but opens the main window's menus, Enter on an answer
// already judged counts no new attempt; and the training table beside the
// dialogs never shows what an open exercise asks for.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextDocumentFragment>

#include "tests/ui/program_fixture.h"
#include "ui/training/training_overview.h"

namespace zentora::testing {
namespace {

class ExerciseKeys : public ProgramFixture {
protected:
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // The widget that takes the answer in the dialog of the open exercise.
    QWidget* AnswerWidget() const
    {
        return training().Direction() == Direction::NameAsked ? static_cast<QWidget*>(NameEdit())
                                                                   : static_cast<QWidget*>(Editor());
    }
    QDialog* Dialog() const
    {
        return training().Direction() == Direction::NameAsked ? static_cast<QDialog*>(w.nameDialog)
                                                                   : static_cast<QDialog*>(w.formulaDialog);
    }
    QString Typed() const
    {
        return training().Direction() == Direction::NameAsked ? NameEdit()->text()
                                                                   : fromCp1252(w.formulaDialog->typedFormula().view());
    }
    QTableWidget* Table() const { return Child<QTableWidget>(*w.mainWindow->centralWidget(), "Opgaver"); }
    // What a screen reader reads in one cell of the table.
    QString AccessibleCell(int row, int column) const
    {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QString();
    }
};

TEST_F(ExerciseKeys, EscapeStopsTheExerciseInBothDialogs)
{
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        Pose(direction, "FeCl2");
        QTest::keyClicks(AnswerWidget(), "jern");
        QTest::keyClick(AnswerWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(training().State(), ExerciseState::Stopped);
        EXPECT_FALSE(Dialog()->isVisible());
        EXPECT_FALSE(Button("stopButton")->isEnabled());
        EXPECT_EQ(Table()->item(Table()->rowCount() - 1, TrainingTable::Result)->text(), "Stoppet");
    }
}

TEST_F(ExerciseKeys, AltNeverTypesIntoTheAnswerAndOpensTheMainWindowsMenus)
{
    struct Case {
        Qt::Key key;
        const char* menu;  // the object name of the menu it opens; nullptr: none
    };
    const Case cases[] = {
        {Qt::Key_F, "fileMenu"}, {Qt::Key_H, "helpMenu"}, {Qt::Key_T, "statisticsMenu"}, {Qt::Key_Q, nullptr},
        {Qt::Key_Return, nullptr}, {Qt::Key_7, nullptr},
    };
    for (int direction : {1, 2}) {
        Pose(direction, "FeCl2");
        QTest::keyClicks(AnswerWidget(), "Fe");
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "direction " << direction << ", Alt+" << QKeySequence(c.key).toString().toStdString());
            QTest::keyClick(AnswerWidget(), c.key, Qt::AltModifier);
            QTest::keyClick(AnswerWidget(), c.key, Qt::AltModifier | Qt::ShiftModifier);
            QApplication::processEvents();
            EXPECT_EQ(Typed(), "Fe");
            EXPECT_EQ(training().Attempt(), 0);
            QWidget* popup = QApplication::activePopupWidget();
            if (c.menu) {
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->objectName(), c.menu);
                popup->close();
            } else {
                EXPECT_EQ(popup, nullptr);
            }
        }
        // AltGr (Ctrl+Alt on some keyboards) still types.
        QTest::keyClick(AnswerWidget(), Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(training().Attempt(), 0);
    }
}

TEST_F(ExerciseKeys, EnterOnAnUnchangedAnswerShowsTheSameVerdictAndCountsNothing)
{
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        Pose(direction, "FeCl2");
        const QString wrong = direction == 1 ? "jernklorid" : "FeCl3";
        Answer(wrong);
        ASSERT_EQ(training().Attempt(), 1);
        const int points = training().PossibleScore();
        const QString message = direction == 1 ? NameLabel("messageLabel")->text() : FormulaLabel("messageLabel")->text();
        for (int again = 0; again < 3; ++again) {
            if (direction == 1)
                QTest::keyClick(NameEdit(), Qt::Key_Return);
            else
                QTest::keyClick(w.formulaDialog, Qt::Key_Return);
            QApplication::processEvents();
        }
        EXPECT_EQ(training().Attempt(), 1);
        EXPECT_EQ(training().PossibleScore(), points);
        EXPECT_EQ(training().State(), ExerciseState::Open);
        EXPECT_EQ(direction == 1 ? NameLabel("messageLabel")->text() : FormulaLabel("messageLabel")->text(), message);
        EXPECT_EQ(training().Record().Exercises.back().Answers.size(), 1u);
        // The line beneath the answer says why nothing happened; the verdict stays.
        const QLabel* instruction = direction == 1 ? NameLabel("instructionLabel") : FormulaLabel("instructionLabel");
        EXPECT_EQ(instruction->text(), QString::fromUtf8("Svaret er ikke ændret: det tæller ikke som et nyt forsøg"));
        // Changed, it is judged: the second attempt.
        Answer(direction == 1 ? "jernchlorid" : "FeCl");
        EXPECT_EQ(training().Attempt(), 2);
    }
}

TEST_F(ExerciseKeys, ACharacterFromAnotherKeyboardIsNamedAndNotTaken)
{
    const QString notice = QString::fromUtf8("Programmet kender ikke tegnet »β«. Skriv svaret med almindelige bogstaver og tal.");
    // The name field: the answer is not judged, the cursor waits before the character.
    Pose(1, "FeCl2");
    NameEdit()->setText(QString::fromUtf8("jern(II)βchlorid"));
    QTest::keyClick(NameEdit(), Qt::Key_Return);
    EXPECT_EQ(training().Attempt(), 0);
    EXPECT_EQ(NameLabel("instructionLabel")->text(), notice);
    EXPECT_EQ(NameEdit()->cursorPosition(), 8);
    NameEdit()->setText(QStringLiteral("jern(II)chlorid"));
    QTest::keyClick(NameEdit(), Qt::Key_Return);
    EXPECT_EQ(training().State(), ExerciseState::Settled);

    // The formula editor: the character is refused as it is typed; subscript digits are counts.
    // A keyboard of another layout sends each character as the text of a key.
    const auto type = [&](const char* utf8) {
        for (const QChar ch : QString::fromUtf8(utf8)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(Editor(), &press);
        }
    };
    Pose(2, "Fe2O3");
    type("Fe₂β");
    EXPECT_EQ(Typed(), QStringLiteral("Fe2"));
    EXPECT_EQ(FormulaLabel("instructionLabel")->text(), notice);
    type("O₃");
    QTest::keyClick(w.formulaDialog, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(training().State(), ExerciseState::Settled);
    EXPECT_EQ(training().Attempt(), 1);
}

TEST_F(ExerciseKeys, TheTableShowsOnlyWhatWasGivenUntilTheExerciseIsSettled)
{
    struct Case {
        int direction;
        int shown, hidden;  // columns
    };
    const Case cases[] = {{1, TrainingTable::Formula, TrainingTable::Name}, {2, TrainingTable::Name, TrainingTable::Formula}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Pose(c.direction, "CuSO4");
        const int row = Table()->rowCount() - 1;
        const QString given = c.direction == 1 ? Formula() : Name();
        const QString asked = c.direction == 1 ? Name() : Formula();
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Table()->item(row, c.shown)->text(), given);
            EXPECT_EQ(AccessibleCell(row, c.shown), given);
            EXPECT_TRUE(Table()->item(row, c.hidden)->text().isEmpty());
            EXPECT_TRUE(AccessibleCell(row, c.hidden).isEmpty());
            for (int column = 0; column < Table()->columnCount(); ++column) {
                EXPECT_FALSE(AccessibleCell(row, column).contains(asked)) << column;
                const QTableWidgetItem* cell = Table()->item(row, column);
                EXPECT_FALSE(QTextDocumentFragment::fromHtml(cell->toolTip()).toPlainText().contains(asked)) << column;
                EXPECT_FALSE(cell->data(Qt::AccessibleDescriptionRole).toString().contains(asked)) << column;
            }
        };
        check("not answered");
        Answer(c.direction == 1 ? "kobbersulfat" : "CuSO3");
        check("answered once");
        Answer(c.direction == 1 ? "kobber(I)sulfat" : "Cu2SO4");
        check("answered twice");
        Answer(c.direction == 1 ? "kobbersulfid" : "CuS");
        // The solution is shown: the row shows it too.
        EXPECT_EQ(Table()->item(row, c.hidden)->text(), asked);
        EXPECT_EQ(AccessibleCell(row, c.hidden), asked);
    }
}

TEST_F(ExerciseKeys, APracticeRoundsTableShowsNoPointsAndHidesTheAnswerToo)
{
    Pose(1, "NaCl");
    Answer("natriumklorid");
    Answer("natriumchlorat");
    Answer("natriumbromid");
    session().OpenReview();
    ASSERT_TRUE(session().PractiseMissed(true));
    QApplication::processEvents();
    ASSERT_TRUE(training().InPractice());
    EXPECT_TRUE(Table()->item(0, TrainingTable::Name)->text().isEmpty());
    EXPECT_TRUE(Table()->item(0, TrainingTable::Points)->text().isEmpty());
    Answer(Name());
    EXPECT_EQ(Table()->item(0, TrainingTable::Name)->text(), Name());
    EXPECT_EQ(Table()->item(0, TrainingTable::Points)->text(), "Uden point");
}

}  // namespace
}  // namespace zentora::testing
