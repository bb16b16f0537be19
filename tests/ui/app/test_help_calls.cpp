// Every help call of the program reaches its topic key, and every key opens
// its page of the built help file: the Help menu by CurrentKind, the start
// settings' help button by the page on show, the top-ten dialog's button.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "core/exercise_record.h"
#include "find_child.h"
#include "tests/support/composing.h"
#include "ui/app/main_window.h"
#include "ui/app/help_viewer.h"
#include "ui/training/top_ten_dialog.h"
#include "ui/training/start_settings_dialog.h"

namespace zentora {
namespace {

// A main window that notes each help key instead of opening the help, so a test can read which
// topics were asked for and in what order.
class RecordingMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    void showHelp(const QString& key) override { keys << key; }
    QStringList keys;
};

// Stands in for the main window, so that a dialog can be tested without one. It gives fixed
// positions, ignores status and keyboard calls, and records help keys. It hands out its own widget
// and anchor by pointer and reference, so each test declares the link before the dialog and it is
// destroyed after it.
class RecordingLink : public MainWindowLink {
public:
    QWidget* mainWidget() override { return &widget; }
    QPoint mainPosition() const override { return {0, 0}; }
    QPoint belowToolbar() const override { return {0, 60}; }
    void showStatusMessage(const QString&) override {}
    void toggleInsertMode() override {}
    bool insertMode() const override { return true; }
    DialogAnchor& exerciseDialogAnchor() override { return anchor; }
    void placeKeyboard() override {}
    void showHelp(const QString& key) override { keys << key; }

    QWidget widget;
    QStringList keys;
    DialogAnchor anchor;
};

// The page title each key must open.
const std::map<QString, QString> Titles = {{"programmet", "Om brug af programmet"},
                                           {"oversigt", "Generelt om navne og formler"},
                                           {"ionnavne", "Navngivning af ionforbindelser"},
                                           {"molekylnavne", "Navngivning af molekylforbindelser"},
                                           {"ionzentora", "Formelskrivning for ionforbindelser"},
                                           {"molekylzentora", "Formelskrivning for molekylforbindelser"},
                                           {"svaerhed", "Sværhedsgrad"},
                                           {"opgave", "Opgavetype"},
                                           {"stoftype", "Stoftype"},
                                           {"tiden", "Tiden"},
                                           {"topscore", "Top-ti-listen og top-ti-filerne"}};

// A new viewer is made for each key, so a title left over from an earlier topic cannot pass for
// the right one. The key is looked up in Titles before at(), which would throw on an unknown key.
// A failed ASSERT ends only this function; the calling test goes on.
void ExpectOpensItsPage(const QString& key)
{
    HelpViewer help(helpFilePath());
    ASSERT_TRUE(help.isReady());
    EXPECT_TRUE(help.openTopic(key)) << key.toStdString();
    ASSERT_TRUE(Titles.count(key)) << key.toStdString();
    EXPECT_EQ(help.windowTitle(), Titles.at(key)) << key.toStdString();
}

// The leading colons are needed: inside zentora the plain name testing means zentora::testing,
// where the helpers live, and not GoogleTest's namespace.
class HelpCalls : public ::testing::Test {
protected:
    Session session{testing::Seeded(3)};
};

// The session with an exercise of the kind posed (0: none yet).
void PoseKind(Session& session, int kind)
{
    // Returns before touching the session, so kind 0 means the state before any exercise.
    if (kind == 0) return;
    // Works on a copy, so that every setting but the substance type keeps its value. The change is
    // made before NextExercise, since it has to be in force when the exercise is drawn.
    StartSettingsRecord settings = session.Settings();
    settings.SubstanceTypeSetting = static_cast<std::uint8_t>(kind);
    session.OpenSettings();
    session.ChangeSettings(settings);
    session.NextExercise();
}

TEST_F(HelpCalls, NamingAndFormulaHelpByKindOfSubstance)
{
    struct Case {
        int kind;
        const char* naming;
        const char* formulas;
    };
    // Before the first exercise the kind is 0: the molecular topics.
    const Case cases[] = {{0, "molekylnavne", "molekylzentora"},
                          {1, "ionnavne", "ionzentora"},
                          {2, "molekylnavne", "molekylzentora"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        // Each case gets its own session instead of the fixture's, so the kind posed in one round
        // cannot carry over to the next and the case for 0 really has no exercise.
        Session posed(testing::Seeded(3));
        PoseKind(posed, k.kind);
        RecordingMainWindow main(posed, MainWindowOptions{false});
        main.showNamingHelp();
        main.showFormulaWritingHelp();
        // The whole list is compared: each of the two calls must give exactly one key, naming
        // first.
        ASSERT_EQ(main.keys, (QStringList{k.naming, k.formulas}));
        for (const QString& key : main.keys) ExpectOpensItsPage(key);
    }
}

TEST_F(HelpCalls, HelpMenuItemsReachTheirKeys)
{
    struct Case {
        const char* item;
        const char* shortcut;
        const char* key;
    };
    const Case cases[] = {{"programHelp", "", "programmet"},
                          {"namesAndFormulasHelp", "", "oversigt"},
                          {"namingHelp", "Ctrl+N", "ionnavne"},
                          {"formulaWritingHelp", "Ctrl+F", "ionzentora"}};
    // Kind 1 is posed so that the last two items lead to the ionic topics; with no exercise they
    // would give molekylnavne and molekylzentora instead.
    PoseKind(session, 1);
    RecordingMainWindow main(session, MainWindowOptions{false});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        QAction* item = main.findChild<QAction*>(k.item);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut(), QKeySequence(k.shortcut));
        // Checked before the trigger because a disabled action ignores trigger(), and the empty
        // key list alone would not tell why.
        EXPECT_TRUE(item->isEnabled()) << "the help item is disabled";
        // The window is shared by all items, so the keys of the previous one must go before this
        // one is judged.
        main.keys.clear();
        item->trigger();
        EXPECT_EQ(main.keys, QStringList{k.key});
    }
}

TEST_F(HelpCalls, StartSettingsHelpByThePageOnShow)
{
    // In the order of the tabs, since the page index picks the key: page 2 must ask for stoftype.
    const char* keys[] = {"svaerhed", "opgave", "stoftype", "tiden"};
    RecordingLink link;
    StartSettingsDialog settings(session, link);
    auto* pages = testing::Child<QTabWidget>(&settings, "settingsPages");
    // Stops the test if a page is added or removed, as the loop and the key array both count on
    // four.
    ASSERT_EQ(pages->count(), 4);
    for (int page = 0; page < 4; ++page) {
        pages->setCurrentIndex(page);
        link.keys.clear();
        // The dialog is never shown; click() works on a hidden button as long as it is enabled.
        testing::Child<QPushButton>(&settings, "helpButton")->click();
        ASSERT_EQ(link.keys, QStringList{keys[page]}) << page;
        ExpectOpensItsPage(link.keys.first());
    }
}

TEST_F(HelpCalls, TopTenHelpButton)
{
    RecordingLink link;
    TopTenDialog topTen(session, link);
    testing::Child<QPushButton>(&topTen, "helpButton")->click();
    // An ASSERT, because first() on the next line needs a list that is not empty.
    ASSERT_EQ(link.keys, QStringList{"topscore"});
    ExpectOpensItsPage(link.keys.first());
}

}  // namespace
}  // namespace zentora
