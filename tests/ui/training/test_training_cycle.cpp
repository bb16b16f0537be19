// The exercise cycle through the real windows: "Nyt stof", answers by Enter
// and by OK, the third wrong answer, Stop, "Vis top-ti", the clock and the
// status texts, the exit question, and where the keyboard goes.

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "program_fixture.h"
#include "score_test_support.h"

using namespace zentora;

namespace {

using Cycle = zentora::testing::ProgramFixture;

// Maps a direction to its dialog: 1 is the name dialog, any other value the formula dialog. With
// directions 1 and 2, 3 - direction names the other one (3 - 1 = 2, 3 - 2 = 1), which the tests
// use to check that the other dialog is hidden.
ExerciseDialog* DialogOf(ProgramWindows& w, int direction)
{
    // The cast to the shared base gives both arms of the conditional one type; pointers to two
    // sibling classes would have none in common.
    return direction == 1 ? static_cast<ExerciseDialog*>(w.nameDialog) : w.formulaDialog;
}

TEST_F(Cycle, StatusBarAfterStartShowsModeSecondsAndScores)
{
    // No window manager need activate the window for the texts to be there.
    EXPECT_EQ(StatusLabel("insertModeLabel")->text(), QStringLiteral("Indsæt"));
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 5:00"));
    EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: 0"));
    EXPECT_EQ(StatusLabel("totalScoreLabel")->text(), QStringLiteral("Totalscore: 0"));
    // No exercise is open yet, so there is nothing to test or stop. NewExercise must enable both
    // buttons, as the next fixture test checks.
    EXPECT_FALSE(Button("okButton")->isEnabled());
    EXPECT_FALSE(Button("stopButton")->isEnabled());
    // The timer already runs, but a tick before the first exercise takes no time off the five
    // minutes.
    EXPECT_TRUE(Clock()->isActive());
}

// Builds the windows itself instead of using the fixture and never calls show, so the label texts
// must come from construction and not from a show or activation event.
TEST(StatusBar, TextsAreThereBeforeTheWindowIsFirstShown)
{
    ProgramSetup setup;
    // A fixed seed makes every run start from the same random sequence.
    setup.random.Seed(1);
    ProgramWindows w = createProgramWindows(setup, {.showAboutBox = false});
    const QWidget& status = *w.mainWindow->centralWidget();
    EXPECT_EQ(zentora::testing::Child<QLabel>(status, "insertModeLabel")->text(), QStringLiteral("Indsæt"));
    EXPECT_EQ(zentora::testing::Child<QLabel>(status, "timeLeftLabel")->text(), QStringLiteral("Tid: 5:00"));
    EXPECT_EQ(zentora::testing::Child<QLabel>(status, "possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: 0"));
    EXPECT_EQ(zentora::testing::Child<QLabel>(status, "totalScoreLabel")->text(), QStringLiteral("Totalscore: 0"));
}

TEST_F(Cycle, NytStofShowsTheDialogOfTheDirectionAndPricesTheExercise)
{
    // Each direction twice: the second replaces the first (other settings with
    // nothing scored start the training again, so the sum starts anew there).
    for (int direction : {1, 1, 2, 2}) {
        // Must come before possibleBefore is read: changed settings may start the training again
        // and set the sum back, and the comparison below would then use a stale number.
        UseSettings(direction);
        const int possibleBefore = training().TotalPossible();
        NewExercise(direction);
        EXPECT_TRUE(DialogOf(w, direction)->isVisible()) << direction;
        EXPECT_FALSE(DialogOf(w, 3 - direction)->isVisible()) << direction;
        EXPECT_TRUE(DialogOf(w, direction)->isEnabled());
        EXPECT_TRUE(training().IsOpen());
        EXPECT_FALSE(training().IsSettled());
        // This holds only right after opening, because a wrong answer lowers PossibleScore. If a
        // first exercise worth 10 is replaced by one worth 12 in the same training, the sum goes
        // from 10 to 22.
        EXPECT_GT(training().PossibleScore(), 0);
        // A replaced exercise keeps its worth in TotalPossible.
        EXPECT_EQ(training().TotalPossible(), possibleBefore + training().PossibleScore());
        // The expected text is built from the training's own number, since the substance drawn and
        // therefore its worth differ from exercise to exercise.
        EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: ") + QString::number(training().PossibleScore()));
        EXPECT_TRUE(Button("okButton")->isEnabled());
        EXPECT_TRUE(Button("stopButton")->isEnabled());
    }
    // The loop ended on direction 2, so the name dialog is hidden here. Its widgets still exist
    // and keep what the last direction 1 exercise gave them: the instruction and a field nobody
    // has typed in.
    EXPECT_EQ(NameLabel("instructionLabel")->text(), QStringLiteral("Tryk <RETUR> for at teste svaret"));
    EXPECT_TRUE(NameEdit()->text().isEmpty());
}

// Four exercises run in one training, so points add up from case to case and each case measures
// from its own starting total.
TEST_F(Cycle, RightAnswerAddsPossibleScoreOnceAndSettles)
{
    struct Case {
        int direction;
        bool byOkButton;
    } cases[] = {{1, false}, {1, true}, {2, false}, {2, true}};
    for (const Case& k : cases) {
        NewExercise(k.direction);
        // Total and worth are both read before answering; the exercise must add exactly this
        // worth, whatever earlier cases scored.
        const int before = training().TotalScore();
        const int worth = training().PossibleScore();
        const QString right = k.direction == 1 ? Name() : Formula();
        if (k.byOkButton) {
            // Here the answer is only filled in and not sent. The name goes into its line edit,
            // while the formula is typed as key presses to the dialog itself.
            if (k.direction == 1)
                NameEdit()->setText(right);
            else
                QTest::keyClicks(w.formulaDialog, right);
            QTest::mouseClick(Button("okButton"), Qt::LeftButton);
        } else {
            Answer(right);
        }
        // The answer is printed on failure because the exercise was drawn at random and could not
        // be told from the case alone.
        EXPECT_TRUE(training().IsSettled()) << qPrintable(right);
        EXPECT_FALSE(training().IsOpen());
        EXPECT_EQ(training().TotalScore(), before + worth);
        EXPECT_FALSE(Button("okButton")->isEnabled());
        EXPECT_FALSE(Button("stopButton")->isEnabled());
        ExerciseDialog* dialog = DialogOf(w, k.direction);
        // A settled dialog stays on screen so that the result can be read, but is disabled so that
        // the answer can no longer be changed.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isEnabled());
        QLabel* instruction = k.direction == 1 ? NameLabel("instructionLabel") : FormulaLabel("instructionLabel");
        EXPECT_EQ(instruction->text(), QStringLiteral("Tryk <RETUR> for at få en ny opgave"));
        // The praise stands where the evaluation writes.
        QLabel* message = k.direction == 1 ? NameLabel("messageLabel") : FormulaLabel("messageLabel");
        EXPECT_FALSE(message->text().isEmpty());
        // OK again does not credit a second time.
        w.mainWindow->checkAnswer();
        // checkAnswer was called directly because the OK button is disabled by now and a click on
        // it would do nothing. The training itself has to ignore an answer to a settled exercise.
        EXPECT_EQ(training().TotalScore(), before + worth);
    }
}

// Follows one exercise in each direction through three wrong answers: the worth falls but the
// exercise stays open after the first two, and the third settles it at 0 points and shows the
// solution.
TEST_F(Cycle, ThirdWrongAnswerShowsTheSolutionAndScoresNothing)
{
    for (int direction : {1, 2}) {
        NewExercise(direction);
        const int before = training().TotalScore();
        const int worth = training().PossibleScore();
        Answer(QStringLiteral("xq"));
        EXPECT_FALSE(training().IsSettled());
        // Only a fall is required, not its size, so the price of a wrong answer can change without
        // breaking the test.
        EXPECT_LT(training().PossibleScore(), worth);
        // The dialog writes the bare number after a wrong answer.
        EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: ") + QString::number(training().PossibleScore()));
        Answer(QStringLiteral("xqq"));
        EXPECT_FALSE(training().IsSettled());
        Answer(QStringLiteral("xqqq"));
        EXPECT_TRUE(training().IsSettled());
        EXPECT_FALSE(training().IsOpen());
        EXPECT_EQ(training().PossibleScore(), 0);
        // Settled does not mean credited: the total must be what it was before the first attempt.
        EXPECT_EQ(training().TotalScore(), before);
        EXPECT_EQ(training().Attempt(), 3);
        EXPECT_FALSE(Button("okButton")->isEnabled());
        if (direction == 1) {
            EXPECT_EQ(NameLabel("solutionCaptionLabel")->text(), QStringLiteral("Det rigtige svar er:"));
            // In the name dialog the solution is plain text, so the message label shows it and the
            // formula view stays hidden. The formula dialog does the reverse: label hidden, drawn
            // solution shown.
            EXPECT_EQ(NameLabel("messageLabel")->text(), Name());
            EXPECT_FALSE(NameLabel("messageLabel")->isHidden());
            EXPECT_TRUE(zentora::testing::Child<FormulaView>(*w.nameDialog, "messageFormulaView")->isHidden());
        } else {
            EXPECT_EQ(FormulaLabel("solutionCaptionLabel")->text(), QStringLiteral("Den rigtige formel er:"));
            EXPECT_TRUE(FormulaLabel("messageLabel")->isHidden());
            EXPECT_FALSE(Solution()->isHidden());
            // The solution is drawn in red on silver.
            const QImage& solution = Solution()->image();
            bool red = false;
            // Both loops stop at the first pixel that is exactly Qt::red. Blended edge pixels do
            // not count, and an empty image leaves red false, so the check fails if nothing was
            // drawn.
            for (int y = 0; y < solution.height() && !red; ++y)
                for (int x = 0; x < solution.width() && !red; ++x) red = solution.pixelColor(x, y) == Qt::red;
            EXPECT_TRUE(red);
        }
    }
}

TEST_F(Cycle, WrongNameMovesTheCaretOfTheAnswerFieldPastTheLeadingSpace)
{
    NewExercise(1);
    // Wrong from its first letter: a letter that no name starts with.
    Answer(QStringLiteral(" q") + Name());
    // Asserted because the caret position below means something only for an answer that was judged
    // wrong.
    ASSERT_FALSE(training().IsSettled());
    EXPECT_EQ(training().Attempt(), 1);
    // Caret() counts from 1 and the line edit from 0, hence - 1; the leading space typed before
    // the name gives + 1. The terms cancel but stand for two different shifts. With the fault at
    // the first letter, Caret() is 1 and the cursor lands at 1, between the space and the q.
    EXPECT_EQ(NameEdit()->cursorPosition(), training().Caret() - 1 + 1);
}

TEST_F(Cycle, OverwriteModeInTheAnswerFieldReplacesTheNextCharacterAndAppendsAtTheEnd)
{
    NewExercise(1);
    QLineEdit* edit = NameEdit();
    // The key goes to the answer field, yet the mode belongs to the main window, so field, window
    // and status label have to change together.
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_FALSE(w.mainWindow->insertMode());
    EXPECT_EQ(StatusLabel("insertModeLabel")->text(), QStringLiteral("Overskriv"));
    edit->setText(QStringLiteral("natrium"));
    // Position 6 is just before the last letter of the seven in "natrium". Typing x replaces the m
    // and moves the cursor to the end, where y and z have nothing to replace and are appended.
    edit->setCursorPosition(6);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("natriux"));
    QTest::keyClicks(edit, QStringLiteral("yz"));
    EXPECT_EQ(edit->text(), QStringLiteral("natriuxyz"));
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(StatusLabel("insertModeLabel")->text(), QStringLiteral("Indsæt"));
    // Back in insert mode, a letter typed at the very front pushes the text along instead of
    // replacing the n.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("anatriuxyz"));
}

