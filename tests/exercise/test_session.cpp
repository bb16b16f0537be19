// The session without any window: the phases of a training from the first
// exercise to the next training, what each phase allows and where the
// keyboard belongs, the texts a front end shows, and the rules around an
// exercise (time up, review, top ten, practice, start settings).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1252.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "exercise/session.h"
#include "tests/support/answers.h"
#include "tests/support/composing.h"

namespace zentora {
namespace {

using Phase = SessionPhase;
using Keys = KeyboardPlace;

// The session gives its texts in code page 1252, while the literals in these tests are UTF-8.
// Comparing without this would fail on letters such as å and on the » « quotes.
std::string Utf8(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

using testing::RightAnswer;

// One Tick stands for one second of the clock, so the tests pass time without waiting.
void TickSeconds(Session& s, int seconds)
{
    for (int i = 0; i < seconds; ++i) s.Tick();
}

// Runs a session with a fixed seed and keeps the list of phases it reports. The subscription is
// the last member and so is destroyed first, before the phases and the session its callback uses.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        heard = session.Subscribe([this](TrainingEvent e, const TrainingRecord&) {
            // Reads the phase from the session inside the callback, so the list is right only if
            // the session has changed its phase before it tells the listeners.
            if (e == TrainingEvent::PhaseChanged) phases.push_back(session.Phase());
        });
    }

    // The clock to the end of the training's time.
    void RunOutOfTime() { TickSeconds(session, session.Training().SecondsLeft()); }

    Session session{testing::Seeded(2024)};
    std::vector<Phase> phases;
    Subscription heard;
};

// Takes the plain way through a training: ready, an exercise, its right answer, the next exercise,
// a stop. At each phase it checks which commands are allowed and where the keyboard goes.
TEST_F(SessionTest, ATrainingGoesFromExerciseToExerciseAndSaysWhereTheKeyboardBelongs)
{
    EXPECT_EQ(session.Phase(), Phase::Ready);
    SessionControls c = session.Controls();
    EXPECT_TRUE(c.NextExercise);
    EXPECT_FALSE(c.Submit);
    EXPECT_FALSE(c.Stop);
    EXPECT_EQ(c.Keyboard, Keys::NextExercise);
    // The clock waits for the first exercise.
    TickSeconds(session, 5);
    EXPECT_EQ(Utf8(session.Status().Time), "Tid: 5:00");

    session.NextExercise();
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    // Controls returns a snapshot held in c, so it must be fetched again after each command; the
    // old values would still describe the Ready phase.
    c = session.Controls();
    EXPECT_TRUE(c.Submit);
    EXPECT_TRUE(c.Stop);
    EXPECT_TRUE(c.NextExercise) << "\"Nyt stof\" may leave an exercise, as Stop does";
    EXPECT_EQ(c.Keyboard, Keys::Answer);
    EXPECT_EQ(Utf8(session.Instruction()), "Tryk <RETUR> for at teste svaret");
    EXPECT_EQ(Utf8(session.Instruction(Session::Input::Touch)), "Tryk på »Test svaret«, når du har skrevet svaret");
    TickSeconds(session, 1);
    EXPECT_EQ(Utf8(session.Status().Time), "Tid: 4:59");

    // Noted before the answer: a right first attempt earns the full price, and the total score is
    // compared with it.
    const int worth = session.Training().PossibleScore();
    EXPECT_EQ(Utf8(session.Status().PossibleScore), "Mulig score nu: " + std::to_string(worth));
    session.Submit(RightAnswer(session));
    EXPECT_EQ(session.Phase(), Phase::ExerciseSettled);
    EXPECT_EQ(session.Controls().Keyboard, Keys::NextExercise);
    EXPECT_FALSE(session.Controls().Submit);
    EXPECT_EQ(Utf8(session.Instruction()), "Tryk <RETUR> for at få en ny opgave");
    EXPECT_EQ(Utf8(session.Instruction(Session::Input::Touch)), "Tryk på »Nyt stof« for at få en ny opgave");
    EXPECT_EQ(Utf8(session.Status().TotalScore), "Totalscore: " + std::to_string(worth));

    session.NextExercise();
    session.Stop();
    EXPECT_EQ(session.Phase(), Phase::Ready);
    EXPECT_EQ(Utf8(session.Status().PossibleScore), "Mulig score nu: 0");
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::ExerciseOpen, Phase::ExerciseSettled, Phase::ExerciseOpen, Phase::Ready}));
    // Commands the phase does not allow change nothing.
    session.Stop();
    // Attempt 0 shows that the answer was not judged. The list of phases must stay at four entries
    // too, so a refused command doesn't even notify the listeners.
    EXPECT_EQ(session.Submit("natriumchlorid").Attempt, 0);
    session.CloseReview();
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Ready);
    EXPECT_EQ(phases.size(), 4u);
}

