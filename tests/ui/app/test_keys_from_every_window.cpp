// The help and reference keys work while an exercise dialog has the keyboard,
// and the reference list then opens beside the exercise without taking the
// keyboard from it.

#include <QLineEdit>

#include "program_fixture.h"
#include "ui/app/help_viewer.h"

using namespace zentora;

namespace {

using KeysFromEveryWindow = zentora::testing::ProgramFixture;

// The help window that the main window owns, if one is shown.
QString ShownHelpTitle(MainWindow& main)
{
    // Only direct children are searched, so a help window owned by a dialog is not found. A hidden
    // one is passed over, and an empty string means that none is shown.
    for (HelpViewer* help : main.findChildren<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly))
        if (help->isVisible()) return help->windowTitle();
    return {};
}

TEST_F(KeysFromEveryWindow, ReferenceListsOpenBesideTheExerciseWhichKeepsTheKeyboard)
{
    // Direction 1 is answered in the name dialog and 2 in the formula dialog; each is tried with
    // both keys. The four rounds share one fixture, so each closes the list at its end, and the
    // next finds it visible only if its own key opened it.
    const struct {
        int direction;
        Qt::Key key;
        const char* title;
    } cases[] = {{1, Qt::Key_K, "Mulige positive ioner"}, {1, Qt::Key_T, "Mulige stoffer med trivialnavn"},
                 {2, Qt::Key_K, "Mulige positive ioner"}, {2, Qt::Key_T, "Mulige stoffer med trivialnavn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        NewExercise(c.direction);
        QWidget* dialog = c.direction == 1 ? static_cast<QWidget*>(w.nameDialog) : w.formulaDialog;
        QWidget* field = c.direction == 1 ? static_cast<QWidget*>(NameEdit()) : static_cast<QWidget*>(Editor());
        if (c.direction == 1) NameEdit()->setText(QStringLiteral("natrium"));
        QTest::keyClick(field, c.key, Qt::ControlModifier);
        QApplication::processEvents();

        ASSERT_TRUE(w.reference->isVisible());
        EXPECT_EQ(w.reference->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(w.reference->isModal());
        // No window at all may be modal, the exercise dialog included, or the two could not be
        // used side by side.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The frame geometry counts title bars and borders, so these may not overlap either.
        EXPECT_FALSE(w.reference->frameGeometry().intersects(dialog->frameGeometry()));
        // The answer is still being written where it was.
        if (c.direction == 1) {
            EXPECT_EQ(NameEdit()->text(), QStringLiteral("natrium"));  // Ctrl+K deletes nothing here
            // The cursor stands at the end after setText, so typing on gives natrium + chlorid.
            QTest::keyClicks(NameEdit(), QStringLiteral("chlorid"));
            EXPECT_EQ(NameEdit()->text(), QStringLiteral("natriumchlorid"));
        } else {
            QTest::keyClicks(w.formulaDialog, QStringLiteral("NaCl"));
            EXPECT_EQ(w.formulaDialog->typedFormula().view(), "NaCl");
        }
        // keyClicks delivers to the widget it is given whether or not that has the keyboard, so
        // the typing above does not show where the focus is.
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.reference));
        zentora::testing::Child<QPushButton>(*w.reference, "closeButton")->click();
        EXPECT_FALSE(w.reference->isVisible());
    }
}

TEST_F(KeysFromEveryWindow, WithoutAnExerciseTheListOpensAtItsPlaceAndTakesTheKeyboard)
{
    // Ctrl+A selects all in an answer field; from the main window it opens
    // the negative ions.
    QTest::keyClick(Button("newExerciseButton"), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(w.reference->isVisible());
    EXPECT_EQ(w.reference->windowTitle(), QStringLiteral("Mulige negative ioner"));
    // With no exercise dialog to keep clear of, the list opens at this fixed position.
    EXPECT_EQ(w.reference->pos(), QPoint(100, 75));
    // With this attribute set, the window would be shown without becoming active.
    EXPECT_FALSE(w.reference->testAttribute(Qt::WA_ShowWithoutActivating));
    zentora::testing::Child<QPushButton>(*w.reference, "closeButton")->click();
}

TEST_F(KeysFromEveryWindow, HelpKeysOpenTheirPagesFromTheExerciseDialogs)
{
    for (int direction : {1, 2}) {
        NewExercise(direction);
        QWidget* field = direction == 1 ? static_cast<QWidget*>(NameEdit()) : static_cast<QWidget*>(Editor());
        QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(ShownHelpTitle(*w.mainWindow), QStringLiteral("Navngivning af ionforbindelser")) << direction;
        QTest::keyClick(field, Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        // Both checks are needed: an empty title also differs from the naming page's, so the
        // second alone would pass with no help shown.
        EXPECT_NE(ShownHelpTitle(*w.mainWindow), QString()) << direction;
        EXPECT_NE(ShownHelpTitle(*w.mainWindow), QStringLiteral("Navngivning af ionforbindelser")) << direction;
    }
}

}  // namespace
