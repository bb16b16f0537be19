// The start settings dialog: which buttons it checks, what OK and Annulér do
// to the settings, and when closing it restarts the training clock.

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "core/shared_state.h"
#include "find_child.h"
#include "score_test_support.h"
#include "ui/start_settings_dialog.h"

namespace zentora {
namespace {

using testing::Child;

class StartSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiseSharedState(state, 7, "/tmp"); }

    // Opens the dialog from the menu; while it is shown, act() runs inside its
    // modal loop and must close it.
    void OpenAndThen(const std::function<void()>& act)
    {
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible());
            act();
        });
        dialog.chooseSettings();
        EXPECT_FALSE(dialog.isVisible());
    }

    // RadioButton1 .. RadioButton12.
    QRadioButton* RadioButton(int number) const
    {
        return Child<QRadioButton>(&dialog, QStringLiteral("RadioButton%1").arg(number));
    }

    std::vector<int> CheckedButtons() const
    {
        std::vector<int> checked;
        for (int n = 1; n <= 12; ++n)
            if (RadioButton(n)->isChecked()) checked.push_back(n);
        return checked;
    }

    void EarnPoints()
    {
        testing::SetClock(training, state, true);
        state.TotalScore = 37;
        state.TotalPossible = 50;
        state.SecondsLeft = 123;
    }

    void ExpectClockUntouched()
    {
        EXPECT_EQ(state.SecondsLeft, 123);
        EXPECT_EQ(state.TotalScore, 37);
        EXPECT_EQ(state.TotalPossible, 50);
        EXPECT_EQ(link.restartsShown, 0);
    }

    SharedState state;
    Training training{state};
    testing::FakeMainWindowLink link;
    StartSettingsDialog dialog{state, training, link};
    QTabWidget* pages = Child<QTabWidget>(&dialog, "PageControl1");
    QPushButton* okButton = Child<QPushButton>(&dialog, "OK_Knap");
    QPushButton* cancelButton = Child<QPushButton>(&dialog, "Luk");
    QPushButton* helpButton = Child<QPushButton>(&dialog, "Hlp_Kn");
};

TEST_F(StartSettingsDialogTest, CaptionsAreTheProgramsTexts)
{
    EXPECT_EQ(dialog.windowTitle(), "Startindstillinger");
    const char* tabs[4] = {"Niveau", "Opgavetype", "Stoftype", "Tiden"};
    for (int page = 0; page < 4; ++page) EXPECT_EQ(pages->tabText(page), tabs[page]);
    const char* captions[12] = {
        "Kun de mest almindelige stoffer..................5 p",
        "Godt halvdelen af de mulige stoffer...........7 p",
        "Frit valg mellem alle de mulige stoffer....10 p",
        "Du får en formel og skal skrive navnet...............5 p",
        "Du får et navn og skal skrive formlen.................7 p",
        "Tilfældig vekslen mellem begge typer............10 p",
        "Kun ionforbindelser..............................7 p",
        "Kun kovalente forbindelser.................7 p",
        "Alle neutrale stoffer...........................10 p",
        "5 minutter",
        "10 minutter",
        "15 minutter",
    };
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(RadioButton(n)->text(), QString::fromUtf8(captions[n - 1])) << n;
    auto* group = qobject_cast<QGroupBox*>(RadioButton(4)->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8("Du kan bruge programmet på 3 måder:"));
    EXPECT_EQ(cancelButton->text(), QString::fromUtf8("Annulér"));
    EXPECT_EQ(helpButton->text(), QString::fromUtf8("&Hjælp"));
    EXPECT_TRUE(okButton->isDefault());
}

