// The start settings dialog: which buttons it checks, what OK and Annuller do
// to the settings and the training, that OK keeps them for the next run, and
// where the keyboard starts and moves.

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/exercise_record.h"
#include "exercise/composer.h"
#include "find_child.h"
#include "score_test_support.h"
#include "tests/support/composing.h"
#include "ui/training/start_settings_dialog.h"

namespace zentora {
namespace {

using testing::Child;

class StartSettingsDialogTest : public ::testing::Test {
protected:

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

    // RadioButton1 .. RadioButton13 (the time page's fourth, without a time limit).
    QRadioButton* RadioButton(int number) const
    {
        return Child<QRadioButton>(&dialog, QStringLiteral("choiceButton%1").arg(number));
    }

    // Points1 .. Points9, beside the buttons of the first three pages.
    QLabel* Points(int number) const { return Child<QLabel>(&dialog, QStringLiteral("pointsLabel%1").arg(number)); }

    std::vector<int> CheckedButtons() const
    {
        std::vector<int> checked;
        for (int n = 1; n <= 13; ++n)
            if (RadioButton(n)->isChecked()) checked.push_back(n);
        return checked;
    }

    // Points earned and some seconds gone; an exercise left open.
    void EarnPoints()
    {
        testing::EarnPoints(session, 1);
        for (int i = 0; i < 177; ++i) session.Tick();
        session.NextExercise();
        total = session.Training().TotalScore();
        possible = session.Training().TotalPossible();
    }

    void ExpectTrainingUntouched()
    {
        EXPECT_EQ(session.Training().SecondsLeft(), 123);
        EXPECT_EQ(session.Training().TotalScore(), total);
        EXPECT_EQ(session.Training().TotalPossible(), possible);
        EXPECT_EQ(session.Phase(), SessionPhase::ExerciseOpen);
    }

    Session session{testing::Seeded(7)};
    int total = 0, possible = 0;
    testing::FakeMainWindowLink link;
    StartSettingsDialog dialog{session, link};
    QTabWidget* pages = Child<QTabWidget>(&dialog, "settingsPages");
    QPushButton* okButton = Child<QPushButton>(&dialog, "okButton");
    QPushButton* cancelButton = Child<QPushButton>(&dialog, "cancelButton");
    QPushButton* helpButton = Child<QPushButton>(&dialog, "helpButton");
};

TEST_F(StartSettingsDialogTest, CaptionsAreTheProgramsTexts)
{
    EXPECT_EQ(dialog.windowTitle(), "Startindstillinger");
    const char* tabs[4] = {"Niveau", "Opgavetype", "Stoftype", "Tiden"};
    for (int page = 0; page < 4; ++page) EXPECT_EQ(pages->tabText(page), tabs[page]);
    // The captions without points: the points stand in a column of their own.
    const char* captions[13] = {
        "Kun de mest almindelige stoffer",
        "Godt halvdelen af de mulige stoffer",
        "Frit valg mellem alle de mulige stoffer",
        "Du får en formel og skal skrive navnet",
        "Du får et navn og skal skrive formlen",
        "Tilfældig vekslen mellem begge typer",
        "Kun ionforbindelser",
        "Kun kovalente forbindelser",
        "Alle neutrale stoffer",
        "5 minutter",
        "10 minutter",
        "15 minutter",
        "Uden tidsgrænse",
    };
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(RadioButton(n)->text(), QString::fromUtf8(captions[n - 1])) << n;
    const char* points[9] = {"5 p", "7 p", "10 p", "7 p", "7 p", "10 p", "7 p", "5 p", "10 p"};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(Points(n)->text(), QString::fromUtf8(points[n - 1])) << n;
    auto* group = qobject_cast<QGroupBox*>(RadioButton(4)->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8("Du kan bruge programmet på 3 måder:"));
    EXPECT_EQ(cancelButton->text(), QString::fromUtf8("Annuller"));
    EXPECT_EQ(helpButton->text(), QString::fromUtf8("&Hjælp"));
    EXPECT_TRUE(okButton->isDefault());
}

// The points beside the buttons are the factors the scoring multiplies: for
// every choice of level, task type and substance type, their product over the
// five minutes is what a plain exercise is worth.
TEST_F(StartSettingsDialogTest, ThePointsShownAreTheFactorsOfTheScoring)
{
    auto shown = [this](int number) {
        QLabel* points = Points(number);
        const QString text = points->text();
        EXPECT_TRUE(text.endsWith(QStringLiteral(" p"))) << qPrintable(text);
        bool ok = false;
        const int value = text.chopped(2).toInt(&ok);
        EXPECT_TRUE(ok) << qPrintable(text);
        return value;
    };
    // Points for the first nine buttons only: the time divides instead.
    for (int n = 10; n <= 13; ++n)
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("pointsLabel%1").arg(n)), nullptr) << n;