// The notice takes the answer as UTF-8 and returns UTF-8, so no conversion is needed here. Small
// digits such as ₂ are readable and passed over: in the first example the β after it is named. The
// emoji is named as one character, although UTF-8 needs four bytes for it.
TEST(SessionTexts, ACharacterTheProgramCannotReadIsNamedAsTyped)
{
    EXPECT_EQ(Session::ForeignCharacterNotice("Na₂βO"),
              "Programmet kender ikke tegnet »β«. Skriv svaret med almindelige bogstaver og tal.");
    EXPECT_EQ(Session::ForeignCharacterNotice("Li😀"),
              "Programmet kender ikke tegnet »😀«. Skriv svaret med almindelige bogstaver og tal.");
    for (const char* readable : {"Fe₂O₃", "jern(III)oxid", "NaCl?", ""}) EXPECT_EQ(Session::ForeignCharacterNotice(readable), "");
}

// An empty or blank answer costs nothing: no attempt, no lower price, no entry in the record. The
// same holds for sending an unchanged wrong answer again, except that the instruction then says
// something else.
TEST_F(SessionTest, AnEmptyAnswerIsNotJudgedAndSaysWhatToDo)
{
    session.NextExercise();
    const int worth = session.Training().PossibleScore();
    for (const char* empty : {"", "   "}) {
        const AnswerOutcome o = session.Submit(empty);
        EXPECT_TRUE(o.Empty);
        EXPECT_EQ(session.Training().Attempt(), 0);
        EXPECT_EQ(session.Training().PossibleScore(), worth);
        for (const Session::Input input : {Session::Input::Keyboard, Session::Input::Touch})
            EXPECT_EQ(Utf8(session.Instruction(input)), "Skriv et svar først");
    }
    EXPECT_TRUE(session.Training().Record().Exercises.back().Answers.empty());
    session.Submit("@");
    EXPECT_EQ(Utf8(session.Instruction()), "Tryk <RETUR> for at teste svaret");
    // The same text as the line before, so the attempt stays at 1. The record at the end holds a
    // single @ for the four calls that followed the first exercise's blank ones or repeated it.
    session.Submit("@");
    EXPECT_EQ(Utf8(session.Instruction()), "Svaret er ikke ændret: det tæller ikke som et nyt forsøg");
    EXPECT_EQ(session.Training().Attempt(), 1);
    session.Submit("");
    EXPECT_EQ(session.Training().Attempt(), 1);
    EXPECT_EQ(AnswersText(session.Training().Record().Exercises.back()), "@");
}

// "Hvorfor?" where a wrong answer has something to explain, while it can be mended.
TEST_F(SessionTest, WhyShowsTheRuleOfAWrongAnswerWhileTheExerciseIsOpen)
{
    // Before any exercise there is no answer to explain, so help opens at the general topic.
    EXPECT_EQ(session.HelpTopic(), "programmet");
    session.NextExercise();
    EXPECT_EQ(session.WhyTopic(), "");
    EXPECT_FALSE(session.HelpTopic().empty());
    session.Submit("@");
    const std::string topic = session.WhyTopic();
    EXPECT_FALSE(topic.empty());
    EXPECT_EQ(session.HelpTopic(), topic);
    // The wrong answers differ in length on purpose, because a repeated one would not count as an
    // attempt. This makes the third attempt settle the exercise.
    session.Submit("@@");
    session.Submit("@@@");
    EXPECT_EQ(session.Phase(), Phase::ExerciseSettled);
    // The two topics part here: WhyTopic is empty once the answer can't be mended, while HelpTopic
    // still has one.
    EXPECT_EQ(session.WhyTopic(), "");
    EXPECT_FALSE(session.HelpTopic().empty()) << "F1 still explains the last answer";
}

