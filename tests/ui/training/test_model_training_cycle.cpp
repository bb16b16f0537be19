// Random, seeded event sequences through the real windows as the program
// wires them (toolbar, menu, dialogs): "Nyt stof", right, wrong and empty
// answers by Enter and by OK, editor keys, Stop, "Vis top-ti", clock ticks up
// to the end of the time, the start settings, the review and its practice
// round, closing the top-ten dialog with and without a name, saving and
// loading the list. After every event the windows must show what the session
// says (its phase, what it allows, its texts, where the keyboard belongs),
// and a few rules must hold that no window may break: points only from an
// accepted answer, the list changed only by a name entered or a file loaded.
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
#include "tests/support/answers.h"
#include "tests/ui/find_child.h"
#include "exercise/record_text.h"
#include "ui/review/review_window.h"
#include "ui/training/score_file_commands.h"
#include "ui/training/top_ten_dialog.h"
#include "ui/training/start_settings_dialog.h"
#include "ui/training/training_overview.h"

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
    {'M', 1, 1},   // three different misses in a row: the solution
    {'k', 3, 40},  // editor keys without Enter
    {'S', 2, 2},   // Stop, by the button (0) or by Escape (1)
    {'V', 2, 1},   // "Vis top-ti"
    {'t', 3, 30},  // clock ticks
    {'E', 1, 1},   // the clock runs out
    {'C', 2, 256}, // start settings: the four choices and OK or cancel
    {'L', 3, 8},   // top-ten dialog closed: with a name, without, an empty name
    {'G', 1, 1},   // "Gem top-ti-fil"
    {'A', 1, 2},   // "Åbn top-ti-fil": the saved list, or a list out of order
    {'O', 3, 1},   // "Vis træningsoversigt"
    {'c', 2, 2},   // the review's close button (0), or Escape in it (1)
    {'P', 2, 2},   // "Øv de stoffer, du missede", yes (0) or no (1) to the question
    {'X', 1, 1},   // "Afslut øvelsen"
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

class ModelRun {
public:
    ModelRun(std::uint32_t seed, const QString& dir) : dir_(dir)
    {
        ProgramSetup setup;
        setup.random.Seed(seed);
        setup.startDirectory = dir.toStdString();
        w = createProgramWindows(setup, {.showAboutBox = false}, &prompts);
        w.mainWindow->show();
        QApplication::processEvents();
        // Ticks are events of the sequence.
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->stop();
        Child<QTimer>(*w.mainWindow, "clock", Qt::FindDirectChildrenOnly)->start(3600 * 1000);
        score = w.topTen;
        valg = w.startSettings;
        prompts.yesNo.otherwise = true;  // loading over unsaved names goes ahead
        // Nothing here looks at pixels: painting the windows after every event
        // would take most of the run's time.
        for (QWidget* window : {static_cast<QWidget*>(w.mainWindow.get()), static_cast<QWidget*>(w.nameDialog),
                                static_cast<QWidget*>(w.formulaDialog), static_cast<QWidget*>(score),
                                static_cast<QWidget*>(valg)})
            window->setUpdatesEnabled(false);
    }

    ~ModelRun()
    {
        score->hide();
        w.formulaDialog->stopBlink();
    }

    const Session& session() const { return *w.session; }
    const Training& training() const { return w.session->Training(); }

    // Runs the event; returns what is wrong afterwards, empty when all holds.
    std::string Step(const Event& e)
    {
        totalBefore_ = training().TotalScore();
        listBefore_ = session().TopTenList().List();
        accepted_ = false;
        listMayChange_ = false;
        switch (e.code) {
        case 'N': Click("newExerciseButton"); break;
        case 'R': Answer(RightAnswer(), e.arg == 1); break;
        case 'W': Answer(WrongAnswer(e.arg), e.arg % 2 == 1); break;
        case 'M':
            for (int variant : {2, 8, 10}) Answer(WrongAnswer(variant), false);
            break;
        case 'k': EditorKeys(e.arg); break;
        case 'S': Stop(e.arg == 1); break;
        case 'V': Click("topTenButton"); break;
        case 't': Tick(e.arg + 1); break;
        case 'E': Tick(training().ClockRunning() ? training().SecondsLeft() : 1); break;
        case 'C': Settings(e.arg); break;
        case 'L': CloseTopTen(e.arg); break;
        case 'G': Save(); break;
        case 'A': Load(e.arg); break;
        case 'O': MenuItem("showReview"); break;
        case 'c': CloseReview(e.arg == 1); break;
        case 'P': Practise(e.arg == 0); break;
        case 'X': EndPractice(); break;
        default: return std::string("unknown event ") + e.code;
        }
        QApplication::processEvents();
        QApplication::processEvents();
        return Check();
    }