    // A molecule without a trivial name, first in no table: no bonus, nothing added.
    ExerciseRecord plain;
    plain.CurrentKind = ExerciseKind::Molecular;
    plain.CurrentDirection = Direction::NameAsked;
    plain.NameKind = NameKind::ComposedOrOther;
    plain.CationIndex = plain.AnionIndex = 0;
    plain.MoleculeIndex = 0;
    StartSettingsRecord settings;
    settings.TimeSetting = 1;
    for (int level = 1; level <= 3; ++level) {
        for (int task = 1; task <= 3; ++task) {
            for (int substance = 1; substance <= 3; ++substance) {
                SCOPED_TRACE(::testing::Message() << level << task << substance);
                settings.LevelSetting = static_cast<std::uint8_t>(level);
                settings.TaskTypeSetting = static_cast<std::uint8_t>(task);
                settings.SubstanceTypeSetting = static_cast<std::uint8_t>(substance);
                const int product = shown(level) * shown(3 + task) * shown(6 + substance);
                // A fifth of a whole number is never an exact half.
                EXPECT_EQ(ComputePossibleScore(plain, settings), static_cast<int>(std::lround(product / 5.0)));
            }
        }
    }
}

// The points stand right-aligned in one column, each on its button's line and
// clear of its caption, with the dots between.
TEST_F(StartSettingsDialogTest, ThePointsLineUpInAColumnOfTheirOwn)
{
    dialog.show();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const int right = Points(page * 3 + 1)->geometry().right();
        for (int n = page * 3 + 1; n <= page * 3 + 3; ++n) {
            const QRect button = RadioButton(n)->geometry();
            const QRect points = Points(n)->geometry();
            const QRect leader = Child<QWidget>(&dialog, QStringLiteral("dotLeader%1").arg(n))->geometry();
            EXPECT_EQ(points.right(), right) << n;
            EXPECT_EQ(points.center().y(), button.center().y()) << n;
            const int captionEnd = button.left() + RadioButton(n)->sizeHint().width();
            EXPECT_LE(captionEnd, leader.left()) << n;
            EXPECT_LE(leader.right(), points.left()) << n;
            EXPECT_GT(leader.width(), 20) << n;
            EXPECT_EQ(Points(n)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << n;
            // Nothing sticks out of the group box.
            EXPECT_LE(points.right(), RadioButton(n)->parentWidget()->width()) << n;
        }
    }
    dialog.hide();
}