// When the time is up the open exercise ends, the review comes by itself,
// then the top ten; the finished training stays in the review until the
// next one has an answer.
TEST_F(SessionTest, TheTimeUpEndsTheExerciseThenReviewTopTenAndTheNextTraining)
{
    session.NextExercise();
    session.Submit(RightAnswer(session));
    const int total = session.Training().TotalScore();
    // The second exercise gets a wrong answer and stays open, so that the end of the time has
    // something to close. The first has earned points, which the top ten needs later on.
    session.NextExercise();
    session.Submit("@");
    RunOutOfTime();

    // No command opened the review: the last tick did, and it also recorded the open exercise as
    // Stopped.
    EXPECT_EQ(session.Phase(), Phase::Review);
    EXPECT_TRUE(session.ReviewAtEnd());
    EXPECT_EQ(session.ReviewCloseText(), "Videre til top-ti-listen");
    EXPECT_EQ(Utf8(session.Status().Time), "Tiden er gået");
    EXPECT_EQ(session.Training().Record().Exercises.back().Result, ExerciseResult::Stopped);
    EXPECT_EQ(session.Controls().Keyboard, Keys::Review);
    EXPECT_FALSE(session.Controls().NextExercise);
    EXPECT_FALSE(session.Controls().PracticeAsksFirst) << "nothing runs that a round would pause";
    // The ended exercise takes no answer: nothing more scores after the time.
    EXPECT_EQ(session.Submit(RightAnswer(session)).Attempt, 0);
    EXPECT_EQ(session.Training().TotalScore(), total);

    session.CloseReview();
    EXPECT_EQ(session.Phase(), Phase::TopTen);
    TopTenView top = session.TopTenShown();
    EXPECT_TRUE(top.NameWanted);
    // The session's list is still empty, so any score above zero takes first place.
    EXPECT_EQ(top.Place, 1);
    EXPECT_EQ(session.Controls().Keyboard, Keys::TopTenName);
    // A blank name is refused but doesn't use up the chance: the next call may still enter one.
    // Spaces around a name are removed before it is stored.
    EXPECT_EQ(session.EnterTopTenName("   "), TopTenNameResult::Refused);
    EXPECT_EQ(Utf8(session.TopTenShown().MessageLine), "Tryk på »Luk«, hvis du ikke vil på top-ti-listen");
    EXPECT_EQ(session.EnterTopTenName("  Ida "), TopTenNameResult::Entered);
    // The list is read from index 1, so the index equals the place.
    EXPECT_EQ(session.TopTenList().List()[1].Name.view(), "Ida");
    EXPECT_EQ(session.TopTenList().List()[1].Score, total);
    EXPECT_EQ(Utf8(session.TopTenShown().MessageLine), "Du står nu som nr. 1 på top-ti-listen.");
    EXPECT_EQ(session.Controls().Keyboard, Keys::TopTenList);
    EXPECT_EQ(session.EnterTopTenName("Bo"), TopTenNameResult::NotAllowed) << "one name per result";

    // Copied before the top ten closes, because closing it prepares the next training and clears
    // the score and the clock that belong to this one.
    const TrainingRecord finished = session.Training().Record();
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Finished);
    EXPECT_EQ(session.Controls().Keyboard, Keys::NextExercise);
    EXPECT_EQ(Utf8(session.Status().Time), "Tid: 5:00");
    EXPECT_EQ(session.Training().TotalScore(), 0);
    // The review keeps its own hold on the finished training, apart from the record of the new
    // one, so it can be opened again from the Finished phase.
    EXPECT_EQ(session.ReviewRecord().Exercises.size(), finished.Exercises.size());
    session.OpenReview();
    EXPECT_FALSE(session.ReviewAtEnd());
    // Opened by hand, the review only closes and returns to Finished. The way on to the top ten
    // belongs to the review that comes at the end of the time.
    EXPECT_EQ(session.ReviewCloseText(), "Luk");
    session.CloseReview();
    EXPECT_EQ(session.Phase(), Phase::Finished);

    session.NextExercise();
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    EXPECT_EQ(session.ReviewRecord().Exercises.size(), finished.Exercises.size()) << "until the next has an answer";
    session.Submit("@");
    // The first answer, even a wrong one, is the moment the review changes over: from the two
    // exercises of the finished training to the one of the new.
    EXPECT_EQ(session.ReviewRecord().Exercises.size(), 1u);
    // TopTen stands twice in a row, so PhaseChanged can be reported while the phase is still the
    // same. A listener must not take each event as a move to a different phase.
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::ExerciseOpen, Phase::ExerciseSettled, Phase::ExerciseOpen,
                                          Phase::Review, Phase::TopTen, Phase::TopTen, Phase::Finished,
                                          Phase::Review, Phase::Finished, Phase::ExerciseOpen}));
}

