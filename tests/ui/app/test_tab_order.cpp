// Keyboard alone: Tab visits every control of a window in the order the
// window reads, top to bottom and left to right; the help starts in its page.

#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "program_fixture.h"
#include "score_test_support.h"
#include "ui/app/help_viewer.h"
#include "ui/training/start_settings_dialog.h"
#include "ui/training/top_ten_dialog.h"

using namespace zentora;
using zentora::testing::Child;

namespace {

// The names of the widgets Tab gives the focus to, once round from the one
// the window starts with: its focus chain as Tab walks it, the controls that
// are shown, enabled and take Tab (a widget with a focus proxy hands it on).
std::string TabRound(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(window) && w->isEnabled()
            && w->window() == window)
            names << w->objectName();
    return names.join(QLatin1String(", ")).toStdString();
}

class TabOrder : public zentora::testing::ProgramFixture {};

TEST_F(TabOrder, MainWindowToolbarLeftToRight)
{
    EXPECT_EQ(TabRound(w.mainWindow.get()), "newExerciseButton, topTenButton, exitButton");
    NewExercise(1);
    EXPECT_EQ(TabRound(w.mainWindow.get()), "newExerciseButton, topTenButton, exitButton, okButton, stopButton");
    // A practice round ends by its own button, after the toolbar.
    Answer(QStringLiteral("xq"));
    session().Stop();
    session().OpenReview();
    ASSERT_TRUE(session().PractiseMissed(true));
    QApplication::processEvents();
    EXPECT_EQ(TabRound(w.mainWindow.get()), "newExerciseButton, topTenButton, exitButton, okButton, stopButton, AfslutOevelse");
}

TEST_F(TabOrder, TopTenNameFieldThenTheButtonsDownwards)
{
    zentora::testing::EarnPoints(session(), 1);
    session().OpenTopTen();
    QApplication::processEvents();
    auto* name = Child<QLineEdit>(*w.topTen, "nameEdit");
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(TabRound(w.topTen), "nameEdit, okButton, closeButton, helpButton, TopTenTable");
}

// Of a page's three buttons only the chosen one is a Tab stop: Tab lands on
// the choice, the arrow keys change it.
TEST_F(TabOrder, StartSettingsPagesChoiceThenButtons)
{
    Child<QRadioButton>(*w.startSettings, "choiceButton2")->setChecked(true);
    w.startSettings->show();
    auto* pages = Child<QTabWidget>(*w.startSettings, "settingsPages");
    EXPECT_EQ(TabRound(w.startSettings),
              pages->tabBar()->objectName().toStdString() + ", choiceButton2, okButton, cancelButton, helpButton");
    w.startSettings->hide();
}

TEST_F(TabOrder, HelpPageFirstThenItsButtons)
{
    HelpViewer* help = showHelpTopic(w.mainWindow.get(), QStringLiteral("programmet"), helpFilePath(), {});
    ASSERT_NE(help, nullptr);
    // Back and forward wait for a page to go back to.
    EXPECT_EQ(TabRound(help), "Browser, ContentsButton, CloseButton");
    Child<QToolButton>(*help, "ContentsButton")->click();
    EXPECT_EQ(TabRound(help), "Browser, BackButton, ContentsButton, CloseButton");
    help->close();
}

}  // namespace
