#include "exercise/session.h"

#include <type_traits>
#include <utility>

#include "core/cp1252.h"
#include "core/score_file.h"
#include "evaluation/help_topics.h"
#include "exercise/practice_round.h"
#include "exercise/record_text.h"

namespace zentora {

namespace {

bool HasAnswer(const TrainingRecord& record)
{
    for (const RecordedExercise& e : record.Exercises)
        if (!e.Answers.empty()) return true;
    return false;
}

}  // namespace

Session::Session(RandomSource random, StartSettingsRecord settings, TrainingClocks clocks)
    : random_(random), training_(random_, settings, std::move(clocks))
{
    trainingEvents_ = training_.Subscribe(
        [this](TrainingEvent event, const TrainingRecord& record) { listeners_.Notify(event, record); });
}

template <class Command>
auto Session::Run(Command command)
{
    const SessionPhase phase = Phase();
    const SessionControls controls = Controls();
    auto tell = [&] {
        if (Phase() != phase || !(Controls() == controls))
            listeners_.Notify(TrainingEvent::PhaseChanged, training_.CurrentRecord());
    };
    if constexpr (std::is_void_v<decltype(command())>) {
        command();
        tell();
    } else {
        auto result = command();
        tell();
        return result;
    }
}

SessionPhase Session::BasePhase() const
{
    if (finished_ && !training_.InPractice()) return SessionPhase::Finished;
    switch (training_.State()) {
    case ExerciseState::Open: return SessionPhase::ExerciseOpen;
    case ExerciseState::Settled: return SessionPhase::ExerciseSettled;
    case ExerciseState::None:
    case ExerciseState::Stopped: break;
    }
    return SessionPhase::Ready;
}

SessionPhase Session::Phase() const
{
    switch (overlay_) {
    case Overlay::Settings: return SessionPhase::ChoosingSettings;
    case Overlay::Review: return SessionPhase::Review;
    case Overlay::TopTen: return SessionPhase::TopTen;
    case Overlay::None: break;
    }
    return BasePhase();
}

SessionControls Session::Controls() const
{
    SessionControls c;
    // A practice round pauses a training only where its clock runs.
    c.PracticeAsksFirst = training_.ClockRunning();
    switch (Phase()) {
    case SessionPhase::ChoosingSettings: c.Keyboard = KeyboardPlace::Settings; return c;
    case SessionPhase::Review:
        c.Keyboard = KeyboardPlace::Review;
        c.PractiseMissed = !training_.InPractice() && !MissedExercises(ReviewRecord()).empty();
        return c;
    case SessionPhase::TopTen: {
        const TopTenView shown = TopTenShown();
        c.EnterTopTenName = shown.NameWanted;
        c.Keyboard = shown.EnteredPlace != 0 ? KeyboardPlace::TopTenList
                     : shown.NameWanted      ? KeyboardPlace::TopTenName
                                             : KeyboardPlace::TopTenClose;
        return c;
    }
    case SessionPhase::Ready:
    case SessionPhase::ExerciseOpen:
    case SessionPhase::ExerciseSettled:
    case SessionPhase::Finished: break;
    }
    const bool open = training_.IsOpen();
    c.NextExercise = true;
    c.Submit = open;
    c.Stop = open;
    c.OpenSettings = true;
    c.OpenReview = true;
    c.OpenTopTen = true;
    c.PractiseWeak = true;
    c.EndPractice = training_.InPractice();
    c.Keyboard = open ? KeyboardPlace::Answer : KeyboardPlace::NextExercise;
    return c;
}

StatusTexts Session::Status() const
{
    StatusTexts t;
    if (training_.InPractice()) {
        t.Clock = PracticeProgress();
        t.Time = Danish("Øvelse: ") + t.Clock;
        t.PossibleScore = Danish("Øvelse uden point");
    } else {
        if (!training_.Timed()) {
            t.Time = t.Clock = Danish("Uden tidsgrænse");
        } else if (training_.TimeIsUp()) {
            t.Time = t.Clock = Danish("Tiden er gået");
        } else {
            t.Clock = ClockText(training_.SecondsLeft());
            t.Time = "Tid: " + t.Clock;
        }
        t.PossibleScore = "Mulig score nu: " + std::to_string(training_.PossibleScore());
    }
    t.TotalScore = "Totalscore: " + std::to_string(training_.TotalScore());
    return t;
}

std::string Session::PracticeProgress() const
{
    const PracticeRound* round = training_.Practice();
    if (!round) return {};
    if (round->Finished()) return "alle rigtige";
    return std::to_string(round->Left()) + " af " + std::to_string(round->Total()) + " tilbage";
}

std::string Session::TableHeading() const
{
    if (const PracticeRound* round = training_.Practice(); round && round->Finished())
        return Danish("Øvelsen er slut: du har svaret rigtigt første gang på alle stofferne. "
                      "Tryk på »Nyt stof« for at gå videre.");
    return RecordHeading(training_.CurrentRecord());
}

std::string Session::Instruction(Input input) const
{
    switch (notice_) {
    case Notice::EmptyAnswer: return Danish("Skriv et svar først");
    case Notice::SameAnswer: return Danish("Svaret er ikke ændret: det tæller ikke som et nyt forsøg");
    case Notice::None: break;
    }
    if (input == Input::Touch)
        return training_.IsOpen() ? Danish("Tryk på »Test svaret«, når du har skrevet svaret")
                                  : Danish("Tryk på »Nyt stof« for at få en ny opgave");
    return training_.IsOpen() ? "Tryk <RETUR> for at teste svaret" : Danish("Tryk <RETUR> for at få en ny opgave");
}

std::string Session::ForeignCharacterNotice(std::string_view typedUtf8)
{
    const ForeignCharacter foreign = FirstForeignCharacter(typedUtf8);
    if (foreign.Character.empty()) return {};
    return Cp1252ToUtf8(Danish("Programmet kender ikke tegnet »")) + foreign.Character +
           Cp1252ToUtf8(Danish("«. Skriv svaret med almindelige bogstaver og tal."));
}

const char* PhaseName(SessionPhase phase)
{
    switch (phase) {
    case SessionPhase::ChoosingSettings: return "choosingSettings";
    case SessionPhase::Ready: return "ready";
    case SessionPhase::ExerciseOpen: return "exerciseOpen";
    case SessionPhase::ExerciseSettled: return "exerciseSettled";
    case SessionPhase::Review: return "review";
    case SessionPhase::TopTen: return "topTen";
    case SessionPhase::Finished: return "finished";
    }
    return "";
}

const char* KeyboardPlaceName(KeyboardPlace place)
{
    switch (place) {
    case KeyboardPlace::Settings: return "settings";
    case KeyboardPlace::Answer: return "answer";
    case KeyboardPlace::NextExercise: return "nextExercise";
    case KeyboardPlace::Review: return "review";
    case KeyboardPlace::TopTenName: return "topTenName";
    case KeyboardPlace::TopTenList: return "topTenList";
    case KeyboardPlace::TopTenClose: return "topTenClose";
    }
    return "";
}

std::string WhyTopicOf(const AnswerOutcome& outcome, ExerciseKind kind, Direction direction)
{
    const Verdict& v = outcome.Verdict;
    if (outcome.Attempt == 0 || outcome.Settled || v.Accepted || (!v.Diagnosis && !v.Hint)) return {};
    return std::string(HelpTopicOf(v, kind, direction));
}

std::string Session::WhyTopic() const
{
    if (!training_.IsOpen()) return {};
    return WhyTopicOf(training_.LastOutcome(), training_.Kind(), training_.Direction());
}

std::string Session::HelpTopic() const
{
    if (training_.Kind() == ExerciseKind::None) return "programmet";
    const AnswerOutcome& last = training_.LastOutcome();
    return std::string(last.Attempt > 0 ? HelpTopicOf(last.Verdict, training_.Kind(), training_.Direction())
                                        : HelpTopicOf(training_.Kind(), training_.Direction()));
}

const TrainingRecord& Session::ReviewRecord() const
{
    if (finishedRecord_ && !HasAnswer(training_.Record())) return *finishedRecord_;
    return training_.Record();
}

bool Session::ReviewAtEnd() const
{
    return overlay_ == Overlay::Review && training_.TimeIsUp() && !training_.InPractice();
}

std::string Session::ReviewCloseText() const { return ReviewAtEnd() ? "Videre til top-ti-listen" : "Luk"; }

std::string Session::PractiseMissedText() const
{
    if (training_.InPractice()) return Danish("En øvelse er i gang");
    if (MissedExercises(ReviewRecord()).empty()) return "Du har ikke misset nogen stoffer";
    return Danish("Øv dem, til du svarer rigtigt første gang");
}

std::string Session::PauseQuestion()
{
    return Danish("Træningen er ikke slut. Vil du holde pause i den og øve stofferne nu? "
                  "Uret venter, til du afslutter øvelsen.");
}

TopTenView Session::TopTenShown() const
{
    TopTenView shown;
    const int total = training_.TotalScore();
    const int possible = training_.TotalPossible();
    if (possible <= 0) {
        shown.ResultLine = "Du har intet scoret.";
        return shown;
    }
    shown.ResultLine = "Du scorede i alt " + std::to_string(total) + " point ud af " + std::to_string(possible) +
                       " mulige. Det svarer til " + PercentageText(total, possible) + " %.";
    if (!training_.Timed()) {
        // Points won without a time limit do not compare with those against the clock.
        shown.MessageLine = Danish("En træning uden tidsgrænse kommer ikke på top-ti-listen.");
        return shown;
    }
    shown.EnteredPlace = enteredPlace_;
    if (enteredPlace_ != 0) {
        shown.Place = enteredPlace_;
        shown.MessageLine = Danish("Du står nu som nr. ") + std::to_string(enteredPlace_) + Danish(" på top-ti-listen.");
        return shown;
    }
    shown.Place = topTen_.PlaceFor(total);
    shown.NameWanted = shown.Place != 0;
    shown.MessageLine = !shown.NameWanted ? Danish("Du er ikke på top-ti-listen")
                        : nameRefused_    ? Danish("Tryk på »Luk«, hvis du ikke vil på top-ti-listen")
                                          : Danish("Hvis du vil ind på top-ti-listen, så skriv dit navn her:");
    return shown;
}

void Session::OpenSettings()
{
    Run([&] {
        if (!Controls().OpenSettings) return;
        notice_ = Notice::None;
        overlay_ = Overlay::Settings;
    });
}

void Session::ChangeSettings(const StartSettingsRecord& chosen)
{
    Run([&] {
        if (overlay_ != Overlay::Settings) return;
        overlay_ = Overlay::None;
        const StartSettingsRecord current = training_.Settings();
        if (!(chosen == current)) {
            training_.UseSettings(chosen);
            // A training whose time is up ends with its own review and top
            // ten; the new settings are the next one's.
            const bool restart = !training_.TimeIsUp() &&
                                 (chosen.TimeSetting != current.TimeSetting || training_.TotalScore() == 0);
            if (restart) training_.Restart();
        }
        GoOn();
    });
}

void Session::CancelSettings()
{
    Run([&] {
        if (overlay_ != Overlay::Settings) return;
        overlay_ = Overlay::None;
        GoOn();
    });
}

void Session::NextExercise()
{
    Run([&] {
        if (!Controls().NextExercise) return;
        notice_ = Notice::None;
        if (!training_.InPractice()) finished_ = false;
        training_.NewExercise();
        GoOn();
    });
}

void Session::PoseExercise(const ExerciseRows& rows)
{
    Run([&] {
        if (!Controls().NextExercise || training_.InPractice() || training_.TimeIsUp()) return;
        notice_ = Notice::None;
        finished_ = false;
        training_.PoseExercise(rows);
    });
}

AnswerOutcome Session::Submit(std::string_view answer)
{
    return Run([&] {
        if (!Controls().Submit) return AnswerOutcome{};
        const AnswerOutcome outcome = training_.SubmitAnswer(answer);
        notice_ = outcome.Empty ? Notice::EmptyAnswer : outcome.Repeated ? Notice::SameAnswer : Notice::None;
        return outcome;
    });
}

void Session::Stop()
{
    Run([&] {
        if (!Controls().Stop) return;
        notice_ = Notice::None;
        training_.Stop();
    });
}

std::string Session::Tick()
{
    return Run([&]() -> std::string {
        const bool counted = training_.ClockRunning();
        if (training_.Tick()) {
            OnTimeUp();
            return Status().Time;
        }
        return counted && training_.SecondsLeft() == 60 ? "1 minut tilbage" : "";
    });
}

void Session::OnTimeUp()
{
    notice_ = Notice::None;
    // The review comes at once; start settings being chosen close first, and
    // a top ten already open is the training's last step.
    if (overlay_ == Overlay::None) overlay_ = Overlay::Review;
}

void Session::GoOn()
{
    if (overlay_ != Overlay::None || training_.InPractice() || !training_.TimeIsUp()) return;
    overlay_ = endReviewShown_ ? Overlay::TopTen : Overlay::Review;
    enteredPlace_ = 0;
    nameRefused_ = false;
}

void Session::FinishTraining()
{
    finishedRecord_ = training_.Record();
    training_.Restart();
    finished_ = true;
    endReviewShown_ = false;
}

void Session::OpenReview()
{
    Run([&] {
        if (!Controls().OpenReview) return;
        notice_ = Notice::None;
        overlay_ = Overlay::Review;
    });
}

void Session::CloseReview()
{
    Run([&] {
        if (overlay_ != Overlay::Review) return;
        if (ReviewAtEnd()) endReviewShown_ = true;
        overlay_ = Overlay::None;
        GoOn();
    });
}

bool Session::StartRound(std::vector<ExerciseRows> rows, bool weak, bool pauseAgreed)
{
    if (rows.empty() || (Controls().PracticeAsksFirst && !pauseAgreed)) return false;
    // A round from the review at the end is the review's way on: the top ten follows the round.
    if (ReviewAtEnd()) endReviewShown_ = true;
    overlay_ = Overlay::None;
    notice_ = Notice::None;
    training_.StartPractice(std::move(rows), weak);
    training_.NewExercise();
    return true;
}

bool Session::PractiseMissed(bool pauseAgreed)
{
    return Run([&] {
        if (!Controls().PractiseMissed) return false;
        return StartRound(MissedExercises(ReviewRecord()), false, pauseAgreed);
    });
}

std::size_t Session::PractiseWeak(const std::vector<SubstanceBox>& boxes, std::size_t count, bool pauseAgreed)
{
    return Run([&]() -> std::size_t {
        if (!Controls().PractiseWeak) return 0;
        std::vector<ExerciseRows> rows = SelectWeakSubstances(boxes, training_.Settings(), random_, count);
        const std::size_t chosen = rows.size();
        return StartRound(std::move(rows), true, pauseAgreed) ? chosen : 0;
    });
}

void Session::EndPractice()
{
    Run([&] {
        if (!Controls().EndPractice) return;
        notice_ = Notice::None;
        training_.EndPractice();
        GoOn();
    });
}

void Session::OpenTopTen()
{
    Run([&] {
        if (!Controls().OpenTopTen) return;
        notice_ = Notice::None;
        // A name ends the training, so the exercise stops and a practice
        // round, not the training's, ends first; without a time limit no
        // name is taken, and the list is only looked at, as the review is.
        if (training_.Timed()) {
            training_.SetAside();
            training_.EndPractice();
        }
        overlay_ = Overlay::TopTen;
        enteredPlace_ = 0;
        nameRefused_ = false;
    });
}

TopTenNameResult Session::EnterTopTenName(std::string_view name)
{
    return Run([&] {
        if (!Controls().EnterTopTenName) return TopTenNameResult::NotAllowed;
        const auto player = PlayerName(name);
        if (player.empty()) {
            nameRefused_ = true;
            return TopTenNameResult::Refused;
        }
        const int place = topTen_.PlaceFor(training_.TotalScore());
        topTen_.Enter(place, player.view(), training_.TotalScore());
        enteredPlace_ = place;
        return TopTenNameResult::Entered;
    });
}

void Session::CloseTopTen()
{
    Run([&] {
        if (overlay_ != Overlay::TopTen) return;
        overlay_ = Overlay::None;
        if (enteredPlace_ != 0 || training_.TimeIsUp()) FinishTraining();
        enteredPlace_ = 0;
        nameRefused_ = false;
        GoOn();
    });
}

}  // namespace zentora
