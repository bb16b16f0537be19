// Random, seeded event sequences through the real windows as the program
// wires them (toolbar, menu, dialogs), with the shared
// state and the windows checked against a small model after every event:
// "Nyt stof", right and wrong answers by Enter and by OK, editor keys, Stop,
// "Vis top-ti", clock ticks up to the end of the time, the start settings,
// closing the top-ten dialog with and without a name, saving and loading the
// list.
//
// A failing sequence is cut down to the events that still make it fail and
// printed with its seed, e.g. "seed 17: N W2 E N V L3". To replay it:
//   ZENTORA_MODEL_REPLAY='17: N W2 E N V L3' ui_tests --gtest_filter='*ModelTrainingCycle*'
// ZENTORA_MODEL_SEQUENCES sets how many sequences each shard runs.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/score_file.h"
#include "fake_prompts.h"
#include "find_child.h"
#include "program_fixture.h"
#include "tests/ui/find_child.h"
#include "ui/training/score_file_commands.h"
#include "ui/training/top_ten_dialog.h"
#include "ui/training/start_settings_dialog.h"

namespace zentora {
using testing::Child;
namespace {

// One user action: a letter and a number that picks its variant.
struct Event {
    char code;
    int arg = 0;
};

std::string Describe(const std::vector<Event>& events)
{
    std::string out;
    for (const Event& e : events) {
        if (!out.empty()) out += ' ';
        out += e.code;
        if (e.arg != 0) out += std::to_string(e.arg);
    }
    return out;
}

std::vector<Event> Parse(const std::string& text)
{
    std::vector<Event> events;
    std::istringstream in(text);
    std::string word;
    while (in >> word) events.push_back({word[0], word.size() > 1 ? std::stoi(word.substr(1)) : 0});
    return events;
}

// The codes and how often each comes up.
const struct {
    char code;
    int weight;
    int variants;
} EventKinds[] = {
    {'N', 6, 1},   // "Nyt stof"
    {'R', 4, 2},   // the right answer, by Enter (0) or by OK (1)
    {'W', 6, 12},  // a wrong (or nearly right) answer, by Enter or by OK
    {'k', 3, 40},  // editor keys without Enter
    {'S', 2, 2},   // Stop, by the button (0) or by Escape (1)
    {'V', 2, 1},   // "Vis top-ti"
    {'t', 3, 30},  // clock ticks
    {'E', 1, 1},   // the clock runs out
    {'C', 2, 256}, // start settings: the four choices and OK or cancel
    {'L', 3, 8},   // top-ten dialog closed: with a name, without, an empty name
    {'G', 1, 1},   // "Gem top-ti-fil"
    {'A', 1, 2},   // "Åbn top-ti-fil": the saved list, or a list out of order
};

std::vector<Event> RandomSequence(std::uint32_t seed, int length)
{
    std::mt19937 random(seed);
    int total = 0;
    for (const auto& k : EventKinds) total += k.weight;
    std::vector<Event> events;
    for (int i = 0; i < length; ++i) {
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
        for (const auto& k : EventKinds) {
            if (pick < k.weight) {
                events.push_back({k.code, std::uniform_int_distribution<int>(0, k.variants - 1)(random)});
                break;
            }
            pick -= k.weight;
        }
    }
    return events;
}

enum class Cycle { Idle, Open, Settled, Stopped };

class ModelRun {
public:
    ModelRun(std::uint32_t seed, const QString& dir) : dir_(dir)
    {
        InitialiseSharedState(s, seed, dir.toStdString());
        w = createProgramWindows(s, {.showAboutBox = false}, &prompts);
        w.mainWindow->show();
        QApplication::processEvents();
        // Ticks are events of the sequence.
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->stop();
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->start(3600 * 1000);
        score = w.topTen;
        valg = w.startSettings;
        files = w.fileCommands.get();
        prompts.yesNo.otherwise = true;  // loading over unsaved names goes ahead
        listDescending_ = true;
        // Nothing here looks at pixels: painting the windows after every event
        // would take most of the run's time.
        for (QWidget* window : {static_cast<QWidget*>(w.mainWindow.get()), static_cast<QWidget*>(w.nameDialog),
                                static_cast<QWidget*>(w.formulaDialog), static_cast<QWidget*>(score),
                                static_cast<QWidget*>(valg)})
            window->setUpdatesEnabled(false);
        listDescending_ = true;
    }

