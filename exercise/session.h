#pragma once
// A pupil's session: the whole cycle of one training after another, as every
// front end shows it. The start settings, the exercises and their answers,
// the clock, the time up, the review, the top ten, the practice rounds and
// the next training all follow the rules written here once. A front end
// sends a command named by what the pupil means, and shows what the session
// says: the phase, what the phase allows and where the keyboard belongs, and
// the texts to show. It decides no rule of its own.
//
//   ChoosingSettings --ChangeSettings/CancelSettings--> (back to where it was)
//   Ready --NextExercise--> ExerciseOpen --Submit (right, or the third miss)--> ExerciseSettled
//   ExerciseOpen --Stop--> Ready;  ExerciseSettled --NextExercise--> ExerciseOpen
//   (time up: the open exercise ends) --> Review --CloseReview--> TopTen --CloseTopTen--> Finished
//   Finished --NextExercise--> ExerciseOpen of the next training
//   Review, TopTen, ChoosingSettings also open on request, over the phase beneath.
// A practice round runs through Ready, ExerciseOpen and ExerciseSettled with
// InPractice() set; the training's clock waits meanwhile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "core/top_ten.h"
#include "exercise/boxes.h"
#include "exercise/training.h"

namespace zentora {

enum class SessionPhase : std::uint8_t {
    ChoosingSettings,  // the start settings are open
    Ready,             // no exercise open: "Nyt stof" poses the next
    ExerciseOpen,      // an exercise waits for its answer
    ExerciseSettled,   // answered right, or its solution is shown
    Review,            // the review of the training is open
    TopTen,            // the top ten is open
    Finished,          // the training has ended; "Nyt stof" begins the next
};

// Where the keyboard belongs: the control a front end gives the focus to
// whenever one of its windows or screens closes.
enum class KeyboardPlace : std::uint8_t {
    Settings,      // the start settings
    Answer,        // the open exercise's answer field
    NextExercise,  // "Nyt stof"
    Review,        // the review
    TopTenName,    // the name field of the top ten
    TopTenList,    // the top ten's list, the name just entered marked
    TopTenClose,   // the top ten's "Luk"
};

// Stable names of the phase and the keyboard's place, for the browser's
// binding and the transcript both front ends are compared against.
const char* PhaseName(SessionPhase phase);
const char* KeyboardPlaceName(KeyboardPlace place);

// What the phase allows.
struct SessionControls {
    bool NextExercise = false;    // "Nyt stof"
    bool Submit = false;          // OK, Enter in the answer
    bool Stop = false;
    bool OpenSettings = false;
    bool OpenReview = false;
    bool OpenTopTen = false;      // "Vis top-ti"
    bool PractiseMissed = false;  // "Øv de stoffer, du missede", in the review
    bool PractiseWeak = false;    // "Øv svage stoffer"
    bool EndPractice = false;     // "Afslut øvelsen"
    bool EnterTopTenName = false;
    // A practice round started now would pause a training whose clock runs:
    // the pupil is asked first (PauseQuestion).
    bool PracticeAsksFirst = false;
    KeyboardPlace Keyboard = KeyboardPlace::NextExercise;
    friend bool operator==(const SessionControls&, const SessionControls&) = default;
};

// The status line (code page 1252): "Tid: 4:59", "Mulig score nu: 49",
// "Totalscore: 120"; in a practice round its progress and "Øvelse uden point";
// "Uden tidsgrænse" where no clock runs. Clock: the time alone, as a clock
// beside its caption shows it ("4:59", "Tiden er gået", the round's progress).
struct StatusTexts {
    std::string Time, PossibleScore, TotalScore, Clock;
};

// What the top ten shows of the training's result.
struct TopTenView {
    std::string ResultLine;   // "Du scorede i alt …", or "Du har intet scoret."
    std::string MessageLine;  // the invitation, the refusal, the place taken; empty when nothing was scored
    bool NameWanted = false;  // the score takes a place: a name may be entered
    int Place = 0;            // the place the score takes, or took when a name was entered
    int EnteredPlace = 0;     // the place of the name entered while the list is open; 0: none
};

// "Hvorfor?" after an answer: the help topic of the rule behind a wrong
// answer that has a diagnosis or a hint, while the exercise can still be
// mended; empty otherwise.
std::string WhyTopicOf(const AnswerOutcome& outcome, ExerciseKind kind, Direction direction);

enum class TopTenNameResult {
    Entered,     // the name is on the list
    Refused,     // nothing but spaces: the list is unchanged
    NotAllowed,  // no place to take, a name already entered, or the list not open
};

class Session {
public:
    using Listener = zentora::Training::Listener;

