// The engine for the browser: a pupil's session and the few free functions
// the page needs (the formula field, the reference lists, the history's box
// rule and CSV rows). Each calls the library and converts its values to
// JavaScript; nothing here decides a rule. Texts cross as UTF-8; the
// library's are code page 1252, converted here and nowhere else.

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/charset.h"
#include "core/composition.h"
#include "core/cp1252.h"
#include "core/text_pieces.h"
#include "core/exercise_record.h"
#include "core/formula_buffer.h"
#include "core/formula_drawing.h"
#include "core/reference_lists.h"
#include "core/score_file.h"
#include "core/top_ten.h"
#include "evaluation/error_categories.h"
#include "evaluation/shown_message.h"
#include "exercise/answer_csv.h"
#include "exercise/boxes.h"
#include "exercise/hand_in.h"
#include "exercise/learning_report.h"
#include "exercise/practice_round.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "exercise/score_factors.h"
#include "exercise/session.h"
#include "help_pages.h"

using emscripten::val;

// A JSON text parsed where it lies in the module's memory: one call, where
// passing it through val::call costs ten times the parsing.
EM_JS(emscripten::EM_VAL, ParsedJson, (const char* text, std::size_t length), {
    return Emval.toHandle(JSON.parse(UTF8ToString(text, length)));
});