    ~ModelRun()
    {
        score->hide();
        w.formulaDialog->stopBlink();
    }

    // Runs the event; returns what is wrong afterwards, empty when all holds.
    std::string Step(const Event& e)
    {
        before_ = s;
        listBefore_ = s.TopTenList;
        answered_ = false;
        listMayChange_ = false;
        switch (e.code) {
        case 'N': NewExercise(); break;
        case 'R': Answer(RightAnswer(), e.arg == 1, true); break;
        case 'W': Answer(WrongAnswer(e.arg), e.arg % 2 == 1, false); break;
        case 'k': EditorKeys(e.arg); break;
        case 'S': Stop(e.arg == 1); break;
        case 'V': showTopTen(); break;
        case 't': Tick(e.arg + 1); break;
        case 'E': Tick(s.SecondsLeft > 0 ? s.SecondsLeft : 1); break;
        case 'C': Settings(e.arg); break;
        case 'L': CloseTopTen(e.arg); break;
        case 'G': Save(); break;
        case 'A': Load(e.arg); break;
        default: return std::string("unknown event ") + e.code;
        }
        QApplication::processEvents();
        return Check();
    }

    int eventsApplied = 0;  // events that reached a window (a run of ticks counts once)
    int ticks = 0;
    // How often the interesting states came up, to show that the run reaches them.
    struct Reached {
        int accepted = 0, thirdWrong = 0, topTenAfterTime = 0, inserted = 0, loaded = 0, unchanged = 0;
    } reached;

private:
    ExerciseDialog* DialogOf(int direction) const
    {
        return direction == 1 ? static_cast<ExerciseDialog*>(w.nameDialog) : w.formulaDialog;
    }
    // A command of the main window's menu, as the menu runs it.
    void MenuItem(const char* name)
    {
        QAction* item = w.mainWindow->findChild<QAction*>(QString::fromLatin1(name));
        if (!item || !item->isEnabled()) {
            missingItem_ = name;
            return;
        }
        item->trigger();
    }

    bool AnswerPossible() const { return cycle_ == Cycle::Open && DialogOf(static_cast<int>(s.Exercise.CurrentDirection))->isEnabled(); }

    std::string RightAnswer() const
    {
        const ExerciseRecord& e = s.Exercise;
        if (e.CurrentDirection == Direction::FormulaAsked) return e.ExerciseFormula.str();
        return TaughtName(e).str();
    }

    std::string WrongAnswer(int variant) const
    {
        std::string right = RightAnswer();
        switch (variant / 2) {
        case 0: return "";
        case 1: return right.substr(0, right.size() / 2);
        case 2: return right + "x";
        case 3: return right.empty() ? "  " : "  " + right.substr(1);
        case 4: return std::string(80, 'O');
        default: {
            std::string changed = right;
            if (!changed.empty()) changed[changed.size() / 2] = changed[changed.size() / 2] == 'z' ? 'y' : 'z';
            return changed;
        }
        }
    }

    void NewExercise()
    {
        ++eventsApplied;
        const bool running = Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->isActive();
        QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "newExerciseButton"), Qt::LeftButton);
        if (running) {
            cycle_ = Cycle::Open;
            attempts_ = 0;
            lastJudged_.reset();
            worth_ = s.TotalPossible - before_.TotalPossible;
            earned_ = 0;
            expectNewExercise_ = true;
        } else {
            cycle_ = Cycle::Stopped;
            expectTopTenShown_ = true;
            ++reached.topTenAfterTime;
        }
    }