TEST_F(Cycle, StopAndVisTop10AbandonTheExercise)
{
    // Stop is not tried on a settled exercise, because its button is disabled then; the top-ten
    // button is tried both on an open and on a settled one.
    struct Case {
        bool top10;
        bool settleFirst;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case& k : cases) {
        for (int direction : {1, 2}) {
            NewExercise(direction);
            if (k.settleFirst) Answer(direction == 1 ? Name() : Formula());
            // Read after the optional right answer, so total already holds its points. Leaving the
            // exercise may change neither sum: points earned stay, and an abandoned exercise still
            // counts in TotalPossible.
            const int totalPossible = training().TotalPossible(), total = training().TotalScore();
            if (k.top10)
                QTest::mouseClick(Button("topTenButton"), Qt::LeftButton);
            else
                QTest::mouseClick(Button("stopButton"), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(DialogOf(w, direction)->isVisible());
            EXPECT_FALSE(Blink()->isActive());
            EXPECT_FALSE(training().IsOpen());
            EXPECT_FALSE(Button("okButton")->isEnabled());
            EXPECT_FALSE(Button("stopButton")->isEnabled());
            EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: 0"));
            EXPECT_EQ(training().TotalPossible(), totalPossible);
            EXPECT_EQ(training().TotalScore(), total);
            // Of the two ways out, only the top-ten button may open the list; Stop just hides the
            // dialog.
            EXPECT_EQ(w.topTen->isVisible(), k.top10);
            // Closed while the clock runs, the top ten leaves the training as it was.
            if (k.top10) zentora::testing::Child<QPushButton>(*w.topTen, "closeButton")->click();
            EXPECT_FALSE(w.topTen->isVisible());
            EXPECT_EQ(training().TotalScore(), total);
        }
    }
}

// Draws 60 exercises with both settings at 3, the value that allows either choice, and counts what
// comes. The counts are indexed by the enum values 1 and 2, so cell 0 stays unused.
TEST_F(Cycle, MixedSettingsPickBothKindsAndDirections)
{
    int kinds[3] = {}, directions[3] = {};
    for (int i = 0; i < 60; ++i) {
        NewExercise(3, 3);
        ++kinds[static_cast<int>(training().Kind())];
        ++directions[static_cast<int>(training().Direction())];
        const int d = static_cast<int>(training().Direction());
        // Assertions end the test at the first wrong dialog instead of repeating the same failure
        // for up to 60 draws.
        ASSERT_TRUE(DialogOf(w, d)->isVisible());
        ASSERT_FALSE(DialogOf(w, 3 - d)->isVisible());
    }
    // With kind 2 at about one in three, some 40 and 20 are expected, and missing it altogether
    // has a chance of (2/3)^60, about 3 in 10^11. The comparison of the two counts has a smaller
    // margin, so a change in how random numbers are drawn can affect it.
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[2], 0);
    EXPECT_GT(kinds[1], kinds[2]);  // molecular about one time in three
    EXPECT_GT(directions[1], 0);
    EXPECT_GT(directions[2], 0);
}