// Opens the top ten in four situations: before any exercise, with nothing earned, with points but
// no name given, and with a name. Only the last ends the training.
TEST_F(SessionTest, TheTopTenTellsTheResultTheSameWayEverywhere)
{
    EXPECT_EQ(session.TopTenShown().ResultLine, "Du har intet scoret.") << "before any exercise";
    session.OpenTopTen();
    EXPECT_EQ(session.Controls().Keyboard, Keys::TopTenClose);
    EXPECT_TRUE(session.TopTenShown().MessageLine.empty());
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Ready) << "closed while the clock runs: the training goes on";

    // An exercise posed, nothing earned: not on the list.
    const ExerciseRows sodiumChloride{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
    session.PoseExercise(sodiumChloride);
    ASSERT_EQ(session.Training().Formula(), "NaCl");
    session.OpenTopTen();
    // Opening the list stops the exercise that was open. Its 49 points stay in the possible total,
    // which gives 0 of 49.
    EXPECT_EQ(session.Training().Record().Exercises.back().Result, ExerciseResult::Stopped);
    const TopTenView none = session.TopTenShown();
    EXPECT_EQ(Utf8(none.ResultLine), "Du scorede i alt 0 point ud af 49 mulige. Det svarer til 0,0 %.");
    EXPECT_EQ(Utf8(none.MessageLine), "Du er ikke på top-ti-listen");
    EXPECT_FALSE(none.NameWanted);
    EXPECT_FALSE(session.Controls().EnterTopTenName);
    session.CloseTopTen();

    // A qualifying result in the middle of a training: a name ends the training at once.
    // The same exercise again, right at once: half of all it was worth.
    session.PoseExercise(sodiumChloride);
    session.Submit("natriumchlorid");
    const int total = session.Training().TotalScore();
    session.OpenTopTen();
    EXPECT_EQ(Utf8(session.TopTenShown().ResultLine),
              "Du scorede i alt 49 point ud af 98 mulige. Det svarer til 50,0 %.");
    EXPECT_EQ(Utf8(session.TopTenShown().MessageLine), "Hvis du vil ind på top-ti-listen, så skriv dit navn her:");
    session.CloseTopTen();
    EXPECT_EQ(session.Training().TotalScore(), total) << "no name: the training goes on";
    session.OpenTopTen();
    // Giving a name commits the result, so closing the list now leads to Finished with a score of
    // 0, where closing it without a name kept the points.
    session.EnterTopTenName("Ida");
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Finished);
    EXPECT_EQ(session.Training().TotalScore(), 0);
}