    int eventsApplied = 0;  // events that reached a window (a run of ticks counts once)
    int ticks = 0;
    // How often the interesting states came up, to show that the run reaches them.
    struct Reached {
        int accepted = 0, thirdWrong = 0, timeUp = 0, inserted = 0, loaded = 0, unchanged = 0, practice = 0;
    } reached;

private:
    ExerciseDialog* DialogOf(Direction direction) const
    {
        return direction == Direction::NameAsked ? static_cast<ExerciseDialog*>(w.nameDialog) : w.formulaDialog;
    }
    QPushButton* MainButton(const char* name) const { return Child<QPushButton>(*w.mainWindow, name); }

    void Click(const char* button)
    {
        if (!MainButton(button)->isEnabled()) return;
        ++eventsApplied;
        QTest::mouseClick(MainButton(button), Qt::LeftButton);
    }

    // A command of the main window's menu, as the menu runs it; a disabled one does nothing.
    void MenuItem(const char* name)
    {
        QAction* item = w.mainWindow->findChild<QAction*>(QString::fromLatin1(name));
        if (!item) {
            missingItem_ = name;
            return;
        }
        if (!item->isEnabled()) return;
        ++eventsApplied;
        item->trigger();
    }

    std::string RightAnswer() const { return testing::RightAnswer(training()); }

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

    void Type(const std::string& answer)
    {
        if (training().Direction() == Direction::NameAsked) {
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

    void Answer(const std::string& answer, bool byOkButton)
    {
        if (!session().Controls().Submit) return;
        ++eventsApplied;
        Type(answer);
        const int attempts = training().Attempt();
        if (byOkButton)
            QTest::mouseClick(MainButton("okButton"), Qt::LeftButton);
        else if (training().Direction() == Direction::NameAsked)
            QTest::keyClick(Child<QLineEdit>(*w.nameDialog, "answerEdit"), Qt::Key_Return);
        else
            QTest::keyClick(w.formulaDialog, Qt::Key_Return);
        const AnswerOutcome& last = training().LastOutcome();
        if (training().Attempt() == attempts) {
            ++reached.unchanged;
            return;
        }
        accepted_ = last.Verdict.Accepted;
        if (last.Verdict.Accepted) ++reached.accepted;
        if (last.SolutionShown) ++reached.thirdWrong;
    }

    void EditorKeys(int variant)
    {
        if (!session().Controls().Submit) return;
        ++eventsApplied;
        static const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert};
        QWidget* target = training().Direction() == Direction::NameAsked
                              ? static_cast<QWidget*>(Child<QLineEdit>(*w.nameDialog, "answerEdit"))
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
        if (!session().Controls().Stop) return;
        ++eventsApplied;
        if (byEscape)
            QTest::keyClick(DialogOf(training().Direction()), Qt::Key_Escape);
        else
            QTest::mouseClick(MainButton("stopButton"), Qt::LeftButton);
    }

    void Tick(int count)
    {
        if (training().ClockRunning()) ++eventsApplied;
        for (int i = 0; i < count && training().ClockRunning(); ++i) {
            ++ticks;
            w.mainWindow->tick();
        }
        if (training().TimeIsUp() && session().Phase() == SessionPhase::Review) ++reached.timeUp;
    }

    void Settings(int arg)
    {
        const int level = arg % 3, task = arg / 3 % 3, kind = arg / 9 % 3, time = arg / 27 % 3;
        const bool ok = arg % 5 != 0;
        QTimer::singleShot(0, valg, [this, level, task, kind, time, ok] {
            if (!valg->isVisible()) return;
            for (int number : {1 + level, 4 + task, 7 + kind, 10 + time})
                testing::Child<QRadioButton>(valg, QStringLiteral("choiceButton%1").arg(number))->setChecked(true);
            QTest::mouseClick(testing::Child<QPushButton>(valg, ok ? "okButton" : "cancelButton"), Qt::LeftButton);
        });
        MenuItem("startSettings");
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
            return;
        }
        const std::string name = names[arg % 6];
        testing::Child<QLineEdit>(score, "nameEdit")->setText(fromCp1252(name));
        QTest::mouseClick(testing::Child<QPushButton>(score, "okButton"), Qt::LeftButton);
        if (PlayerName(name).empty()) return;  // asks for a name or "Luk"; stays open
        listMayChange_ = true;
        insertedName_ = PlayerName(name).str();
        ++reached.inserted;
        // The list stays shown with the name marked; OK again or "Luk" closes it.
        QTest::mouseClick(testing::Child<QPushButton>(score, arg % 2 ? "okButton" : "closeButton"), Qt::LeftButton);
    }