TEST_F(StartSettingsDialogTest, AtStartTheFirstButtonOfEachPageIsChecked)
{
    std::vector<int> checked;
    OpenAndThen([&] {
        checked = CheckedButtons();
        cancelButton->click();
    });
    EXPECT_EQ(checked, (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(StartSettingsDialogTest, CancelWithNothingScoredRestartsTheClock)
{
    testing::SetClock(training, state, false);
    state.SecondsLeft = 41;
    state.TotalPossible = 24;
    state.StartSettings.TimeSetting = 3;
    OpenAndThen([&] {
        RadioButton(10)->setChecked(true);
        cancelButton->click();
    });
    EXPECT_EQ(state.StartSettings.TimeSetting, 3);
    EXPECT_EQ(state.SecondsLeft, 900);
    EXPECT_TRUE(training.ClockRunning());
    EXPECT_EQ(link.restartsShown, 1);
    EXPECT_EQ(state.TotalPossible, 0);
    EXPECT_EQ(state.TotalScore, 0);
    EXPECT_EQ(link.newExerciseFocusCount, 1);
}

TEST_F(StartSettingsDialogTest, WithPointsOtherSettingsLeaveTheTrainingRunning)
{
    EarnPoints();
    OpenAndThen([&] {
        RadioButton(3)->setChecked(true);
        RadioButton(5)->setChecked(true);
        RadioButton(9)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(state.StartSettings.LevelSetting, 3);
    EXPECT_EQ(state.StartSettings.TaskTypeSetting, 2);
    EXPECT_EQ(state.StartSettings.SubstanceTypeSetting, 3);
    EXPECT_EQ(state.StartSettings.TimeSetting, 1);
    ExpectClockUntouched();
    EXPECT_EQ(link.newExerciseFocusCount, 1);
}

TEST_F(StartSettingsDialogTest, WithPointsAnotherTimeRestartsAndLosesThePoints)
{
    EarnPoints();
    state.PossibleScore = 8;
    OpenAndThen([&] {
        RadioButton(11)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(state.StartSettings.TimeSetting, 2);
    EXPECT_EQ(state.SecondsLeft, 600);
    EXPECT_EQ(link.restartsShown, 1);
    EXPECT_EQ(state.TotalScore, 0);
    EXPECT_EQ(state.TotalPossible, 0);
    EXPECT_EQ(state.PossibleScore, 8);  // the open exercise may still score
}

TEST_F(StartSettingsDialogTest, WithPointsTheSameTimeChangesNothing)
{
    EarnPoints();
    state.StartSettings.TimeSetting = 2;
    OpenAndThen([&] {
        RadioButton(11)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(state.StartSettings.TimeSetting, 2);
    ExpectClockUntouched();
}

TEST_F(StartSettingsDialogTest, EscapeActsAsCancelAndTheNextOpeningShowsTheSettingsAgain)
{
    EarnPoints();
    OpenAndThen([&] {
        RadioButton(2)->setChecked(true);
        RadioButton(12)->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(state.StartSettings.LevelSetting, 1);
    EXPECT_EQ(state.StartSettings.TimeSetting, 1);
    ExpectClockUntouched();

    std::vector<int> checked;
    OpenAndThen([&] {
        checked = CheckedButtons();
        dialog.close();  // the title bar's close button
    });
    EXPECT_EQ(checked, (std::vector<int>{1, 4, 7, 10}));
    ExpectClockUntouched();
}

TEST_F(StartSettingsDialogTest, HelpOpensTheTopicOfThePageOnShowAndKeepsTheDialogOpen)
{
    const char* keys[4] = {"svaerhed", "opgave", "stoftype", "tiden"};
    OpenAndThen([&] {
        for (int page = 0; page < 4; ++page) {
            pages->setCurrentIndex(page);
            helpButton->click();
            EXPECT_TRUE(dialog.isVisible());
        }
        cancelButton->click();
    });
    ASSERT_EQ(link.helpKeys.size(), 4);
    for (int page = 0; page < 4; ++page) EXPECT_EQ(link.helpKeys[page], keys[page]);
}

TEST_F(StartSettingsDialogTest, OpensOnThePageShownLast)
{
    OpenAndThen([&] {
        pages->setCurrentIndex(3);
        okButton->click();
    });
    int page = -1;
    OpenAndThen([&] {
        page = pages->currentIndex();
        cancelButton->click();
    });
    EXPECT_EQ(page, 3);
}

}  // namespace
}  // namespace zentora