// Annuller changes nothing; OK changes what was chosen, and starts the
// training again where it has no points or its length changed.
TEST_F(SessionTest, StartSettingsChangeOnlyWhatWasChosen)
{
    const StartSettingsRecord start = session.Settings();
    session.NextExercise();
    session.Submit("@");
    // Takes 30 seconds off the 300, so a restart is visible below: 270 means that the training
    // went on, 300 that it began again. The wrong answer earns nothing, so there are no points to
    // protect yet.
    TickSeconds(session, 30);
    const TrainingRecord before = session.Training().Record();

    session.OpenSettings();
    EXPECT_EQ(session.Phase(), Phase::ChoosingSettings);
    EXPECT_EQ(session.Controls().Keyboard, Keys::Settings);
    EXPECT_FALSE(session.Controls().Submit);
    session.CancelSettings();
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    EXPECT_EQ(session.Controls().Keyboard, Keys::Answer) << "the keyboard goes back to the answer";
    EXPECT_EQ(session.Training().SecondsLeft(), 270);
    EXPECT_EQ(session.Training().Record().Exercises.size(), before.Exercises.size());

    // The same settings: nothing either, though nothing is scored.
    session.OpenSettings();
    // Confirming unchanged settings must not restart, although the rule for a training without
    // points would otherwise apply.
    session.ChangeSettings(start);
    EXPECT_EQ(session.Training().SecondsLeft(), 270);

    // Another level with no points: the training starts again, the open exercise goes on in it.
    StartSettingsRecord level2 = start;
    level2.LevelSetting = 2;
    session.OpenSettings();
    session.ChangeSettings(level2);
    EXPECT_EQ(session.Settings().LevelSetting, 2);
    EXPECT_EQ(session.Training().SecondsLeft(), 300);
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    // After the restart the possible total holds just the price of the exercise carried over;
    // those posed before no longer count.
    EXPECT_EQ(session.Training().TotalPossible(), session.Training().PossibleScore());

    // With points: another level goes on, another time starts again.
    session.Submit(RightAnswer(session));
    TickSeconds(session, 10);
    StartSettingsRecord level3 = level2;
    level3.LevelSetting = 3;
    session.OpenSettings();
    session.ChangeSettings(level3);
    // With points earned, a new level leaves the clock at 300 - 10 = 290 and keeps the score. A
    // new length can't be fitted into a running training, so time setting 2 restarts it with 600
    // seconds and no points.
    EXPECT_EQ(session.Training().SecondsLeft(), 290);
    EXPECT_GT(session.Training().TotalScore(), 0);
    StartSettingsRecord longer = level3;
    longer.TimeSetting = 2;
    session.OpenSettings();
    session.ChangeSettings(longer);
    EXPECT_EQ(session.Training().SecondsLeft(), 600);
    EXPECT_EQ(session.Training().TotalScore(), 0);
}

// Two things meet here: the time ends while the settings are open, and the settings then change
// the length, which would normally restart the training and lose its score.
TEST_F(SessionTest, TheTimeUpWhileChoosingSettingsShowsTheReviewWhenTheyClose)
{
    session.NextExercise();
    session.Submit(RightAnswer(session));
    const int total = session.Training().TotalScore();
    session.OpenSettings();
    RunOutOfTime();
    // The clock runs on behind the open settings, but the phase waits, so the choice is not
    // interrupted.
    EXPECT_EQ(session.Phase(), Phase::ChoosingSettings);
    StartSettingsRecord longer = session.Settings();
    longer.TimeSetting = 3;
    session.ChangeSettings(longer);
    // The training whose time is up ends as any: its review and top ten come first.
    EXPECT_EQ(session.Phase(), Phase::Review);
    // The score must survive the change of length, since the top ten still has to judge it. The
    // 900 seconds of time setting 3 apply only once the list is closed.
    EXPECT_EQ(session.Training().TotalScore(), total);
    session.CloseReview();
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Finished);
    EXPECT_EQ(session.Training().SecondsLeft(), 900) << "the new settings hold for the next training";
}