// The clock starts with the first exercise. At the end of the time the open
// exercise ends without points, the review comes in front of it, then the
// top ten, and closing that begins the next training.
TEST_F(Cycle, TheTimeUpEndsTheExerciseThenReviewTopTenAndTheNextTraining)
{
    w.mainWindow->tick();
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 5:00"));
    NewExercise(2);
    w.mainWindow->tick();
    EXPECT_EQ(training().SecondsLeft(), 299);
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 4:59"));
    // One answered exercise gives the total something to keep, and the next one, left open with
    // "Na" typed, gives the end of the time something to stop.
    Answer(Formula());
    const int total = training().TotalScore();
    NewExercise(2);
    QTest::keyClicks(w.formulaDialog, "Na");
    while (!training().TimeIsUp()) w.mainWindow->tick();
    // The ticks came from the test itself, so five minutes pass at once. Pending events are then
    // handled so that the windows can open and become active before they are checked.
    QApplication::processEvents();

    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QString::fromUtf8("Tiden er gået"));
    EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: 0"));
    EXPECT_FALSE(w.formulaDialog->isVisible()) << "the exercise ended with the time";
    // The half-typed answer is not judged as wrong; the exercise is recorded as stopped.
    EXPECT_EQ(training().Record().Exercises.back().Result, ExerciseResult::Stopped);
    ASSERT_NE(w.review->window(), nullptr);
    EXPECT_TRUE(w.review->window()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), w.review->window()) << "the review is in front";
    // No new exercise can begin while the review and the top ten are still to come; the button
    // comes back once the list has been closed.
    EXPECT_FALSE(Button("newExerciseButton")->isEnabled());
    EXPECT_EQ(training().TotalScore(), total);

    auto* close = zentora::testing::Child<QPushButton>(*w.review->window(), "Luk");
    EXPECT_EQ(close->text(), QStringLiteral("Videre til top-ti-listen"));
    close->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.review->window()->isVisible());
    EXPECT_TRUE(w.topTen->isVisible());
    zentora::testing::Child<QPushButton>(*w.topTen, "closeButton")->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.topTen->isVisible());
    // The phase still says Finished although clock and scores are already reset: the next training
    // is ready, but has not begun.
    EXPECT_EQ(session().Phase(), SessionPhase::Finished);
    EXPECT_EQ(training().SecondsLeft(), 300);
    EXPECT_EQ(StatusLabel("timeLeftLabel")->text(), QStringLiteral("Tid: 5:00"));
    EXPECT_EQ(StatusLabel("totalScoreLabel")->text(), QStringLiteral("Totalscore: 0"));
    EXPECT_EQ(StatusLabel("possibleScoreLabel")->text(), QStringLiteral("Mulig score nu: 0"));
    EXPECT_TRUE(Button("newExerciseButton")->isEnabled());
    // The finished training's review stays until the next one has an answer.
    w.review->showReview();
    QApplication::processEvents();
    // The expected text is made from the session's record by the program's own functions, so this
    // checks that the window shows that record, not how the result is worded.
    EXPECT_EQ(zentora::testing::Child<QLabel>(*w.review->window(), "Resultat")->text(),
              fromCp1252(ReviewResultText(Summarise(session().ReviewRecord()))));
    // The two are the answered exercise and the one the time stopped.
    EXPECT_EQ(session().ReviewRecord().Exercises.size(), 2u);
}