    void Type(const std::string& answer)
    {
        if (s.Exercise.CurrentDirection == Direction::NameAsked) {
            Child<QLineEdit>(*w.nameDialog, "answerEdit")->setText(fromCp1252(answer));
        } else {
            QTest::keyClick(w.formulaDialog, Qt::Key_End);
            while (!w.formulaDialog->typedFormula().empty()) QTest::keyClick(w.formulaDialog, Qt::Key_Backspace);
            for (char ch : answer) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, fromCp1252(std::string_view(&ch, 1)));
                QApplication::sendEvent(w.formulaDialog, &press);
            }
        }
    }

    void Answer(const std::string& answer, bool byOkButton, bool right)
    {
        if (!AnswerPossible()) return;
        ++eventsApplied;
        Type(answer);
        // What the dialog sends: the field's text as it took the keys.
        const std::string sent = s.Exercise.CurrentDirection == Direction::NameAsked
                                     ? toCp1252(Child<QLineEdit>(*w.nameDialog, "answerEdit")->text()).substr(0, 75)
                                     : std::string(w.formulaDialog->typedFormula().view());
        if (byOkButton)
            QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "okButton"), Qt::LeftButton);
        else if (s.Exercise.CurrentDirection == Direction::NameAsked)
            QTest::keyClick(Child<QLineEdit>(*w.nameDialog, "answerEdit"), Qt::Key_Return);
        else
            QTest::keyClick(w.formulaDialog, Qt::Key_Return);
        answered_ = true;
        // The answer last judged, sent again, counts nothing and shows the same.
        if (lastJudged_ == sent) {
            ++reached.unchanged;
            return;
        }
        lastJudged_ = sent;
        expectAccepted_ = right;
        ++attempts_;
        earned_ += s.TotalScore - before_.TotalScore;
        if (w.training->IsSettled()) {
            cycle_ = Cycle::Settled;
            ++(s.TotalScore > before_.TotalScore || s.PossibleScore > 0 ? reached.accepted : reached.thirdWrong);
        }
    }

    void EditorKeys(int variant)
    {
        if (!AnswerPossible()) return;
        ++eventsApplied;
        static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert};
        QWidget* target = s.Exercise.CurrentDirection == Direction::NameAsked ? static_cast<QWidget*>(Child<QLineEdit>(*w.nameDialog, "answerEdit"))
                                                            : w.formulaDialog;
        std::mt19937 random(static_cast<unsigned>(variant));
        for (int i = 0; i < 6; ++i) {
            const int k = std::uniform_int_distribution<int>(0, 9)(random);
            if (k < 7) {
                QTest::keyClick(target, keys[k]);
            } else {
                const char ch = static_cast<char>(std::uniform_int_distribution<int>(32, 255)(random));
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, fromCp1252(std::string_view(&ch, 1)));
                QApplication::sendEvent(target, &press);
            }
        }
    }

    void Stop(bool byEscape)
    {
        ++eventsApplied;
        const bool enabled = Child<QPushButton>(*w.mainWindow, "stopButton")->isEnabled();
        if (byEscape)
            QTest::keyClick(w.mainWindow.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "stopButton"), Qt::LeftButton);
        if (enabled) cycle_ = Cycle::Stopped;
    }

    void showTopTen()
    {
        ++eventsApplied;
        QTest::mouseClick(Child<QPushButton>(*w.mainWindow, "topTenButton"), Qt::LeftButton);
        cycle_ = Cycle::Stopped;
        expectTopTenShown_ = true;
    }

    void Tick(int count)
    {
        if (Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->isActive()) ++eventsApplied;
        for (int i = 0; i < count && Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->isActive(); ++i) {
            ++ticks;
            w.mainWindow->tick();
            seconds_ -= 1;
            if (seconds_ <= 0) clockRunning_ = false;
        }
    }

    void Settings(int arg)
    {
        ++eventsApplied;
        const int level = arg % 3, task = arg / 3 % 3, kind = arg / 9 % 3, time = arg / 27 % 3;
        const bool ok = arg % 5 != 0;
        QTimer::singleShot(0, valg, [this, level, task, kind, time, ok] {
            for (int number : {1 + level, 4 + task, 7 + kind, 10 + time})
                testing::Child<QRadioButton>(valg, QStringLiteral("choiceButton%1").arg(number))->setChecked(true);
            QTest::mouseClick(testing::Child<QPushButton>(valg, ok ? "okButton" : "cancelButton"), Qt::LeftButton);
        });
        MenuItem("startSettings");
        const int newTime = ok ? time + 1 : before_.StartSettings.TimeSetting;
        if (before_.TotalScore == 0 || newTime != before_.StartSettings.TimeSetting) {
            seconds_ = newTime * 300;
            clockRunning_ = true;
        }
    }

    void CloseTopTen(int arg)
    {
        if (!score->isVisible()) return;
        ++eventsApplied;
        const bool qualifies = testing::Child<QLineEdit>(score, "nameEdit")->isVisible();
        static const char* names[] = {"Ida", "S\xF8ren \xC5g\xE5rd", "  Bo  ", "Ane-Marie Kristensen Lund",
                                      "", "   "};
        const int variant = arg % 4;
        if (variant == 0 || !qualifies) {
            QTest::mouseClick(testing::Child<QPushButton>(score, "closeButton"), Qt::LeftButton);
            if (!clockRunning_) ResetTraining();
            return;
        }
        const std::string name = names[arg % 6];
        testing::Child<QLineEdit>(score, "nameEdit")->setText(fromCp1252(name));
        QTest::mouseClick(testing::Child<QPushButton>(score, "okButton"), Qt::LeftButton);
        if (PlayerName(name).empty()) {
            closedWithoutEffect_ = true;  // asks for a name or "Luk"; stays open
            return;
        }
        listMayChange_ = true;
        insertedName_ = PlayerName(name).str();
        ++reached.inserted;
        // The list stays shown with the name marked; OK again or "Luk" closes it.
        QTest::mouseClick(testing::Child<QPushButton>(score, arg % 2 ? "okButton" : "closeButton"), Qt::LeftButton);
        ResetTraining();
    }

    void ResetTraining()
    {
        seconds_ = s.StartSettings.TimeSetting * 300;
        clockRunning_ = true;
        worth_ = 0;
        earned_ = 0;
    }

    void Save()
    {
        ++eventsApplied;
        chosenFile_ = dir_ + "/liste.ztr";
        MenuItem("saveTopTenFile");
        saved_ = s.TopTenList;
        savedDescending_ = listDescending_;
    }

    void Load(int variant)
    {
        ++eventsApplied;
        listMayChange_ = true;
        if (variant == 1) {
            // A file of another program version: places out of order.
            TopTenTable odd{};
            for (int i = 1; i <= 11; ++i) {
                odd[i].Name = std::string("P") + std::to_string(i);
                odd[i].Score = (i * 37) % 11 - 3;
            }
            QFile f(dir_ + "/uorden.ztr");
            f.open(QIODevice::WriteOnly);
            const std::string bytes = EncodeTopTenList(odd);
            f.write(bytes.data(), static_cast<qint64>(bytes.size()));
            f.close();
            chosenFile_ = dir_ + "/uorden.ztr";
            MenuItem("openTopTenFile");
            expectedList_ = odd;
            listDescending_ = false;
            return;
        }
        chosenFile_ = dir_ + "/liste.ztr";
        MenuItem("openTopTenFile");
        ++reached.loaded;
        if (saved_) {
            expectedList_ = *saved_;
            listDescending_ = savedDescending_;
        } else {
            expectedList_ = listBefore_;  // nothing saved yet: "no such file"
            expectNoSuchFile_ = true;
        }
    }

    static bool Descending(const TopTenTable& list)
    {
        for (int i = 1; i < 10; ++i)
            if (list[i].Score < list[i + 1].Score) return false;
        return true;
    }
    static bool SameList(const TopTenTable& a, const TopTenTable& b)
    {
        for (int i = 1; i <= 11; ++i)
            if (a[i].Name != b[i].Name || a[i].Score != b[i].Score) return false;
        return true;
    }

    std::string Check()
    {
        std::ostringstream problems;
        auto fail = [&](const std::string& what) { problems << what << "; "; };

        if (!missingItem_.empty()) fail("menu item " + missingItem_ + " missing or disabled");

        // The shared state's invariants.
        if (w.training->IsOpen() && w.training->IsSettled()) fail("ExerciseOpen and ExerciseSettled both true");
        if (w.training->Attempt() > 3) fail("AttemptCount " + std::to_string(w.training->Attempt()));
        if (cycle_ == Cycle::Open || cycle_ == Cycle::Settled)
            if (w.training->Attempt() != attempts_)
                fail("AttemptCount " + std::to_string(w.training->Attempt()) + ", answers " + std::to_string(attempts_));
        if (earned_ > worth_)
            fail("exercise earned " + std::to_string(earned_) + " of a worth of " + std::to_string(worth_));
        if (s.PossibleScore > before_.PossibleScore && !expectNewExercise_)
            fail("PossibleScore rose from " + std::to_string(before_.PossibleScore) + " to " + std::to_string(s.PossibleScore));
        if (expectNewExercise_ && s.PossibleScore != worth_) fail("PossibleScore differs from what TotalPossible gained");
        if (answered_) {
            const bool accepted = w.training->IsSettled() && s.TotalScore - before_.TotalScore == before_.PossibleScore;
            if (expectAccepted_ && !accepted) fail("the right answer was not accepted");
            if (!accepted && s.TotalScore != before_.TotalScore) fail("a rejected answer changed TotalScore");
            if (!w.training->IsSettled() && attempts_ >= 3) fail("the third answer left the exercise open");
            if (!accepted && attempts_ >= 3 && s.PossibleScore != 0) fail("PossibleScore not 0 after the third answer");
        } else if (s.TotalScore > before_.TotalScore) {
            fail("TotalScore grew without an answer");
        }

        // The list: changed only by an insertion or a load, descending as long
        // as it changes only by insertion.
        if (!listMayChange_ && !SameList(s.TopTenList, listBefore_)) fail("TopTenList changed");
        if (listMayChange_ && !insertedName_.empty()) {
            int place = 0;
            for (int i = 1; i <= 10 && place == 0; ++i)
                if (s.TopTenList[i].Name == insertedName_ && s.TopTenList[i].Score == before_.TotalScore
                    && !(listBefore_[i].Name == insertedName_ && listBefore_[i].Score == before_.TotalScore))
                    place = i;
            if (place == 0) fail("the name did not go into the list");
            for (int i = 1; place != 0 && i <= 11; ++i) {
                if (i == place) continue;
                const TopTenEntry& expected = i < place ? listBefore_[i] : listBefore_[i - 1];
                if (s.TopTenList[i].Name != expected.Name || s.TopTenList[i].Score != expected.Score)
                    fail("place " + std::to_string(i) + " changed by the insertion");
            }
        }
        if (expectedList_ && !SameList(s.TopTenList, *expectedList_)) fail("the loaded list differs from the file");
        if (listDescending_ && !Descending(s.TopTenList)) fail("places 1..10 out of order");
        const QStringList messages = Messages();
        if (expectNoSuchFile_ && messages.size() != 1) fail("no message for a missing file");
        if (!expectNoSuchFile_ && !messages.isEmpty()) fail("message: " + messages.join('|').toStdString());

        // The clock.
        if (s.SecondsLeft != seconds_)
            fail("SecondsLeft " + std::to_string(s.SecondsLeft) + ", expected " + std::to_string(seconds_));
        if (Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->isActive() != clockRunning_) fail("the clock runs when it should not, or stopped");
        if (expectTopTenShown_ && !score->isVisible() && !closedWithoutEffect_) fail("the top-ten dialog is not shown");

        // The cycle's state table: flags, buttons and dialogs.
        const bool buttons = cycle_ == Cycle::Open;
        if (Child<QPushButton>(*w.mainWindow, "okButton")->isEnabled() != buttons || Child<QPushButton>(*w.mainWindow, "stopButton")->isEnabled() != buttons)
            fail("OK/Stop enabled " + std::to_string(Child<QPushButton>(*w.mainWindow, "okButton")->isEnabled()) + "/"
                 + std::to_string(Child<QPushButton>(*w.mainWindow, "stopButton")->isEnabled()) + " in state " + std::to_string(static_cast<int>(cycle_)));
        if (w.training->IsOpen() != (cycle_ == Cycle::Open)) fail("ExerciseOpen does not match the state");
        const int direction = static_cast<int>(s.Exercise.CurrentDirection);
        switch (cycle_) {
        case Cycle::Idle:
        case Cycle::Stopped:
            if (w.nameDialog->isVisible() || w.formulaDialog->isVisible()) fail("an exercise dialog is shown");
            if (cycle_ == Cycle::Idle && !w.training->IsSettled()) fail("idle but not settled");
            break;
        case Cycle::Open:
        case Cycle::Settled:
            if (!DialogOf(direction)->isVisible() || DialogOf(3 - direction)->isVisible())
                fail("not exactly the dialog of the direction is shown");
            if (DialogOf(direction)->isEnabled() != (cycle_ == Cycle::Open))
                fail("the dialog's enabled state does not match the state");
            if (w.training->IsSettled() != (cycle_ == Cycle::Settled)) fail("ExerciseSettled does not match the state");
            break;
        }

        // The formula editor's buffer.
        const auto& formula = w.formulaDialog->typedFormula();
        if (formula.size() > 75) fail("formula buffer over 75");
        const int caret = Child<FormulaEditor>(*w.formulaDialog, "formulaEditor")->caret();
        if (caret < 0 || caret > static_cast<int>(formula.size()))
            fail("the editor's caret " + std::to_string(caret) + " outside the buffer of " + std::to_string(formula.size()));

        expectNewExercise_ = expectTopTenShown_ = expectNoSuchFile_ = closedWithoutEffect_ = false;
        expectedList_.reset();
        insertedName_.clear();
        missingItem_.clear();
        prompts.warnings.clear();
        prompts.errors.clear();
        return problems.str();
    }