// The dialog takes its size from its layout before it is first shown, so that
// it opens in the middle of the screen, not beside it.
TEST_F(StartSettingsDialogTest, OpensInTheMiddleOfTheScreen)
{
    QRect shown;
    QRect area;
    OpenAndThen([&] {
        shown = dialog.geometry();
        area = dialog.screen()->availableGeometry();
        cancelButton->click();
    });
    EXPECT_EQ(shown.size(), dialog.sizeHint());
    // Centred but for the window frame's few pixels.
    EXPECT_NEAR(shown.center().x(), area.center().x(), 3);
    EXPECT_NEAR(shown.center().y(), area.center().y(), 3);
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

// Annuller once restarted a training without points: the clock went back to
// the full time, and the minutes spent were kept as a training at 0 %.
TEST_F(StartSettingsDialogTest, CancelChangesNothingAlsoWithNothingScored)
{
    session.NextExercise();
    session.Submit("@");
    for (int i = 0; i < 41; ++i) session.Tick();
    const std::size_t exercises = session.Training().Record().Exercises.size();
    OpenAndThen([&] {
        EXPECT_EQ(session.Phase(), SessionPhase::ChoosingSettings);
        RadioButton(12)->setChecked(true);
        cancelButton->click();
    });
    EXPECT_EQ(session.Settings().TimeSetting, 1);
    EXPECT_EQ(session.Training().SecondsLeft(), 300 - 41);
    EXPECT_EQ(session.Training().Record().Exercises.size(), exercises);
    EXPECT_EQ(session.Phase(), SessionPhase::ExerciseOpen);
    EXPECT_EQ(link.keyboardPlaced, 1) << "the keyboard goes back where it belongs";
}

TEST_F(StartSettingsDialogTest, WithNothingScoredOtherSettingsStartTheTrainingAgain)
{
    session.NextExercise();
    for (int i = 0; i < 41; ++i) session.Tick();
    OpenAndThen([&] {
        RadioButton(2)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(session.Settings().LevelSetting, 2);
    EXPECT_EQ(session.Training().SecondsLeft(), 300);
    EXPECT_EQ(session.Phase(), SessionPhase::ExerciseOpen) << "the open exercise goes on in the new training";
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
    EXPECT_EQ(session.Settings().LevelSetting, 3);
    EXPECT_EQ(session.Settings().TaskTypeSetting, 2);
    EXPECT_EQ(session.Settings().SubstanceTypeSetting, 3);
    EXPECT_EQ(session.Settings().TimeSetting, 1);
    ExpectTrainingUntouched();
    EXPECT_EQ(link.keyboardPlaced, 1);
}

TEST_F(StartSettingsDialogTest, WithPointsAnotherTimeRestartsAndLosesThePoints)
{
    EarnPoints();
    const int worth = session.Training().PossibleScore();
    OpenAndThen([&] {
        RadioButton(11)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(session.Settings().TimeSetting, 2);
    EXPECT_EQ(session.Training().SecondsLeft(), 600);
    EXPECT_EQ(session.Training().TotalScore(), 0);
    EXPECT_EQ(session.Training().PossibleScore(), worth);  // the open exercise may still score
    EXPECT_EQ(session.Training().TotalPossible(), worth);
}

TEST_F(StartSettingsDialogTest, WithPointsTheSameSettingsChangeNothing)
{
    EarnPoints();
    OpenAndThen([&] {
        RadioButton(10)->setChecked(true);
        okButton->click();
    });
    EXPECT_EQ(session.Settings().TimeSetting, 1);
    ExpectTrainingUntouched();
}

TEST_F(StartSettingsDialogTest, EscapeActsAsCancelAndTheNextOpeningShowsTheSettingsAgain)
{
    EarnPoints();
    OpenAndThen([&] {
        RadioButton(2)->setChecked(true);
        RadioButton(12)->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(session.Settings().LevelSetting, 1);
    EXPECT_EQ(session.Settings().TimeSetting, 1);
    ExpectTrainingUntouched();
    std::vector<int> checked;
    OpenAndThen([&] {
        checked = CheckedButtons();
        dialog.close();  // the title bar's close button
    });
    EXPECT_EQ(checked, (std::vector<int>{1, 4, 7, 10}));
    ExpectTrainingUntouched();
}

// "Uden tidsgrænse", the time page's fourth choice: reached with the arrow
// keys, it starts a training without a clock (its points lost, as with any
// other time), is checked when the dialog opens again, and is kept for the
// next run.
TEST_F(StartSettingsDialogTest, NoTimeLimitIsAFourthChoiceOfTheTime)
{
    QSettings("ZENTORA", "ZENTORA").clear();
    EarnPoints();
    const int worth = session.Training().PossibleScore();
    QRadioButton* fifteen = RadioButton(12);
    QRadioButton* untimed = RadioButton(13);
    EXPECT_EQ(untimed->parentWidget(), fifteen->parentWidget()) << "on the time page";
    OpenAndThen([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        pages->setCurrentIndex(3);
        fifteen->setChecked(true);
        fifteen->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(untimed->isChecked());
        okButton->click();
    });
    EXPECT_EQ(session.Settings().TimeSetting, NoTimeLimit);
    EXPECT_FALSE(session.Training().Timed());
    EXPECT_EQ(session.Training().TotalScore(), 0);
    EXPECT_EQ(session.Training().PossibleScore(), worth) << "the open exercise goes on in the new training";
    EXPECT_EQ(session.Phase(), SessionPhase::ExerciseOpen);
    for (int i = 0; i < 20 * 60; ++i) session.Tick();
    EXPECT_EQ(session.Phase(), SessionPhase::ExerciseOpen) << "no clock ends it";

    std::vector<int> checked;
    OpenAndThen([&] {
        checked = CheckedButtons();
        cancelButton->click();
    });
    EXPECT_EQ(checked, (std::vector<int>{1, 4, 7, 13}));
    StartSettingsRecord next;
    loadStartSettings(next);
    EXPECT_EQ(next.TimeSetting, NoTimeLimit);

    // A store a later program wrote with a time this one does not know.
    QSettings("ZENTORA", "ZENTORA").setValue("Startindstillinger/Tiden", 5);
    StartSettingsRecord unknown;
    loadStartSettings(unknown);
    EXPECT_EQ(unknown.TimeSetting, 1);
    QSettings("ZENTORA", "ZENTORA").clear();
}

// Tab reached the first button of a page, not the chosen one, and the arrow
// keys then moved the focus without choosing.
TEST_F(StartSettingsDialogTest, TabLandsOnTheChoiceAndTheArrowsChange)
{
    StartSettingsRecord level2;
    level2.LevelSetting = 2;
    session.OpenSettings();
    session.ChangeSettings(level2);
    std::vector<int> checked;
    QWidget* afterTab = nullptr;
    OpenAndThen([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        afterTab = QApplication::focusWidget();
        QTest::keyClick(afterTab, Qt::Key_Down);
        checked = CheckedButtons();
        okButton->click();
    });
    EXPECT_EQ(afterTab, RadioButton(2));
    EXPECT_EQ(checked, (std::vector<int>{3, 4, 7, 10}));
    EXPECT_EQ(session.Settings().LevelSetting, 3);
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

// The settings chosen with OK come back at the next start; Annuller keeps
// what was stored, and a damaged store changes nothing.
TEST_F(StartSettingsDialogTest, SettingsChosenWithOkAreKeptForTheNextRun)
{
    QSettings("ZENTORA", "ZENTORA").clear();
    OpenAndThen([&] {
        RadioButton(3)->setChecked(true);
        RadioButton(5)->setChecked(true);
        RadioButton(9)->setChecked(true);
        RadioButton(12)->setChecked(true);
        okButton->click();
    });
    StartSettingsRecord next;
    loadStartSettings(next);
    EXPECT_EQ(next.LevelSetting, 3);
    EXPECT_EQ(next.TaskTypeSetting, 2);
    EXPECT_EQ(next.SubstanceTypeSetting, 3);
    EXPECT_EQ(next.TimeSetting, 3);

    OpenAndThen([&] {
        RadioButton(1)->setChecked(true);
        cancelButton->click();
    });
    StartSettingsRecord afterCancel;
    loadStartSettings(afterCancel);
    EXPECT_EQ(afterCancel.LevelSetting, 3);

    {
        QSettings store("ZENTORA", "ZENTORA");
        store.setValue("Startindstillinger/Niveau", 7);
        store.setValue("Startindstillinger/Opgavetype", "tre");
        store.setValue("Startindstillinger/Stoftype", 0);
        store.remove("Startindstillinger/Tiden");
    }
    StartSettingsRecord damaged;
    damaged.LevelSetting = 2;
    loadStartSettings(damaged);
    EXPECT_EQ(damaged.LevelSetting, 2);
    EXPECT_EQ(damaged.TaskTypeSetting, 1);
    EXPECT_EQ(damaged.SubstanceTypeSetting, 1);
    EXPECT_EQ(damaged.TimeSetting, 1);
    QSettings("ZENTORA", "ZENTORA").clear();
}

// The store of a test run is its own, never the user's configuration.
TEST_F(StartSettingsDialogTest, TestsKeepTheirSettingsOutOfTheHome)
{
    const QString file = QSettings("ZENTORA", "ZENTORA").fileName();
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << file.toStdString();
}

// Opened from the menu with the mouse, the dialog still shows where the
// keyboard is: on the tabs, with their focus frame drawn.
TEST_F(StartSettingsDialogTest, TheTabsHaveAVisibleFocusWhenTheDialogOpens)
{
    QWidget* focused = nullptr;
    QImage shown, unfocused;
    OpenAndThen([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        focused = QApplication::focusWidget();
        shown = pages->tabBar()->grab().toImage();
        dialog.setAttribute(Qt::WA_KeyboardFocusChange, false);
        unfocused = pages->tabBar()->grab().toImage();
        cancelButton->click();
    });
    EXPECT_EQ(focused, pages->tabBar());
    EXPECT_NE(shown, unfocused) << "no focus frame drawn on the tabs";
}

}  // namespace
}  // namespace zentora