// The buttons of the open message box, pressing the one with caption.
QStringList AnswerMessageBox(const QString& caption, QString* text)
{
    // Meant to run from a timer while the box is open, since the call that opened the box does not
    // return until it closes. Without a box, the returned list holds a text that no test expects,
    // and *text is left alone.
    QStringList captions;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return {"no message box"};
    *text = box->text();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        captions << button->text();
        if (button->text() == caption) chosen = button;
    }
    // Without a button of that caption the box is still dismissed; otherwise its event loop would
    // go on and the test would hang instead of failing.
    if (chosen) chosen->click();
    else box->reject();
    // The order of the buttons can differ between platforms, so the captions are sorted, and
    // expected lists have to be written in sorted order too.
    captions.sort();
    return captions;
}

TEST_F(Cycle, ExitQuestionNejKeepsTheProgramJaClosesIt)
{
    // "Nej" has to come first: "Ja" closes the window, and the exit button is pressed again for
    // each case.
    struct Case {
        const char* answer;
        bool stillVisible;
    } cases[] = {{"Nej", true}, {"Ja", false}};
    for (const Case& k : cases) {
        QString text;
        QStringList captions;
        // Set before the click, because the click returns only after the box is closed. The timer
        // fires inside the box's own event loop, while the captured locals are still alive.
        QTimer::singleShot(0, [&] { captions = AnswerMessageBox(QString::fromUtf8(k.answer), &text); });
        QTest::mouseClick(Button("exitButton"), Qt::LeftButton);
        EXPECT_EQ(text, QStringLiteral("Dette vil afbryde programmet. Vil du stoppe, tryk <Ja>, vil du fortsætte, tryk <Nej>"));
        EXPECT_EQ(captions, (QStringList{"Ja", "Nej"}));
        EXPECT_EQ(w.mainWindow->isVisible(), k.stillVisible);
    }
}