public:
    SharedState s;
    testing::FakePrompts prompts;
    ProgramWindows w;
    TopTenDialog* score = nullptr;
    StartSettingsDialog* valg = nullptr;
    ScoreFileCommands* files = nullptr;

private:
    // What the file commands said since the last check: warnings, then errors.
    QStringList Messages() const
    {
        QStringList messages = prompts.warnings;
        for (const QString& error : prompts.errors) messages << QStringLiteral("error: ") + error;
        return messages;
    }

    QString dir_;
    QString& chosenFile_ = prompts.files.otherwise;
    SharedState before_;
    TopTenTable listBefore_{};
    Cycle cycle_ = Cycle::Idle;
    int attempts_ = 0, worth_ = 0, earned_ = 0;
    std::optional<std::string> lastJudged_;  // of the open exercise
    int seconds_ = 300;
    bool clockRunning_ = true;
    bool answered_ = false, expectAccepted_ = false, expectNewExercise_ = false, expectTopTenShown_ = false;
    bool listMayChange_ = false, listDescending_ = true, expectNoSuchFile_ = false, closedWithoutEffect_ = false;
    std::optional<TopTenTable> saved_, expectedList_;
    bool savedDescending_ = true;
    std::string insertedName_, missingItem_;
};

struct Outcome {
    std::size_t failedAt = 0;  // 1-based event; 0 when every check held
    std::string problem;
    int events = 0;
    int ticks = 0;
    ModelRun::Reached reached;
};