namespace zentora::web {
namespace {

std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

// An answer field's text: each character outside code page 1252 as the
// desktop's field gives it (ToCp1252).
std::string Typed(const std::string& utf8) { return Utf8ToCp1252(utf8); }

[[noreturn]] void ThrowRange(const char* what) { val::global("RangeError").new_(std::string(what)).throw_(); }

int SettingArgument(int value, const char* what, int highest = 3)
{
    if (value < 1 || value > highest) ThrowRange(what);
    return value;
}

// ---- The library's values by name ----------------------------------------

const char* KindName(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Ionic: return "ionic";
    case ExerciseKind::Molecular: return "molecular";
    case ExerciseKind::None: break;
    }
    return "";
}

const char* DirectionName(Direction direction)
{
    switch (direction) {
    case Direction::NameAsked: return "name";
    case Direction::FormulaAsked: return "formula";
    case Direction::None: break;
    }
    return "";
}

const char* StateName(ExerciseState s)
{
    switch (s) {
    case ExerciseState::None: return "none";
    case ExerciseState::Open: return "open";
    case ExerciseState::Settled: return "settled";
    case ExerciseState::Stopped: return "stopped";
    }
    return "";
}

const char* ResultName(ExerciseResult r)
{
    switch (r) {
    case ExerciseResult::Open: return "open";
    case ExerciseResult::RightFirstTime: return "rightFirstTime";
    case ExerciseResult::RightLater: return "rightLater";
    case ExerciseResult::SolutionShown: return "solutionShown";
    case ExerciseResult::Stopped: return "stopped";
    }
    return "";
}

// A category as the history keeps it: a code that does not change with its Danish label.
const char* CategoryName(ErrorCategory c)
{
    switch (c) {
    case ErrorCategory::Names: return "names";
    case ErrorCategory::RomanNumerals: return "romanNumerals";
    case ErrorCategory::Prefixes: return "prefixes";
    case ErrorCategory::CountsAndBrackets: return "countsAndBrackets";
    case ErrorCategory::CapitalLetters: return "capitalLetters";
    case ErrorCategory::Spelling: return "spelling";
    case ErrorCategory::Other: return "other";
    }
    return "";
}

const char* TopTenResultName(TopTenNameResult r)
{
    switch (r) {
    case TopTenNameResult::Entered: return "entered";
    case TopTenNameResult::Refused: return "refused";
    case TopTenNameResult::NotAllowed: return "notAllowed";
    }
    return "";
}

std::string HelpPageOf(const std::string& topic)
{
    for (const HelpPage& p : HelpPages())
        if (p.Topic == topic) return std::string(p.Page);
    return "index.html";
}

// ---- JavaScript values to the library's ------------------------------------

ExerciseRows RowsOfValue(const val& v)
{
    ExerciseRows rows;
    const std::string kind = v["kind"].as<std::string>();
    const std::string direction = v["direction"].as<std::string>();
    if (kind == "ionic") rows.Kind = ExerciseKind::Ionic;
    else if (kind == "molecular") rows.Kind = ExerciseKind::Molecular;
    else ThrowRange("kind: \"ionic\" or \"molecular\"");
    if (direction == "name") rows.Direction = Direction::NameAsked;
    else if (direction == "formula") rows.Direction = Direction::FormulaAsked;
    else ThrowRange("direction: \"name\" or \"formula\"");
    const auto number = [&v](const char* key) { return v[key].isNumber() ? v[key].as<int>() : 0; };
    rows.Cation = number("cation");
    rows.Anion = number("anion");
    rows.Molecule = number("molecule");
    // The tables' rows, as PoseExerciseRecord requires.
    const bool inTables = rows.Kind == ExerciseKind::Ionic
                              ? rows.Cation >= 1 && rows.Cation <= 25 && rows.Anion >= 1 && rows.Anion <= 37
                              : rows.Molecule >= 1 && rows.Molecule <= 100;
    if (!inTables) ThrowRange("rows outside the tables");
    return rows;
}

StartSettingsRecord SettingsOf(int level, int substanceType, int taskType, int time)
{
    StartSettingsRecord s;
    s.LevelSetting = static_cast<std::uint8_t>(SettingArgument(level, "level: 1..3"));
    s.SubstanceTypeSetting = static_cast<std::uint8_t>(SettingArgument(substanceType, "substanceType: 1..3"));
    s.TaskTypeSetting = static_cast<std::uint8_t>(SettingArgument(taskType, "taskType: 1..3"));
    s.TimeSetting = SettingArgument(time, "time: 1..4", TimeSettingCount);
    return s;
}

StartSettingsRecord SettingsOfValue(const val& v)
{
    return SettingsOf(v["level"].as<int>(), v["substanceType"].as<int>(), v["taskType"].as<int>(),
                      v["time"].isNumber() ? v["time"].as<int>() : 1);
}

std::vector<SubstanceBox> BoxesOfValue(const val& boxes)
{
    std::vector<SubstanceBox> out;
    const int n = boxes["length"].as<int>();
    for (int i = 0; i < n; ++i) {
        const val b = boxes[i];
        SubstanceBox box;
        box.Rows = RowsOfValue(b["rows"]);
        box.Box = b["box"].as<int>();
        box.TrainingsSince = b["trainingsSince"].isNumber() ? b["trainingsSince"].as<int>() : 0;
        out.push_back(box);
    }
    return out;
}

// ---- The library's values to JavaScript ------------------------------------

// A JSON text written as the values are converted: one string crosses to
// JavaScript and is parsed there at once, where setting each field of an
// object would cross once a field.
class Json {
public:
    Json() { out_.reserve(2048); }
    Json& Open(char bracket)
    {
        Comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    Json& Close(char bracket)
    {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    Json& Key(std::string_view key)
    {
        Comma();
        Quoted(key);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    // A text of the library (code page 1252).
    Json& Text(std::string_view cp1252) { return Utf8Text(Cp1252ToUtf8(cp1252)); }
    Json& Utf8Text(std::string_view utf8)
    {
        Comma();
        Quoted(utf8);
        return *this;
    }
    Json& Number(double n)
    {
        Comma();
        // Written by hand: the C library's formatting costs more than the rest of a view.
        long long v = static_cast<long long>(n);
        char digits[21];
        char* end = digits + sizeof digits;
        char* at = end;
        const bool negative = v < 0;
        if (negative) v = -v;
        do {
            *--at = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        if (negative) *--at = '-';
        out_.append(at, static_cast<std::size_t>(end - at));
        return *this;
    }
    Json& Bool(bool b)
    {
        Comma();
        out_ += b ? "true" : "false";
        return *this;
    }
    Json& Null()
    {
        Comma();
        out_ += "null";
        return *this;
    }

    val Value() const { return val::take_ownership(ParsedJson(out_.data(), out_.size())); }

private:
    void Comma()
    {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }
    // Runs of plain characters appended whole: a character at a time costs a call each here.
    void Quoted(std::string_view utf8)
    {
        out_ += '"';
        std::size_t plain = 0;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c != '"' && c != '\\' && c >= 0x20) continue;
            out_.append(utf8.data() + plain, i - plain);
            if (c == '"' || c == '\\') {
                const char escaped[2] = {'\\', static_cast<char>(c)};
                out_.append(escaped, 2);
            } else {
                static const char hex[] = "0123456789abcdef";
                const char escaped[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out_.append(escaped, 6);
            }
            plain = i + 1;
        }
        out_.append(utf8.data() + plain, utf8.size() - plain);
        out_ += '"';
    }

    std::string out_;
    bool fresh_ = true;
};

double Milliseconds(std::chrono::system_clock::time_point t)
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

void WriteRows(Json& j, const ExerciseRows& rows)
{
    j.Open('{');
    j.Key("kind").Utf8Text(KindName(rows.Kind));
    j.Key("direction").Utf8Text(DirectionName(rows.Direction));
    j.Key("cation").Number(rows.Cation);
    j.Key("anion").Number(rows.Anion);
    j.Key("molecule").Number(rows.Molecule);
    j.Close('}');
}

void WriteSettings(Json& j, const StartSettingsRecord& s)
{
    j.Open('{');
    j.Key("level").Number(s.LevelSetting);
    j.Key("substanceType").Number(s.SubstanceTypeSetting);
    j.Key("taskType").Number(s.TaskTypeSetting);
    j.Key("time").Number(s.TimeSetting);
    j.Close('}');
}

// A line of text in the pieces the page draws: text, and formulas and ions
// with their charges (FormulaPieces).
void WritePieces(Json& j, std::string_view text)
{
    j.Open('[');
    for (const TextPiece& piece : FormulaPieces(text)) {
        j.Open('{');
        j.Key("text").Text(piece.Text);
        j.Key("formula").Bool(piece.Formula);
        j.Key("charge").Text(piece.Charge);
        j.Key("written").Text(piece.Written);
        j.Close('}');
    }
    j.Close(']');
}

// One answer's outcome as the exercise shows it. typed: the answer as
// recorded, for where the field puts its caret after a miss.
void WriteOutcome(Json& j, const AnswerOutcome& out, std::string_view typed)
{
    const Verdict& v = out.Verdict;
    const std::string shown(ShownMessage(v).view());
    j.Open('{');
    j.Key("attempt").Number(out.Attempt);
    j.Key("accepted").Bool(v.Accepted);
    j.Key("settled").Bool(out.Settled);
    j.Key("solutionShown").Bool(out.SolutionShown);
    j.Key("message").Text(shown);
    j.Key("messagePieces");
    WritePieces(j, shown);
    j.Key("verdictMessage").Text(v.Message.view());
    j.Key("drawnAsFormula").Bool(v.DrawnAsFormula);
    j.Key("lead").Text(v.Lead.view());
    j.Key("symbol").Text(v.Symbol.view());
    j.Key("hint");
    if (v.Hint && !HintShownAsMessage(v)) {
        j.Open('{');
        j.Key("lead").Text(v.Hint->Lead.view());
        j.Key("leadPieces");
        WritePieces(j, v.Hint->Lead.view());
        j.Key("formula").Text(v.Hint->Formula.view());
        j.Key("name").Text(v.Hint->Name.view());
        j.Key("text").Text(v.Hint->Text().view());
        j.Close('}');
    } else {
        j.Null();
    }
    j.Key("caret").Number(v.Caret);
    j.Key("caretAt").Number(CaretAfterError(typed, v.Caret));
    j.Key("possibleScore").Number(v.PossibleScore);
    j.Key("diagnosis").Utf8Text(v.Diagnosis ? std::to_string(CodeOf(*v.Diagnosis)) : std::string());
    j.Key("category").Utf8Text(v.Accepted ? "" : CategoryName(CategoryOf(v)));
    j.Key("categoryLabel").Text(v.Accepted ? std::string_view() : CategoryLabel(CategoryOf(v)));
    j.Key("lastDiagnosis").Text(out.SolutionShown ? shown : std::string());
    j.Close('}');
}

// A table of a record: each row's cells as the library writes them.
void WriteTableRows(Json& j, const TrainingRecord& record, bool answersInFull)
{
    j.Open('[');
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const RecordedExercise& e = record.Exercises[i];
        const ExerciseRowText r = RowText(record, i);
        j.Open('{');
        j.Key("cells").Open('[');
        for (const std::string* cell : {&r.Number, &r.Formula, &r.Name, &r.Asked, &r.Answers, &r.Result, &r.Points})
            j.Text(*cell);
        j.Close(']');
        j.Key("direction").Utf8Text(DirectionName(e.Rows.Direction));
        j.Key("result").Utf8Text(ResultName(e.Result));
        if (answersInFull) {
            j.Key("answers").Open('[');
            for (std::size_t a = 0; a < e.Answers.size(); ++a) {
                j.Open('{');
                j.Key("typed").Text(e.Answers[a].Typed);
                j.Key("verdict").Text(VerdictText(e.Answers[a].Verdict));
                j.Key("outcome");
                WriteOutcome(j, RecordedOutcome(e, a), e.Answers[a].Typed);
                j.Close('}');
            }
            j.Close(']');
        }
        j.Close('}');
    }
    j.Close(']');
}

// An answer as the history keeps it (exercise/answer_csv.h), with what the
// history shows of its substance.
void WriteKeptAnswer(Json& j, const TrainingRecord& record, std::size_t exercise, std::size_t answer)
{
    const CsvAnswer a = KeptAnswer(record, exercise, answer);
    const RecordedExercise& e = record.Exercises.at(exercise);
    j.Open('{');
    j.Key("practice").Bool(a.Practice);
    j.Key("level").Number(a.Level);
    j.Key("rows");
    WriteRows(j, a.Rows);
    j.Key("formula").Text(e.Formula);
    j.Key("name").Text(e.Name);
    j.Key("direction").Utf8Text(DirectionName(a.Rows.Direction));
    j.Key("attempt").Number(a.Attempt);
    j.Key("typed").Text(a.Typed);
    j.Key("accepted").Bool(a.Accepted);
    j.Key("message").Text(e.Answers.at(answer).Verdict.Message.view());
    j.Key("diagnosis").Utf8Text(a.Diagnosis ? std::to_string(CodeOf(*a.Diagnosis)) : std::string());
    j.Key("caret").Number(a.Caret);
    j.Key("category").Utf8Text(a.Category ? CategoryName(*a.Category) : "");
    j.Key("points").Number(a.Points);
    j.Key("shown");
    if (a.Shown)
        j.Text(*a.Shown);
    else
        j.Null();
    j.Close('}');
}

// ---- The session -----------------------------------------------------------

RandomSource Seeded(std::uint32_t seed)
{
    RandomSource random;
    random.Seed(seed);
    return random;
}

// One pupil's session: the commands named as in C++, and one view of all a
// screen shows.
class WebSession {
public:
    explicit WebSession(std::uint32_t seed) : session_(Seeded(seed)) {}
    WebSession(std::uint32_t seed, const val& settings) : session_(Seeded(seed), SettingsOfValue(settings)) {}

    void OpenSettings() { session_.OpenSettings(); }
    void ChangeSettings(int level, int substanceType, int taskType, int time)
    {
        session_.ChangeSettings(SettingsOf(level, substanceType, taskType, time));
    }
    void CancelSettings() { session_.CancelSettings(); }
    void NextExercise() { session_.NextExercise(); }

    // Whether the answer was judged: not when nothing was typed, the same
    // answer came again, or no exercise is open. The view then has it as
    // the history keeps it (lastAnswer).
    bool Submit(const std::string& answer)
    {
        return session_.Submit(Typed(answer)).Judged();
    }

    void Stop() { session_.Stop(); }
    // What the second tells a pupil who cannot see the clock; "" most seconds.
    std::string Tick() { return Utf8(session_.Tick()); }
    void OpenReview() { session_.OpenReview(); }
    void CloseReview() { session_.CloseReview(); }
    bool PractiseMissed(bool pauseAgreed) { return session_.PractiseMissed(pauseAgreed); }
    int PractiseWeak(const val& boxes, bool pauseAgreed)
    {
        return static_cast<int>(session_.PractiseWeak(BoxesOfValue(boxes), WeakRoundSize, pauseAgreed));
    }
    void EndPractice() { session_.EndPractice(); }
    void OpenTopTen() { session_.OpenTopTen(); }
    std::string EnterTopTenName(const std::string& name)
    {
        return TopTenResultName(session_.EnterTopTenName(Typed(name)));
    }
    void CloseTopTen() { session_.CloseTopTen(); }

    // The list kept by the page: [{name, score}] from place 1 down.
    void LoadTopTen(const val& list)
    {
        TopTenTable table{};
        const int n = std::min(list["length"].as<int>(), 10);
        for (int i = 0; i < n; ++i) {
            table[i + 1].Name = PlayerName(Typed(list[i]["name"].as<std::string>()));
            table[i + 1].Score = list[i]["score"].as<int>();
        }
        session_.TopTenList().Load(table);
    }

    val View() const
    {
        const Training& t = session_.Training();
        const SessionControls c = session_.Controls();
        const StatusTexts status = session_.Status();
        Json j;
        j.Open('{');
        j.Key("phase").Utf8Text(PhaseName(session_.Phase()));
        j.Key("inPractice").Bool(session_.InPractice());
        j.Key("timeIsUp").Bool(session_.TimeIsUp());
        j.Key("clockRunning").Bool(t.ClockRunning());
        j.Key("secondsLeft").Number(t.SecondsLeft());

        j.Key("controls").Open('{');
        j.Key("nextExercise").Bool(c.NextExercise);
        j.Key("submit").Bool(c.Submit);
        j.Key("stop").Bool(c.Stop);
        j.Key("openSettings").Bool(c.OpenSettings);
        j.Key("openReview").Bool(c.OpenReview);
        j.Key("openTopTen").Bool(c.OpenTopTen);
        j.Key("practiseMissed").Bool(c.PractiseMissed);
        j.Key("practiseWeak").Bool(c.PractiseWeak);
        j.Key("endPractice").Bool(c.EndPractice);
        j.Key("enterTopTenName").Bool(c.EnterTopTenName);
        j.Key("practiceAsksFirst").Bool(c.PracticeAsksFirst);
        j.Key("keyboard").Utf8Text(KeyboardPlaceName(c.Keyboard));
        j.Close('}');

        j.Key("status").Open('{');
        j.Key("time").Text(status.Time);
        j.Key("possibleScore").Text(status.PossibleScore);
        j.Key("totalScore").Text(status.TotalScore);
        j.Close('}');
        j.Key("instruction").Text(session_.Instruction());
        j.Key("touchInstruction").Text(session_.Instruction(Session::Input::Touch));
        const std::string why = session_.WhyTopic();
        j.Key("whyTopic").Utf8Text(why);
        j.Key("whyPage").Utf8Text(why.empty() ? std::string() : HelpPageOf(why));
        const std::string help = session_.HelpTopic();
        j.Key("helpTopic").Utf8Text(help);
        j.Key("helpPage").Utf8Text(HelpPageOf(help));
        j.Key("pauseQuestion").Text(Session::PauseQuestion());
        j.Key("settings");
        WriteSettings(j, session_.Settings());
        j.Key("training");
        WriteTraining(j);

        j.Key("exercise");
        if (t.Kind() == ExerciseKind::None) {
            j.Null();
        } else {
            j.Open('{');
            j.Key("direction").Utf8Text(DirectionName(t.Direction()));
            j.Key("formula").Text(t.Formula());
            j.Key("name").Text(t.Name().view());
            j.Key("nameParts").Open('[');
            for (const std::string_view part : TaughtNameParts(t.Exercise())) j.Text(part);
            j.Close(']');
            j.Key("state").Utf8Text(StateName(t.State()));
            j.Key("possibleScore").Number(t.PossibleScore());
            j.Close('}');
        }

        j.Key("outcome");
        const AnswerOutcome& last = t.LastOutcome();
        const TrainingRecord& current = t.CurrentRecord();
        if (last.Attempt > 0 && !current.Exercises.empty() && !current.Exercises.back().Answers.empty())
            WriteOutcome(j, last, current.Exercises.back().Answers.back().Typed);
        else
            j.Null();

        // The last answer to the exercise as the history keeps it.
        j.Key("lastAnswer");
        if (!current.Exercises.empty() && !current.Exercises.back().Answers.empty())
            WriteKeptAnswer(j, current, current.Exercises.size() - 1, current.Exercises.back().Answers.size() - 1);
        else
            j.Null();

        j.Key("table").Open('{');
        j.Key("heading").Text(session_.TableHeading());
        j.Key("rows");
        WriteTableRows(j, current, false);
        j.Close('}');

        j.Key("review");
        if (session_.Phase() == SessionPhase::Review)
            WriteReview(j);
        else
            j.Null();

        j.Key("topTen");
        if (session_.Phase() == SessionPhase::TopTen) {
            const TopTenView shown = session_.TopTenShown();
            j.Open('{');
            j.Key("result").Text(shown.ResultLine);
            j.Key("message").Text(shown.MessageLine);
            j.Key("enteredPlace").Number(shown.EnteredPlace);
            j.Key("list");
            WriteTopTenList(j);
            j.Close('}');
        } else {
            j.Null();
        }
        j.Close('}');
        return j.Value();
    }

    // What a learning platform is told of the training (exercise/learning_report.h):
    // statusAtStart as the platform gave it, the learner's minutes east of UTC.
    val LearningReport(const std::string& statusAtStart, int utcOffsetMinutes) const
    {
        const zentora::LearningReport report = ReportOf(session_, statusAtStart, std::chrono::minutes(utcOffsetMinutes));
        Json j;
        j.Open('{');
        j.Key("status").Utf8Text(report.Status);
        j.Key("scoreRaw").Utf8Text(report.ScoreRaw);
        j.Key("scoreMin").Number(report.ScoreMin);
        j.Key("scoreMax").Number(report.ScoreMax);
        j.Key("ended").Bool(report.Ended);
        j.Key("interactions").Open('[');
        for (const ReportedInteraction& r : report.Interactions) {
            j.Open('{');
            j.Key("id").Utf8Text(r.Id);
            j.Key("type").Utf8Text(ReportedInteraction::Type);
            j.Key("studentResponse").Text(r.StudentResponse);
            j.Key("result").Utf8Text(r.Result);
            j.Key("pattern").Text(r.Pattern);
            j.Key("latency").Utf8Text(r.Latency);
            j.Key("time").Utf8Text(r.Time);
            j.Close('}');
        }
        j.Close(']');
        j.Close('}');
        return j.Value();
    }

    // The review of the training so far, whatever is shown: what a printout holds.
    val Review() const
    {
        Json j;
        WriteReview(j);
        return j.Value();
    }

    // The hand-in file of the review's training (UTF-8 in and out).
    std::string HandIn(const std::string& pupil, std::uint32_t seed) const
    {
        return WriteHandIn(MakeHandIn(session_.ReviewRecord(), {pupil, "web", seed}, "Zentora " ZENTORA_VERSION));
    }

private:
    void WriteTraining(Json& j) const
    {
        const Training& t = session_.Training();
        const TrainingRecord& record = t.CurrentRecord();
        j.Open('{');
        j.Key("started").Number(Milliseconds(record.Started));
        j.Key("practice").Bool(record.Practice);
        j.Key("weak").Bool(record.WeakSubstances);
        j.Key("settings");
        WriteSettings(j, record.Settings);
        j.Key("exercises").Number(static_cast<double>(record.Exercises.size()));
        j.Key("totalScore").Number(t.TotalScore());
        j.Key("totalPossible").Number(t.TotalPossible());
        // As the history keeps the training.
        const KeptPoints kept = KeptTrainingPoints(record);
        j.Key("pointsEarned").Number(kept.Earned);
        j.Key("pointsPossible").Number(kept.Possible);
        j.Close('}');
    }

    void WriteReview(Json& j) const
    {
        const TrainingRecord& record = session_.ReviewRecord();
        const RecordSummary summary = Summarise(record);
        const SessionControls c = session_.Controls();
        j.Open('{');
        j.Key("started").Number(Milliseconds(record.Started));
        j.Key("settingsLines").Open('[');
        for (const std::string& line : SettingsLines(record)) j.Text(line);
        j.Close(']');
        j.Key("result").Text(ReviewResultText(summary));
        j.Key("close").Text(session_.ReviewCloseText());
        j.Key("practiseMissedText").Text(session_.PractiseMissedText());
        j.Key("practiseMissed").Bool(c.PractiseMissed);
        j.Key("categories").Open('[');
        for (ErrorCategory cat : AllErrorCategories) {
            j.Open('{');
            j.Key("code").Utf8Text(CategoryName(cat));
            j.Key("label").Text(CategoryLabel(cat));
            j.Key("count").Number(summary.Errors(cat));
            j.Close('}');
        }
        j.Close(']');
        j.Key("rows");
        WriteTableRows(j, record, true);
        j.Close('}');
    }

    void WriteTopTenList(Json& j) const
    {
        const TopTenTable& list = session_.TopTenList().List();
        j.Open('[');
        for (int place = 1; place <= 10; ++place) {
            if (IsEmptyPlace(list[place])) continue;
            j.Open('{');
            j.Key("place").Number(place);
            j.Key("name").Text(list[place].Name.view());
            j.Key("score").Number(list[place].Score);
            j.Close('}');
        }
        j.Close(']');
    }

    Session session_;
};

// ---- Free functions --------------------------------------------------------

val SettingFactors()
{
    const auto ints = [](const std::array<int, 3>& values) {
        val a = val::array();
        for (int x : values) a.call<void>("push", x);
        return a;
    };
    val v = val::object();
    v.set("level", ints(LevelFactors));
    v.set("substanceType", ints(SubstanceTypeFactors));
    v.set("taskType", ints(TaskTypeFactors));
    // The time's choices as the start settings show them, the last without a time limit.
    val times = val::array();
    for (int t = 1; t <= TimeSettingCount; ++t) times.call<void>("push", Utf8(TimeChoiceText(t)));
    v.set("timeChoices", times);
    return v;
}

val ReferenceListValue(const std::string& which, int level)
{
    ReferenceList list;
    if (which == "positive") list = ReferenceList::PositiveIons;
    else if (which == "negative") list = ReferenceList::NegativeIons;
    else if (which == "trivial") list = ReferenceList::TrivialNames;
    else ThrowRange("which: \"positive\", \"negative\" or \"trivial\"");
    Json j;
    j.Open('{');
    j.Key("title").Text(ReferenceCaption(list));
    j.Key("rows").Open('[');
    for (const ReferenceEntry& e : ReferenceEntries(list, level)) {
        j.Open('{');
        j.Key("formula").Text(e.Formula);
        j.Key("name").Text(e.Name);
        j.Key("charge").Number(e.Charge);
        j.Close('}');
    }
    j.Close(']');
    j.Close('}');
    return j.Value();
}

// The formula in runs as it is drawn: subscripts and raised charge signs apart.
val FormulaParts(const std::string& formula)
{
    const std::string text = Typed(formula);
    Json j;
    j.Open('[');
    std::size_t i = 0;
    while (i < text.size()) {
        const FormulaPlace place = FormulaPlaceOf(text[i]);
        std::size_t end = i + 1;
        while (end < text.size() && FormulaPlaceOf(text[end]) == place) ++end;
        j.Open('{');
        j.Key("text").Text(std::string_view(text).substr(i, end - i));
        j.Key("sub").Bool(place == FormulaPlace::Subscript);
        j.Key("sup").Bool(place == FormulaPlace::Raised);
        j.Close('}');
        i = end;
    }
    j.Close(']');
    return j.Value();
}

struct FormulaEdit {
    bool changed;
    std::string text;
    int caret;
};

// The formula field: the desktop editor's buffer decides what a typed
// character does, how long the answer may be and where the caret goes. From
// the field's text and its selection from anchor to caret (0-based, as the
// field counts them), the characters typed one by one.
FormulaEdit FormulaType(const std::string& text, int anchor, int caret, const std::string& typed, bool insertMode)
{
    FormulaBuffer buffer;
    const CharSet every = CharSet().set();
    for (char ch : Typed(text)) buffer.Type(ch, every, true);
    buffer.Select(anchor, caret);
    bool changed = false;
    for (char ch : Typed(typed))
        if (buffer.Type(ch, FormulaAnswerChars, insertMode) != FormulaBuffer::Typed::Ignored) changed = true;
    return {changed, changed ? Utf8(buffer.text().view()) : std::string(), buffer.caret()};
}

int BoxAfter(int box, int attempt, bool accepted) { return BoxAfterAnswer(box, attempt, accepted); }

val EssentialRowsValue(const val& rows)
{
    Json j;
    WriteRows(j, EssentialRows(RowsOfValue(rows)));
    return j.Value();
}

// The categories by code and label: a history kept before the codes names them by label.
val ErrorCategories()
{
    Json j;
    j.Open('[');
    for (ErrorCategory c : AllErrorCategories) {
        j.Open('{');
        j.Key("code").Utf8Text(CategoryName(c));
        j.Key("label").Text(CategoryLabel(c));
        j.Close('}');
    }
    j.Close(']');
    return j.Value();
}

// The file's beginning: the byte order mark by which spreadsheets know UTF-8,
// and the header row.
std::string CsvHeader() { return "\xEF\xBB\xBF" + CsvLine(CsvHeaderFields()); }

// An answer as the page keeps it (the view's lastAnswer, with its training and time).
CsvAnswer CsvAnswerOfValue(const val& a)
{
    CsvAnswer row;
    row.Training = a["training"].isNumber() ? static_cast<std::int64_t>(a["training"].as<double>()) : 0;
    row.Time = a["time"].as<std::string>();
    row.Practice = a["practice"].as<bool>();
    row.Level = SettingArgument(a["level"].as<int>(), "level: 1..3");
    row.Rows = RowsOfValue(a["rows"]);
    row.Attempt = a["attempt"].as<int>();
    row.Typed = Typed(a["typed"].as<std::string>());
    row.Accepted = a["accepted"].as<bool>();
    if (!row.Accepted) {
        const val d = a["diagnosis"];
        const int code = d.isNumber() ? d.as<int>()
                         : d.isString() && !d.as<std::string>().empty() ? std::stoi(d.as<std::string>())
                                                                          : -1;
        if (code >= 0 && code <= HighestDiagnosisCode) row.Diagnosis = static_cast<Diagnosis>(code);
        if (a["category"].isString()) {
            const std::string code = a["category"].as<std::string>();
            for (ErrorCategory c : AllErrorCategories)
                if (code == CategoryName(c)) row.Category = c;
        }
        // An answer kept before the page kept what it showed has none.
        if (a["shown"].isString()) row.Shown = Typed(a["shown"].as<std::string>());
    }
    row.Caret = a["caret"].isNumber() ? a["caret"].as<int>() : 0;
    row.Points = a["points"].as<int>();
    return row;
}

std::string CsvRow(const val& a) { return CsvLine(CsvAnswerFields(CsvAnswerOfValue(a))); }

// What a kept answer was told: the text shown, or for an answer kept before
// that, its diagnosis's message.
std::string KeptVerdictTextOf(const val& a)
{
    const CsvAnswer row = CsvAnswerOfValue(a);
    return Utf8(KeptVerdictText(row, ComposedExercise(row.Rows)));
}

std::string Version() { return ZENTORA_VERSION; }

// A span of milliseconds as SCORM 1.2 writes it (cmi.core.session_time).
std::string CmiTimespanOf(double milliseconds)
{
    return CmiTimespan(std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)));
}

std::string HandInFileNameOf(const std::string& pupil, int year, int month, int day)
{
    return HandInFileName(pupil, year, month, day);
}

// UTF-8 in and out: the notice quotes the character as it was typed.
std::string ForeignCharacterNotice(const std::string& typed) { return Session::ForeignCharacterNotice(typed); }

}  // namespace
}  // namespace zentora::web