    void CloseReview(bool byEscape)
    {
        ReviewWindow* review = w.review->window();
        if (!review || !review->isVisible()) return;
        ++eventsApplied;
        if (byEscape)
            QTest::keyClick(review, Qt::Key_Escape);
        else
            QTest::mouseClick(Child<QPushButton>(*review, "Luk"), Qt::LeftButton);
    }

    void Practise(bool yes)
    {
        ReviewWindow* review = w.review->window();
        if (!review || !review->isVisible() || !Child<QPushButton>(*review, "Oev")->isEnabled()) return;
        ++eventsApplied;
        prompts.yesNo.queued = {yes};
        QTest::mouseClick(Child<QPushButton>(*review, "Oev"), Qt::LeftButton);
        prompts.yesNo.queued.clear();
        if (training().InPractice()) ++reached.practice;
    }

    void EndPractice()
    {
        QPushButton* end = Child<QPushButton>(*w.mainWindow, "AfslutOevelse");
        if (!end->isVisible() || !end->isEnabled()) return;
        ++eventsApplied;
        QTest::mouseClick(end, Qt::LeftButton);
    }

    void Save()
    {
        chosenFile_ = dir_ + "/liste.ztr";
        MenuItem("saveTopTenFile");
        saved_ = session().TopTenList().List();
    }

    void Load(int variant)
    {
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
            return;
        }
        chosenFile_ = dir_ + "/liste.ztr";
        MenuItem("openTopTenFile");
        ++reached.loaded;
        if (saved_) {
            expectedList_ = *saved_;
        } else {
            expectedList_ = listBefore_;  // nothing saved yet: "no such file"
            expectNoSuchFile_ = true;
        }
    }

    static bool SameList(const TopTenTable& a, const TopTenTable& b)
    {
        for (int i = 1; i <= 11; ++i)
            if (a[i].Name != b[i].Name || a[i].Score != b[i].Score) return false;
        return true;
    }

    // Where the keyboard is, by the name of the widget that has it.
    static QString FocusName()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

    std::string Check()
    {
        std::ostringstream problems;
        auto fail = [&](const std::string& what) { problems << what << "; "; };
        if (!missingItem_.empty()) fail("menu item " + missingItem_ + " missing");
        const SessionPhase phase = session().Phase();
        const SessionControls c = session().Controls();

        // Points come only from an accepted answer.
        if (training().TotalScore() > totalBefore_ && !accepted_) fail("TotalScore grew without an accepted answer");
        if (training().Attempt() > 3) fail("attempt " + std::to_string(training().Attempt()));

        // The status line and the buttons are the session's.
        const StatusTexts status = session().Status();
        const QWidget& central = *w.mainWindow->centralWidget();
        if (Child<QLabel>(central, "timeLeftLabel")->text() != fromCp1252(status.Time)) fail("the time shown is not the session's");
        if (Child<QLabel>(central, "possibleScoreLabel")->text() != fromCp1252(status.PossibleScore))
            fail("the possible score shown is not the session's");
        if (Child<QLabel>(central, "totalScoreLabel")->text() != fromCp1252(status.TotalScore)) fail("the total shown is not the session's");
        if (MainButton("newExerciseButton")->isEnabled() != c.NextExercise) fail("\"Nyt stof\" enabled differs");
        if (MainButton("okButton")->isEnabled() != c.Submit || MainButton("stopButton")->isEnabled() != c.Stop)
            fail("OK/Stop enabled differ from what the session allows");
        if (MainButton("topTenButton")->isEnabled() != c.OpenTopTen) fail("\"Vis top-ti\" enabled differs");

        // The exercise: shown while open or settled, answerable only while the session takes answers.
        const ExerciseState state = training().State();
        const bool shown = state == ExerciseState::Open || state == ExerciseState::Settled;
        const Direction direction = training().Direction();
        if (shown) {
            if (!DialogOf(direction)->isVisible()) fail("the posed exercise is not shown");
            if (DialogOf(direction == Direction::NameAsked ? Direction::FormulaAsked : Direction::NameAsked)->isVisible())
                fail("the other direction's dialog is shown");
            if (DialogOf(direction)->isEnabled() != c.Submit) fail("the dialog takes answers when the session does not, or not when it does");
        } else if (w.nameDialog->isVisible() || w.formulaDialog->isVisible()) {
            fail("an exercise dialog is shown without an exercise");
        }

        // The review and the top ten show with their phases.
        const bool reviewShown = w.review->window() && w.review->window()->isVisible();
        if (reviewShown != (phase == SessionPhase::Review)) fail("the review is shown out of its phase");
        if (score->isVisible() != (phase == SessionPhase::TopTen)) fail("the top ten is shown out of its phase");
        if (valg->isVisible()) fail("the start settings are still open");

        // The keyboard: in the answer while an exercise is open with nothing in front.
        if (c.Keyboard == KeyboardPlace::Answer) {
            const QString expected = direction == Direction::NameAsked ? QStringLiteral("answerEdit") : QStringLiteral("formulaEditor");
            if (FocusName() != expected) fail("the keyboard is on " + FocusName().toStdString() + ", not in the answer");
        } else if (c.Keyboard == KeyboardPlace::NextExercise && phase != SessionPhase::ChoosingSettings) {
            if (FocusName() != QStringLiteral("newExerciseButton"))
                fail("the keyboard is on " + FocusName().toStdString() + ", not on \"Nyt stof\"");
        }

        // The table of the training so far: its results are the record's.
        if (auto* table = w.mainWindow->centralWidget()->findChild<QTableWidget*>(QStringLiteral("Opgaver"))) {
            const TrainingRecord& record = training().CurrentRecord();
            if (table->rowCount() != static_cast<int>(record.Exercises.size())) fail("the table's rows differ from the record");
            for (int row = 0; row < table->rowCount() && row < static_cast<int>(record.Exercises.size()); ++row)
                if (table->item(row, TrainingTable::Result)->text() != fromCp1252(ResultText(record.Exercises[static_cast<std::size_t>(row)])))
                    fail("row " + std::to_string(row + 1) + " shows another result");
        }

        // The list: changed only by an insertion or a load.
        const TopTenTable& list = session().TopTenList().List();
        if (!listMayChange_ && !SameList(list, listBefore_)) fail("TopTenList changed");
        if (!insertedName_.empty()) {
            int place = 0;
            for (int i = 1; i <= 10 && place == 0; ++i)
                if (list[i].Name == insertedName_ && list[i].Score == totalBefore_ &&
                    !(listBefore_[i].Name == insertedName_ && listBefore_[i].Score == totalBefore_))
                    place = i;
            if (place == 0) fail("the name did not go into the list");
            for (int i = 1; place != 0 && i <= 11; ++i) {
                if (i == place) continue;
                const TopTenEntry& expected = i < place ? listBefore_[i] : listBefore_[i - 1];
                if (list[i].Name != expected.Name || list[i].Score != expected.Score)
                    fail("place " + std::to_string(i) + " changed by the insertion");
            }
        }
        if (expectedList_ && !SameList(list, *expectedList_)) fail("the loaded list differs from the file");
        const QStringList messages = Messages();
        if (expectNoSuchFile_ && messages.size() != 1) fail("no message for a missing file");
        if (!expectNoSuchFile_ && !messages.isEmpty()) fail("message: " + messages.join('|').toStdString());

        // The formula editor's buffer.
        const auto& formula = w.formulaDialog->typedFormula();
        if (formula.size() > 75) fail("formula buffer over 75");
        const int caret = Child<FormulaEditor>(*w.formulaDialog, "formulaEditor")->caret();
        if (caret < 0 || caret > static_cast<int>(formula.size()))
            fail("the editor's caret " + std::to_string(caret) + " outside the buffer of " + std::to_string(formula.size()));

        expectNoSuchFile_ = false;
        expectedList_.reset();
        insertedName_.clear();
        missingItem_.clear();
        prompts.warnings.clear();
        prompts.errors.clear();
        return problems.str();
    }