// The program started in a folder of its own, where it saves top-ten files.
class CycleInFolder : public Cycle {
protected:
    void SetUp() override
    {
        // Clears what an earlier run with the same process id may have left. The folder is created
        // and put into setup before the base SetUp runs, so that the program starts with it.
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        setup.startDirectory = dir.toStdString();
        Cycle::SetUp();
    }
    void TearDown() override { QDir(dir).removeRecursively(); }

    // The process id keeps test runs going on at the same time apart: process 4711 works in
    // zentora-exit-4711 under the temporary folder.
    const QString dir = QDir::tempPath() + QStringLiteral("/zentora-exit-%1").arg(QCoreApplication::applicationPid());
};

// A name entered in the top-ten list and not saved: the exit question says so
// and offers to save it first.
TEST_F(CycleInFolder, ExitWithUnsavedNamesOffersToSaveThem)
{
    // References into the fixture's prompts: assigning chosen decides what the save dialog answers
    // next, and warnings keeps growing through all the cases.
    QString& chosen = prompts.files.otherwise;
    const QStringList& warnings = prompts.warnings;

    // The program may close only if the list was really saved or the learner gave it up.
    // Cancelling the question, cancelling the save dialog and a refused file name all leave the
    // window open and the names unsaved.
    const struct {
        const char* what;
        const char* answer;
        QString file;  // chosen in the save dialog; empty: cancelled
        bool closed;
        bool saved;
    } cases[] = {
        {"Annuller", "Annuller", {}, false, false},
        {"Gem, the save dialog cancelled", "Gem", {}, false, false},
        {"Gem, the name refused", "Gem", dir + "/liste.txt", false, false},
        {"Gem", "Gem", dir + "/liste.ztr", true, true},
        {"Afslut uden at gemme", "Afslut uden at gemme", {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The "Gem" case leaves its file behind, and the case after it must find none.
        QFile::remove(dir + "/liste.ztr");
        // Needed after a case that closed the window; it does no harm when the window is still
        // open.
        w.mainWindow->show();
        // A name entered as the learner enters it, after "Vis top-ti".
        zentora::testing::EarnPoints(session(), 1);
        QTest::mouseClick(Button("topTenButton"), Qt::LeftButton);
        QApplication::processEvents();
        QLineEdit* nameEdit = zentora::testing::Child<QLineEdit>(*w.topTen, "nameEdit");
        ASSERT_TRUE(nameEdit->isVisible());
        QTest::keyClicks(nameEdit, "Ida");
        QTest::keyClick(nameEdit, Qt::Key_Return);
        // The precondition of the whole case: without an unsaved entry the exit button would ask
        // the plain Ja/Nej question.
        ASSERT_TRUE(session().TopTenList().HasUnsavedEntries());
        // The list stays shown with the name until the learner closes it.
        zentora::testing::Child<QPushButton>(*w.topTen, "closeButton")->click();

        chosen = c.file;
        QString text;
        QStringList captions;
        QTimer::singleShot(0, [&] { captions = AnswerMessageBox(QString::fromUtf8(c.answer), &text); });
        QTest::mouseClick(Button("exitButton"), Qt::LeftButton);
        EXPECT_EQ(text, QString::fromUtf8("Top-ti-listen har navne, der ikke er gemt. Vil du gemme listen, før programmet slutter?"));
        EXPECT_EQ(captions, (QStringList{"Afslut uden at gemme", QString::fromUtf8("Annuller"), "Gem"}));
        EXPECT_EQ(w.mainWindow->isVisible(), !c.closed);
        EXPECT_EQ(QFileInfo::exists(dir + "/liste.ztr"), c.saved);
        // The mark goes only with a real save. Leaving without saving closes the program but keeps
        // it set.
        EXPECT_EQ(session().TopTenList().HasUnsavedEntries(), !c.saved);
        if (c.saved) {
            QStatusBar* bar = zentora::testing::Child<QStatusBar>(*w.mainWindow, "StatusMessage");
            EXPECT_EQ(bar->currentMessage(), "Top-ti-listen er gemt i " + dir + "/liste.ztr");
        }
        // Clears the mark by hand between cases; left over from a cancelled case, it would satisfy
        // the check after the next name even if that name had not been entered.
        session().TopTenList().Saved();
    }
    // A single warning for all five cases: only the .txt name gives one, while a cancelled save
    // dialog passes silently.
    EXPECT_EQ(warnings, QStringList{"Top-ti-filer skal have endelsen .ztr"});
}

// Alt+F4 and the title bar's close button ask as "Afslut" does.
TEST_F(Cycle, TheWindowsOwnCloseAsksAsTheExitButtonDoes)
{
    w.mainWindow->show();
    QString text;
    // Only the text matters here, so the captions returned are dropped.
    QTimer::singleShot(0, [&] { AnswerMessageBox(QStringLiteral("Nej"), &text); });
    w.mainWindow->close();
    EXPECT_EQ(text, QStringLiteral("Dette vil afbryde programmet. Vil du stoppe, tryk <Ja>, vil du fortsætte, tryk <Nej>"));
    EXPECT_TRUE(w.mainWindow->isVisible());

    // Puts a name straight into the list, which is enough to change the plain exit question into
    // the one about unsaved names.
    session().TopTenList().Enter(1, "Ida", 9);
    QTimer::singleShot(0, [&] { AnswerMessageBox(QString::fromUtf8("Annuller"), &text); });
    w.mainWindow->close();
    EXPECT_EQ(text, QString::fromUtf8("Top-ti-listen har navne, der ikke er gemt. Vil du gemme listen, før programmet slutter?"));
    EXPECT_TRUE(w.mainWindow->isVisible());

    // The closing answer comes last, as the checks before it need the window open.
    QTimer::singleShot(0, [&] { AnswerMessageBox(QStringLiteral("Afslut uden at gemme"), &text); });
    w.mainWindow->close();
    QApplication::processEvents();
    EXPECT_FALSE(w.mainWindow->isVisible());
}

TEST_F(Cycle, StatusMessageShowsBelowTheStatusFrameUntilItGoes)
{
    w.mainWindow->showStatusMessage("Filen liste.ztr er slettet.");
    QStatusBar* bar = zentora::testing::Child<QStatusBar>(*w.mainWindow, "StatusMessage");
    EXPECT_EQ(bar->currentMessage(), "Filen liste.ztr er slettet.");
    EXPECT_TRUE(bar->isVisible());
    // The label lies deeper in the widget tree, so its corner is mapped to the main window before
    // its height is compared with the bar's.
    EXPECT_LT(StatusLabel("possibleScoreLabel")->mapTo(w.mainWindow.get(), QPoint(0, 0)).y(), bar->y());
    bar->clearMessage();  // as after its five seconds
    // The bar takes no room when it has no message, and a later message has to bring it back.
    EXPECT_FALSE(bar->isVisible());
    w.mainWindow->showStatusMessage("Igen");
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Cycle, MenuItemsCarryTheirNamesCaptionsAndShortcuts)
{
    struct Item {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"openTopTenFile", "Åbn top-ti-fil", ""},
        {"saveTopTenFile", "Gem top-ti-fil", ""},
        {"deleteTopTenFile", "Slet top-ti-fil", ""},
        {"choosePrinter", "Vælg printer", ""},
        {"printTopTen", "Print top-ti-listen", ""},
        {"exitProgram", "Forlad program", ""},
        {"startSettings", "&Sæt startbetingelser", ""},
        {"programHelp", "Om brug af programmet", ""},
        {"namesAndFormulasHelp", "Generelt om navne og formler", ""},
        {"namingHelp", "Navngivning", "Ctrl+N"},
        {"formulaWritingHelp", "Formelskrivning", "Ctrl+F"},
        {"answerHelp", "Hvorfor? Reglen bag dit svar", "F1"},
        {"positiveIons", "Mulige positive ioner", "Ctrl+K"},
        {"negativeIons", "Mulige negative ioner", "Ctrl+A"},
        {"trivialNames", "Stoffer med trivialnavne", "Ctrl+T"},
        {"about", "Om ZENTORA", ""},
    };
    // Actions are looked up by object name, so renaming one fails here. Captions are read as UTF-8
    // for their Danish letters, and the & marking a menu key is part of the text.
    for (const Item& item : items) {
        auto* action = w.mainWindow->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        // An empty string gives an empty key sequence, so the items without a shortcut are also
        // checked to have none.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
    }
    EXPECT_TRUE(w.mainWindow->findChild<QAction*>(QStringLiteral("exitProgram"))->isEnabled());
    EXPECT_TRUE(w.mainWindow->findChild<QAction*>(QStringLiteral("about"))->isEnabled());
}

// Stop ends the exercise, not the training (the clock runs on): its
// description, read as tooltip and by a screen reader, says so.
TEST_F(Cycle, StopIsDescribedAsStoppingTheExercise)
{
    auto* stop = w.mainWindow->findChild<QAbstractButton*>(QStringLiteral("stopButton"));
    ASSERT_NE(stop, nullptr);
    // Asks through Qt's accessibility layer, as a screen reader would, so the description is
    // tested where it is read and not only where it was set.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(stop);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Description), QString::fromUtf8("Stop øvelsen"));
    EXPECT_EQ(stop->toolTip(), QString::fromUtf8("Stop øvelsen"));
}

// The main window's toolbar ends below the old fixed anchor (75 px from the
// screen's top): the dialogs must still leave its buttons free.
TEST_F(Cycle, TheDialogsStartBelowTheToolbar)
{
    auto* toolbar = w.mainWindow->findChild<QWidget*>(QStringLiteral("toolbar"));
    ASSERT_NE(toolbar, nullptr);
    // Screen coordinates, since the dialogs are windows of their own. The point (0, height) lies
    // just below the toolbar's last row, so a dialog may start exactly there.
    const int toolbarBottom = toolbar->mapToGlobal(QPoint(0, toolbar->height())).y();
    NewExercise(1);
    // frameGeometry includes the title bar, which must not cover the buttons either.
    EXPECT_GE(w.nameDialog->frameGeometry().top(), toolbarBottom);
    NewExercise(2);
    EXPECT_GE(w.formulaDialog->frameGeometry().top(), toolbarBottom);
}

TEST_F(Cycle, DialogsShareTheAnchorAndFollowTheMainWindow)
{
    NewExercise(1);
    EXPECT_EQ(w.nameDialog->pos(), QPoint(w.mainWindow->exerciseDialogAnchor().DialogLeft, w.mainWindow->exerciseDialogAnchor().DialogTop));
    // The main window moves by (30, 20): the anchor follows on activation.
    const int left = w.mainWindow->exerciseDialogAnchor().DialogLeft, top = w.mainWindow->exerciseDialogAnchor().DialogTop;
    w.mainWindow->move(w.mainWindow->pos() + QPoint(30, 20));
    QEvent activate(QEvent::WindowActivate);
    // The event is sent directly and handled before the call returns, so the test does not depend
    // on a window manager activating the dialog.
    QApplication::sendEvent(w.nameDialog, &activate);
    EXPECT_EQ(w.mainWindow->exerciseDialogAnchor().DialogLeft, left + 30);
    EXPECT_EQ(w.mainWindow->exerciseDialogAnchor().DialogTop, top + 20);
    EXPECT_EQ(w.nameDialog->pos(), QPoint(left + 30, top + 20));
    // The user drags the dialog: its own offset is kept.
    w.nameDialog->move(left + 30 + 50, top + 20 + 10);
    QApplication::sendEvent(w.nameDialog, &activate);
    // The drag added (50, 10) to the anchor at (left + 30, top + 20), which gives (left + 80, top
    // + 30). A second activation must not pull the dialog back to the anchor.
    EXPECT_EQ(w.nameDialog->pos(), QPoint(left + 80, top + 30));
    // The other dialog opens at the anchor, not at the dragged place.
    NewExercise(2);
    QApplication::sendEvent(w.formulaDialog, &activate);
    EXPECT_EQ(w.formulaDialog->pos(), QPoint(w.mainWindow->exerciseDialogAnchor().DialogLeft, w.mainWindow->exerciseDialogAnchor().DialogTop));
}

}  // namespace