Outcome RunSequence(std::uint32_t seed, const std::vector<Event>& events, const QString& dir)
{
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    ModelRun run(seed, dir);
    Outcome outcome;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string problem = run.Step(events[i]);
        if (!problem.empty()) {
            outcome.failedAt = i + 1;
            outcome.problem = problem;
            break;
        }
    }
    outcome.events = run.eventsApplied;
    outcome.ticks = run.ticks;
    outcome.reached = run.reached;
    return outcome;
}

// Drops events one at a time while the sequence still fails.
std::vector<Event> Shorten(std::uint32_t seed, std::vector<Event> events, const QString& dir)
{
    for (std::size_t i = 0; i < events.size();) {
        std::vector<Event> without = events;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        if (RunSequence(seed, without, dir).failedAt != 0)
            events = without;
        else
            ++i;
    }
    return events;
}

// The offscreen platform says for every window what it cannot do.
void QuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (message.startsWith(QLatin1String("Keyboard event not accepted"))) return;  // a key nobody takes
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The sequences run in shards, so that ctest can run them side by side.
constexpr int Shards = 4;
#if defined(__SANITIZE_ADDRESS__)
constexpr int SequencesPerShard = 100;  // the sanitizer build looks for memory errors, not for more states
#else
constexpr int SequencesPerShard = 500;
#endif
constexpr int SequenceLength = 24;