EMSCRIPTEN_BINDINGS(zentora)
{
    using namespace emscripten;
    using zentora::web::FormulaEdit;
    using zentora::web::WebSession;
    value_object<FormulaEdit>("FormulaEdit")
        .field("changed", &FormulaEdit::changed)
        .field("text", &FormulaEdit::text)
        .field("caret", &FormulaEdit::caret);
    class_<WebSession>("Session")
        .constructor<std::uint32_t>()
        .constructor<std::uint32_t, const val&>()
        .function("openSettings", &WebSession::OpenSettings)
        .function("changeSettings", &WebSession::ChangeSettings)
        .function("cancelSettings", &WebSession::CancelSettings)
        .function("nextExercise", &WebSession::NextExercise)
        .function("submit", &WebSession::Submit)
        .function("stop", &WebSession::Stop)
        .function("tick", &WebSession::Tick)
        .function("openReview", &WebSession::OpenReview)
        .function("closeReview", &WebSession::CloseReview)
        .function("practiseMissed", &WebSession::PractiseMissed)
        .function("practiseWeak", &WebSession::PractiseWeak)
        .function("endPractice", &WebSession::EndPractice)
        .function("openTopTen", &WebSession::OpenTopTen)
        .function("enterTopTenName", &WebSession::EnterTopTenName)
        .function("closeTopTen", &WebSession::CloseTopTen)
        .function("loadTopTen", &WebSession::LoadTopTen)
        .function("view", &WebSession::View)
        .function("review", &WebSession::Review)
        .function("learningReport", &WebSession::LearningReport)
        .function("handIn", &WebSession::HandIn);
    function("settingFactors", &zentora::web::SettingFactors);
    function("referenceList", &zentora::web::ReferenceListValue);
    function("formulaParts", &zentora::web::FormulaParts);
    function("formulaType", &zentora::web::FormulaType);
    function("foreignCharacterNotice", &zentora::web::ForeignCharacterNotice);
    function("boxAfterAnswer", &zentora::web::BoxAfter);
    function("essentialRows", &zentora::web::EssentialRowsValue);
    function("errorCategories", &zentora::web::ErrorCategories);
    function("csvHeader", &zentora::web::CsvHeader);
    function("csvRow", &zentora::web::CsvRow);
    function("keptVerdictText", &zentora::web::KeptVerdictTextOf);
    function("version", &zentora::web::Version);
    function("cmiTimespan", &zentora::web::CmiTimespanOf);
    function("handInFileName", &zentora::web::HandInFileNameOf);
}