public:
    testing::FakePrompts prompts;
    ProgramWindows w;
    TopTenDialog* score = nullptr;
    StartSettingsDialog* valg = nullptr;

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
    int totalBefore_ = 0;
    TopTenTable listBefore_{};
    bool accepted_ = false, listMayChange_ = false, expectNoSuchFile_ = false;
    std::optional<TopTenTable> saved_, expectedList_;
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
        reached.timeUp += outcome.reached.timeUp;
        reached.practice += outcome.reached.practice;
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
                "%d third wrong, %d times up, %d names inserted, %d loads, %d unchanged answers, %d practice rounds\n",
                GetParam(), sequences, events, ticks, reached.accepted, reached.thirdWrong, reached.timeUp,
                reached.inserted, reached.loaded, reached.unchanged, reached.practice);
    // A run that never reaches these states checks little.
    EXPECT_GT(reached.accepted, 0);
    EXPECT_GT(reached.thirdWrong, 0);
    EXPECT_GT(reached.timeUp, 0);
    EXPECT_GT(reached.practice, 0);
    EXPECT_GT(reached.inserted, 0);
    EXPECT_GT(reached.unchanged, 0);
    QDir(dir).removeRecursively();
    qInstallMessageHandler(previousHandler);
}

INSTANTIATE_TEST_SUITE_P(Shard, ModelTrainingCycle, ::testing::Range(0, Shards));

}  // namespace
}  // namespace zentora