class ModelTrainingCycle : public ::testing::TestWithParam<int> {};

TEST_P(ModelTrainingCycle, RandomSequencesKeepTheInvariants)
{
    const QtMessageHandler previousHandler = qInstallMessageHandler(QuietPlatform);
    const QString dir = QDir::tempPath()
        + QStringLiteral("/zentora-model-%1-%2").arg(QCoreApplication::applicationPid()).arg(GetParam());
    const QByteArray replay = qgetenv("ZENTORA_MODEL_REPLAY");
    if (!replay.isEmpty()) {
        if (GetParam() != 0) GTEST_SKIP() << "replayed in shard 0";
        const std::string text = replay.toStdString();
        const std::size_t colon = text.find(':');
        const auto seed = static_cast<std::uint32_t>(std::stoul(text.substr(0, colon)));
        const std::vector<Event> events = Parse(colon == std::string::npos ? std::string() : text.substr(colon + 1));
        const Outcome outcome = RunSequence(seed, events, dir);
        EXPECT_EQ(outcome.failedAt, 0u) << "event " << outcome.failedAt << ": " << outcome.problem;
        QDir(dir).removeRecursively();
        qInstallMessageHandler(previousHandler);
        return;
    }

    const int sequences = qEnvironmentVariableIsSet("ZENTORA_MODEL_SEQUENCES")
                              ? qEnvironmentVariableIntValue("ZENTORA_MODEL_SEQUENCES")
                              : SequencesPerShard;
    long long events = 0, ticks = 0;
    ModelRun::Reached reached;
    for (int n = 0; n < sequences; ++n) {
        const auto seed = static_cast<std::uint32_t>(1000 + GetParam() * 100000 + n);
        const std::vector<Event> sequence = RandomSequence(seed, SequenceLength);
        const Outcome outcome = RunSequence(seed, sequence, dir);
        events += outcome.events;
        ticks += outcome.ticks;
        reached.accepted += outcome.reached.accepted;
        reached.thirdWrong += outcome.reached.thirdWrong;
        reached.topTenAfterTime += outcome.reached.topTenAfterTime;
        reached.inserted += outcome.reached.inserted;
        reached.loaded += outcome.reached.loaded;
        reached.unchanged += outcome.reached.unchanged;
        if (outcome.failedAt != 0) {
            std::vector<Event> failing(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(outcome.failedAt));
            failing = Shorten(seed, failing, dir);
            const Outcome again = RunSequence(seed, failing, dir);
            ADD_FAILURE() << "seed " << seed << ": " << Describe(failing) << "\n  fails at event " << again.failedAt
                          << ": " << again.problem << "\n  replay: ZENTORA_MODEL_REPLAY='" << seed << ": "
                          << Describe(failing) << "'";
            break;
        }
    }
    RecordProperty("sequences", sequences);
    RecordProperty("events", std::to_string(events));
    std::printf("model run, shard %d: %d sequences, %lld events, %lld clock ticks; reached: %d accepted, "
                "%d third wrong, %d top-ten after the time, %d names inserted, %d loads, %d unchanged answers\n",
                GetParam(), sequences, events, ticks, reached.accepted, reached.thirdWrong, reached.topTenAfterTime,
                reached.inserted, reached.loaded, reached.unchanged);
    // A run that never reaches these states checks little.
    EXPECT_GT(reached.accepted, 0);
    EXPECT_GT(reached.thirdWrong, 0);
    EXPECT_GT(reached.topTenAfterTime, 0);
    EXPECT_GT(reached.inserted, 0);
    EXPECT_GT(reached.unchanged, 0);
    QDir(dir).removeRecursively();
    qInstallMessageHandler(previousHandler);
}

INSTANTIATE_TEST_SUITE_P(Shard, ModelTrainingCycle, ::testing::Range(0, Shards));

}  // namespace
}  // namespace zentora