// One exercise is stopped and one is right, which leaves a single substance to practise and makes
// the texts predictable. The training still has time left, so starting a round would pause it.
TEST_F(SessionTest, APracticeRoundAsksBeforeItPausesARunningTrainingAndItsClockWaits)
{
    session.NextExercise();
    session.Submit("@");
    session.Stop();
    session.NextExercise();
    session.Submit(RightAnswer(session));
    TickSeconds(session, 20);

    session.OpenReview();
    SessionControls c = session.Controls();
    EXPECT_TRUE(c.PractiseMissed);
    EXPECT_TRUE(c.PracticeAsksFirst);
    // The argument says whether the user has agreed. Without that, the call returns false and
    // leaves the session in the review; a front end should look at PracticeAsksFirst before it
    // calls.
    EXPECT_FALSE(session.PractiseMissed(false)) << "not without asking";
    EXPECT_EQ(session.Phase(), Phase::Review);
    ASSERT_TRUE(session.PractiseMissed(true));
    EXPECT_TRUE(session.InPractice());
    // Starting the round poses its first exercise at once, so no NextExercise call is needed.
    EXPECT_EQ(session.Phase(), Phase::ExerciseOpen);
    EXPECT_EQ(Utf8(session.Status().Time), "Øvelse: 1 af 1 tilbage");
    EXPECT_EQ(Utf8(session.Status().PossibleScore), "Øvelse uden point");
    // One hundred ticks in the round leave the training at 300 - 20 = 280 seconds. The first tick
    // after the round brings it to 279.
    TickSeconds(session, 100);
    EXPECT_EQ(session.Training().SecondsLeft(), 280);
    EXPECT_TRUE(session.Controls().EndPractice);

    session.Submit(RightAnswer(session));
    EXPECT_EQ(Utf8(session.Status().Time), "Øvelse: alle rigtige");
    // With all of them right this call ends the round and poses nothing: the phase is Ready, and
    // the training waits for another NextExercise.
    session.NextExercise();
    EXPECT_FALSE(session.InPractice());
    EXPECT_EQ(session.Phase(), Phase::Ready);
    TickSeconds(session, 1);
    EXPECT_EQ(session.Training().SecondsLeft(), 279);
}

// The exercise open when the time ran out counts as missed, so there is something to practise from
// the final review.
TEST_F(SessionTest, APracticeRoundAtTheEndLeadsOnToTheTopTen)
{
    session.NextExercise();
    session.Submit("@");
    RunOutOfTime();
    ASSERT_EQ(session.Phase(), Phase::Review);
    EXPECT_EQ(session.PractiseMissedText(), Danish("Øv dem, til du svarer rigtigt første gang"));
    ASSERT_TRUE(session.PractiseMissed(false)) << "at the end nothing is paused: no question";
    EXPECT_TRUE(session.InPractice());
    // The round was entered from the review at the end, so leaving it early goes on to the top ten
    // and not back to a training whose time is up.
    session.EndPractice();
    EXPECT_EQ(session.Phase(), Phase::TopTen);
    session.CloseTopTen();
    EXPECT_EQ(session.Phase(), Phase::Finished);
}

// The substances given are filtered by the start settings before the round is made, and the number
// returned is how many were taken.
TEST_F(SessionTest, WeakSubstancesArePractisedUnderTheSettings)
{
    std::vector<SubstanceBox> boxes = {{{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0}, 1, 0},
                                       {{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 14}, 1, 0}};
    // The default settings ask for salts only: water is not drawn.
    EXPECT_EQ(session.PractiseWeak(boxes, 10, false), 1u);
    EXPECT_TRUE(session.InPractice());
    EXPECT_TRUE(session.Training().PracticeRecord().WeakSubstances);
    EXPECT_EQ(session.Training().Formula(), "NaCl");
    session.EndPractice();
    EXPECT_EQ(session.PractiseWeak({}, 10, false), 0u);
    EXPECT_FALSE(session.InPractice());
}

// The review counts the exercises that ended: one still open is not yet right or wrong.
TEST_F(SessionTest, TheReviewCountsNoExerciseStillOpen)
{
    session.NextExercise();
    session.Submit(RightAnswer(session));
    session.NextExercise();
    session.Submit("@");
    // The summary counts the open exercise under Open and not under Exercises, so its price is
    // missing from the points possible. Its wrong answer is already in WrongAnswers.
    const RecordSummary summary = Summarise(session.ReviewRecord());
    EXPECT_EQ(summary.Exercises, 1);
    EXPECT_EQ(summary.Open, 1);
    EXPECT_EQ(summary.WrongAnswers, 1);
    EXPECT_EQ(Utf8(FirstTimeText(summary)), "1 af 1 rigtige første gang");
    EXPECT_EQ(summary.PointsPossible, session.Training().Record().Exercises[0].PointsPossible);
    // Rows count from 0, so row 1 is the second exercise, the open one. Its points are left blank,
    // since they are not decided yet.
    EXPECT_EQ(Utf8(RowText(session.ReviewRecord(), 1).Result), "I gang");
    EXPECT_EQ(RowText(session.ReviewRecord(), 1).Points, "");
}

}  // namespace
}  // namespace zentora