    // The exercises are drawn from random, as it is seeded; settings: those
    // of the first training (the ones kept from the last run).
    explicit Session(RandomSource random, StartSettingsRecord settings = {}, TrainingClocks clocks = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // ---- What the front ends show.
    SessionPhase Phase() const;
    SessionControls Controls() const;
    bool InPractice() const { return training_.InPractice(); }
    bool TimeIsUp() const { return training_.TimeIsUp(); }
    // The training now: its exercise, its points, its clock and its record.
    const zentora::Training& Training() const { return training_; }
    const StartSettingsRecord& Settings() const { return training_.Settings(); }
    StatusTexts Status() const;
    // A practice round's progress: "3 af 4 tilbage", "alle rigtige"; empty outside one.
    std::string PracticeProgress() const;
    // The heading of the table of the training so far: the training's, the
    // practice round's, or how to go on once the round is over.
    std::string TableHeading() const;
    // The line beneath the answer: how to answer, how to go on, or what was
    // wrong with an answer that was not judged ("Skriv et svar først").
    // On a touch screen it names the button to tap rather than the Enter key.
    enum class Input { Keyboard, Touch };
    std::string Instruction(Input input = Input::Keyboard) const;
    // The line beneath the answer when what was typed or pasted holds a
    // character the program cannot read (from another keyboard): it is not
    // taken. UTF-8, since it shows the character; empty when there is none.
    static std::string ForeignCharacterNotice(std::string_view typedUtf8);
    // The help topic of "Hvorfor?" after a wrong answer to the open exercise;
    // empty when there is nothing to explain.
    std::string WhyTopic() const;
    // F1: the rule behind the last answer, the exercise's rules before one,
    // the program's help before any exercise.
    std::string HelpTopic() const;
    // The review's record: the training now; the one just finished until the
    // next has an answer.
    const TrainingRecord& ReviewRecord() const;
    // The review shown when the time is up: closing it goes on to the top ten.
    bool ReviewAtEnd() const;
    // "Luk", or "Videre til top-ti-listen" at the end of a training.
    std::string ReviewCloseText() const;
    // Why "Øv de stoffer, du missede" can or cannot be used now.
    std::string PractiseMissedText() const;
    // The question before a practice round pauses the training.
    static std::string PauseQuestion();
    TopTenView TopTenShown() const;
    const TopTen& TopTenList() const { return topTen_; }
    // The file commands load and save the list.
    TopTen& TopTenList() { return topTen_; }

    // ---- Commands. A command the phase does not allow changes nothing.
    void OpenSettings();
    // "OK": the chosen settings hold for the exercises to come. A training
    // without points, or one whose length changed, starts again from the full
    // time (an open exercise goes on in it); one whose time is up ends first.
    void ChangeSettings(const StartSettingsRecord& chosen);
    // "Annuller", Escape, the window's close: nothing changes.
    void CancelSettings();

    // "Nyt stof": the next exercise, the first of the next training once one
    // has finished; in a practice round its next, or its end once finished.
    void NextExercise();
    // The same with the exercise given by its rows, composed as a drawn one
    // (screenshots and tests pose the exercise they show).
    void PoseExercise(const ExerciseRows& rows);
    // One typed answer (code page 1252) to the open exercise.
    AnswerOutcome Submit(std::string_view answer);
    void Stop();
    // One second of the clock; the front end calls it every second. Returns
    // what this second is to tell a pupil who cannot see the clock, once
    // each: "1 minut tilbage" as the last minute begins, "Tiden er gået" when
    // the time ends; empty otherwise.
    std::string Tick();

    void OpenReview();
    void CloseReview();
    // A practice round of what the review's training missed, its first
    // exercise posed. pauseAgreed: the pupil said yes to PauseQuestion where
    // PracticeAsksFirst. False when it did not start.
    bool PractiseMissed(bool pauseAgreed);
    // A practice round of up to count weak substances of the boxes (the
    // history's), drawn under the settings; the number it holds, 0 when none
    // was due or it did not start.
    std::size_t PractiseWeak(const std::vector<SubstanceBox>& boxes, std::size_t count, bool pauseAgreed);
    // "Afslut øvelsen": back to the training, or on to its top ten once its time is up.
    void EndPractice();

    // "Vis top-ti": the open exercise stops, a practice round ends; in a
    // training without a time limit the list is only shown, over what runs.
    void OpenTopTen();
    TopTenNameResult EnterTopTenName(std::string_view name);
    // "Luk": once a name was entered or the time is up, the training ends.
    void CloseTopTen();

    // Every event of the training, then PhaseChanged after a command that
    // changed the phase or what it allows.
    [[nodiscard]] Subscription Subscribe(Listener listener) { return listeners_.Subscribe(std::move(listener)); }

private:
    enum class Overlay { None, Settings, Review, TopTen };
    enum class Notice { None, EmptyAnswer, SameAnswer };

    // Runs a command and tells the listeners when the phase or what it allows changed.
    template <class Command>
    auto Run(Command command);
    SessionPhase BasePhase() const;
    // After a window closed or a round ended: the end of a training whose time is up comes next.
    void GoOn();
    void OnTimeUp();
    void FinishTraining();
    bool StartRound(std::vector<ExerciseRows> rows, bool weak, bool pauseAgreed);

    RandomSource random_;
    zentora::Training training_;
    TopTen topTen_;
    Overlay overlay_ = Overlay::None;
    Notice notice_ = Notice::None;
    bool endReviewShown_ = false;
    bool finished_ = false;
    std::optional<TrainingRecord> finishedRecord_;
    int enteredPlace_ = 0;
    bool nameRefused_ = false;
    Subscribers<TrainingEvent, const TrainingRecord&> listeners_;
    Subscription trainingEvents_;
};

}  // namespace zentora
