// The engine for the browser: each function calls the library and converts
// its values to JavaScript. Texts cross as UTF-8; the library's are code page
// 1252, converted here and nowhere else.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/composition.h"
#include "core/charset.h"
#include "core/cp1252.h"
#include "core/formula_buffer.h"
#include "core/formula_drawing.h"
#include "core/reference_lists.h"
#include "core/score_file.h"
#include "core/exercise_record.h"
#include "evaluation/error_categories.h"
#include "evaluation/help_topics.h"
#include "evaluation/shown_message.h"
#include "exercise/answer_csv.h"
#include "exercise/boxes.h"
#include "exercise/practice_round.h"
#include "exercise/record_summary.h"
#include "exercise/score_factors.h"
#include "exercise/training.h"
#include "help_pages.h"

using emscripten::val;

namespace zentora::web {
namespace {

val Text(std::string_view cp1252) { return val(Cp1252ToUtf8(cp1252)); }

// An answer field's text: each character outside code page 1252 as the
// desktop's field gives it (ToCp1252).
std::string Typed(const std::string& utf8) { return Utf8ToCp1252(utf8); }

[[noreturn]] void ThrowRange(const char* what) { val::global("RangeError").new_(std::string(what)).throw_(); }

int SettingArgument(int value, const char* what)
{
    if (value < 1 || value > 3) ThrowRange(what);
    return value;
}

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

val RowsValue(const ExerciseRows& rows)
{
    val v = val::object();
    v.set("kind", KindName(rows.Kind));
    v.set("direction", DirectionName(rows.Direction));
    v.set("cation", rows.Cation);
    v.set("anion", rows.Anion);
    v.set("molecule", rows.Molecule);
    return v;
}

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

val SettingsValue(const StartSettingsRecord& s)
{
    val v = val::object();
    v.set("level", int(s.LevelSetting));
    v.set("substanceType", int(s.SubstanceTypeSetting));
    v.set("taskType", int(s.TaskTypeSetting));
    v.set("time", int(s.TimeSetting));
    return v;
}

StartSettingsRecord SettingsOfValue(const val& v)
{
    StartSettingsRecord s;
    s.LevelSetting = static_cast<std::uint8_t>(SettingArgument(v["level"].as<int>(), "level: 1..3"));
    s.SubstanceTypeSetting = static_cast<std::uint8_t>(SettingArgument(v["substanceType"].as<int>(), "substanceType: 1..3"));
    s.TaskTypeSetting = static_cast<std::uint8_t>(SettingArgument(v["taskType"].as<int>(), "taskType: 1..3"));
    s.TimeSetting = v["time"].isNumber() ? SettingArgument(v["time"].as<int>(), "time: 1..3") : 1;
    return s;
}

val IntArray(const std::array<int, 3>& values)
{
    val a = val::array();
    for (int x : values) a.call<void>("push", x);
    return a;
}

std::string HelpTopic(const Verdict& verdict, ExerciseKind kind, Direction direction)
{
    // "Hvorfor?" only where there is something to explain.
    if (!verdict.Diagnosis && !verdict.Hint) return "";
    return std::string(HelpTopicOf(verdict, kind, direction));
}

// An outcome's texts recur (the praise, the messages, the categories, the
// help topics): each becomes a JavaScript string once and is handed out
// again; decoding them anew cost a quarter of an answer's time in Chromium.
// Emptied when it grows large, as typed symbols make texts of their own.
val JsText(std::string_view cp1252)
{
    static std::unordered_map<std::string, val> made;
    const std::string key(cp1252);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    if (made.size() >= 4096) made.clear();
    return made.emplace(key, Text(cp1252)).first->second;
}

// One answer's outcome as the page reads it; a value object crosses in one
// conversion, where setting each field of a JavaScript object would cross
// once a field.
struct Outcome {
    bool accepted, repeated, settled, solutionShown;
    int attempt;
    val message = val::null(), verdictMessage = val::null();
    bool drawnAsFormula;
    val lead = val::null(), symbol = val::null();
    val hint = val::null();
    int caret, possibleScore;
    val diagnosis = val::null(), category = val::null(), helpTopic = val::null(), lastDiagnosis = val::null();
};

struct Hint {
    std::string lead, formula, name, text;
};

std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

Outcome OutcomeOf(const AnswerOutcome& out, ExerciseKind kind, Direction direction)
{
    const Verdict& v = out.Verdict;
    const val shown = JsText(ShownMessage(v).view());
    Outcome o{out.Verdict.Accepted, out.Repeated, out.Settled, out.SolutionShown, out.Attempt,
              shown, JsText(v.Message.view()), v.DrawnAsFormula, JsText(v.Lead.view()),
              JsText(v.Symbol.view()), val::null(), v.Caret, v.PossibleScore,
              JsText(v.Diagnosis ? std::to_string(CodeOf(*v.Diagnosis)) : std::string()),
              JsText(v.Accepted ? std::string_view() : CategoryLabel(CategoryOf(v))), JsText(HelpTopic(v, kind, direction)),
              out.SolutionShown ? shown : JsText({})};
    if (v.Hint && !HintShownAsMessage(v))
        o.hint = val(Hint{Utf8(v.Hint->Lead.view()), Utf8(v.Hint->Formula.view()), Utf8(v.Hint->Name.view()),
                          Utf8(v.Hint->Text().view())});
    return o;
}

val OutcomeValue(const AnswerOutcome& out, ExerciseKind kind, Direction direction)
{
    return val(OutcomeOf(out, kind, direction));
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

val RecordValue(const TrainingRecord& record)
{
    val r = val::object();
    r.set("practice", record.Practice);
    r.set("weak", record.WeakSubstances);
    r.set("started", double(std::chrono::duration_cast<std::chrono::milliseconds>(record.Started.time_since_epoch()).count()));
    r.set("settings", SettingsValue(record.Settings));
    val exercises = val::array();
    for (const RecordedExercise& e : record.Exercises) {
        val x = val::object();
        x.set("rows", RowsValue(e.Rows));
        x.set("settings", SettingsValue(e.Settings));
        x.set("formula", Text(e.Formula));
        x.set("name", Text(e.Name));
        x.set("pointsPossible", int(e.PointsPossible));
        x.set("pointsEarned", int(e.PointsEarned));
        x.set("result", ResultName(e.Result));
        x.set("timeSpentMs", double(e.TimeSpent.count()));
        val answers = val::array();
        int attempt = 0;
        for (const RecordedAnswer& a : e.Answers) {
            AnswerOutcome out;
            out.Verdict = a.Verdict;
            out.Attempt = ++attempt;
            out.SolutionShown = !a.Verdict.Accepted && e.Result == ExerciseResult::SolutionShown &&
                                attempt == static_cast<int>(e.Answers.size());
            out.Settled = a.Verdict.Accepted || out.SolutionShown;
            val answer = val::object();
            answer.set("typed", Text(a.Typed));
            answer.set("outcome", OutcomeValue(out, e.Rows.Kind, e.Rows.Direction));
            answers.call<void>("push", answer);
        }
        x.set("answers", answers);
        exercises.call<void>("push", x);
    }
    r.set("exercises", exercises);
    return r;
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

SharedState& Initialised(SharedState& s, std::uint32_t seed)
{
    InitialiseSharedState(s, seed, "");
    return s;
}

// One training with its own shared state, as the desktop program owns one.
class WebTraining {
public:
    explicit WebTraining(std::uint32_t seed) : training_(Initialised(state_, seed)) {}

    val Settings() const { return SettingsValue(state_.StartSettings); }

    bool ApplySettings(int level, int substanceType, int taskType, int time)
    {
        StartSettingsRecord chosen;
        chosen.LevelSetting = static_cast<std::uint8_t>(SettingArgument(level, "level: 1..3"));
        chosen.SubstanceTypeSetting = static_cast<std::uint8_t>(SettingArgument(substanceType, "substanceType: 1..3"));
        chosen.TaskTypeSetting = static_cast<std::uint8_t>(SettingArgument(taskType, "taskType: 1..3"));
        chosen.TimeSetting = SettingArgument(time, "time: 1..3");
        const std::int32_t previousTime = state_.StartSettings.TimeSetting;
        state_.StartSettings = chosen;
        return training_.CloseStartSettings(previousTime);
    }

    std::string NewExercise()
    {
        switch (training_.NewExercise()) {
        case NewExerciseResult::Posed: return "posed";
        case NewExerciseResult::TimeIsUp: return "timeUp";
        case NewExerciseResult::PracticeOver: return "practiceOver";
        }
        return "";
    }

    val Exercise() const
    {
        val e = val::object();
        e.set("kind", KindName(training_.Kind()));
        e.set("direction", DirectionName(training_.Direction()));
        e.set("formula", Text(training_.Formula()));
        e.set("name", Text(training_.Name().view()));
        e.set("state", StateName(training_.State()));
        e.set("attempt", training_.Attempt());
        e.set("possibleScore", training_.PossibleScore());
        e.set("helpTopic", HelpTopic());
        return e;
    }

    Outcome Submit(const std::string& answer)
    {
        const AnswerOutcome out = training_.SubmitAnswer(Typed(answer));
        return OutcomeOf(out, training_.Kind(), training_.Direction());
    }

    void Stop() { training_.Stop(); }
    bool Tick() { return training_.Tick(); }
    int SecondsLeft() const { return training_.SecondsLeft(); }
    bool ClockRunning() const { return training_.ClockRunning(); }
    int TotalScore() const { return training_.TotalScore(); }
    int TotalPossible() const { return training_.TotalPossible(); }
    int PossibleScore() const { return training_.PossibleScore(); }
    bool CloseTopTen(bool nameEntered) { return training_.CloseTopTen(nameEntered); }

    int StartMissedPractice()
    {
        std::vector<ExerciseRows> missed = MissedExercises(training_.Record());
        if (missed.empty()) return 0;
        const int count = static_cast<int>(missed.size());
        training_.StartPractice(std::move(missed));
        return count;
    }

    void StartPractice(const val& rowsArray, bool weak)
    {
        std::vector<ExerciseRows> rows;
        const int n = rowsArray["length"].as<int>();
        for (int i = 0; i < n; ++i) rows.push_back(RowsOfValue(rowsArray[i]));
        training_.StartPractice(std::move(rows), weak);
    }

    void EndPractice() { training_.EndPractice(); }
    bool InPractice() const { return training_.InPractice(); }
    int PracticeLeft() const { return training_.Practice() ? static_cast<int>(training_.Practice()->Left()) : 0; }
    int PracticeTotal() const { return training_.Practice() ? static_cast<int>(training_.Practice()->Total()) : 0; }
    bool PracticeFinished() const { return training_.Practice() && training_.Practice()->Finished(); }

    val Record() const { return RecordValue(training_.CurrentRecord()); }
    val TrainingRecord() const { return RecordValue(training_.Record()); }

    val Summary() const
    {
        const RecordSummary s = Summarise(training_.CurrentRecord());
        val v = val::object();
        v.set("exercises", s.Exercises);
        v.set("rightFirstTime", s.RightFirstTime);
        v.set("rightLater", s.RightLater);
        v.set("solutionShown", s.SolutionShown);
        v.set("stopped", s.Stopped);
        v.set("open", s.Open);
        v.set("pointsEarned", int(s.PointsEarned));
        v.set("pointsPossible", int(s.PointsPossible));
        v.set("wrongAnswers", s.WrongAnswers);
        val categories = val::array();
        for (ErrorCategory c : AllErrorCategories) {
            val entry = val::object();
            entry.set("name", Text(CategoryLabel(c)));
            entry.set("count", s.Errors(c));
            categories.call<void>("push", entry);
        }
        v.set("categories", categories);
        return v;
    }

    // "Øv svage stoffer" from the page's boxes, drawn by this training's
    // random source and settings, as the desktop draws them.
    val SelectWeak(const val& boxes, int count);

private:
    std::string HelpTopic() const
    {
        // F1: the last answer's rule, else the rules of the direction.
        if (training_.State() == ExerciseState::None && training_.Kind() == ExerciseKind::None) return "programmet";
        const AnswerOutcome& last = training_.LastOutcome();
        return std::string(last.Attempt > 0 ? HelpTopicOf(last.Verdict, training_.Kind(), training_.Direction())
                                            : HelpTopicOf(training_.Kind(), training_.Direction()));
    }

    SharedState state_;
    Training training_;
};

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

val RowsArray(const std::vector<ExerciseRows>& rows)
{
    val a = val::array();
    for (const ExerciseRows& r : rows) a.call<void>("push", RowsValue(r));
    return a;
}

val WebTraining::SelectWeak(const val& boxes, int count)
{
    return RowsArray(SelectWeakSubstances(BoxesOfValue(boxes), state_.StartSettings, state_.Random,
                                          static_cast<std::size_t>(std::max(count, 0))));
}

val SettingFactors()
{
    val v = val::object();
    v.set("level", IntArray(LevelFactors));
    v.set("substanceType", IntArray(SubstanceTypeFactors));
    v.set("taskType", IntArray(TaskTypeFactors));
    v.set("minutes", IntArray({MinutesOfTimeSetting(1), MinutesOfTimeSetting(2), MinutesOfTimeSetting(3)}));
    return v;
}

int TopTenPlace(const val& scores, int total)
{
    TopTenTable list{};
    const int n = std::min(scores["length"].as<int>(), 10);
    for (int i = 0; i < n; ++i) list[i + 1].Score = scores[i].as<int>();
    return FindTopTenPosition(list, total);
}

val ReferenceListValue(const std::string& which, int level)
{
    ReferenceList list;
    if (which == "positive") list = ReferenceList::PositiveIons;
    else if (which == "negative") list = ReferenceList::NegativeIons;
    else if (which == "trivial") list = ReferenceList::TrivialNames;
    else ThrowRange("which: \"positive\", \"negative\" or \"trivial\"");
    val v = val::object();
    v.set("title", Text(ReferenceCaption(list)));
    val rows = val::array();
    for (const ReferenceEntry& e : ReferenceEntries(list, level)) {
        val row = val::object();
        row.set("formula", Text(e.Formula));
        row.set("name", Text(e.Name));
        row.set("charge", e.Charge);
        rows.call<void>("push", row);
    }
    v.set("rows", rows);
    return v;
}

// The formula in runs as it is drawn: subscripts and raised charge signs apart.
val FormulaParts(const std::string& formula)
{
    val parts = val::array();
    const std::string text = Typed(formula);
    std::size_t i = 0;
    while (i < text.size()) {
        const FormulaPlace place = FormulaPlaceOf(text[i]);
        std::size_t j = i + 1;
        while (j < text.size() && FormulaPlaceOf(text[j]) == place) ++j;
        val part = val::object();
        part.set("text", Text(std::string_view(text).substr(i, j - i)));
        part.set("sub", place == FormulaPlace::Subscript);
        part.set("sup", place == FormulaPlace::Raised);
        parts.call<void>("push", part);
        i = j;
    }
    return parts;
}

// The formula field: the desktop editor's buffer decides what a typed
// character does, how long the answer may be and where the caret goes.

// The characters the desktop's formula dialog gives its editor.

// The buffer holding the field's text (code page 1252), nothing selected.
FormulaBuffer BufferOf(std::string_view text)
{
    FormulaBuffer buffer;
    const CharSet every = CharSet().set();
    for (char ch : text) buffer.Type(ch, every, true);
    return buffer;
}

struct FormulaEdit {
    bool changed;
    std::string text;
    int caret;
};

// What typing does to the field: its text, the selection from anchor to caret
// (0-based, as the field counts them), the characters typed one by one.
FormulaEdit FormulaType(const std::string& text, int anchor, int caret, const std::string& typed, bool insertMode)
{
    FormulaBuffer buffer = BufferOf(Typed(text));
    const int size = static_cast<int>(buffer.size());
    anchor = std::clamp(anchor, 0, size);
    caret = std::clamp(caret, 0, size);
    // The buffer moves its caret only as the keys do.
    buffer.Home();
    for (int i = 0; i < anchor; ++i) buffer.Right();
    while (buffer.caret() < caret) buffer.Right(true);
    while (buffer.caret() > caret) buffer.Left(true);
    bool changed = false;
    for (char ch : Typed(typed))
        if (buffer.Type(ch, FormulaAnswerChars, insertMode) != FormulaBuffer::Typed::Ignored) changed = true;
    return {changed, changed ? Utf8(buffer.text().view()) : std::string(), buffer.caret()};
}

// Where the caret goes in the answer as typed after a miss: 0-based.
int FormulaCaretAfterError(const std::string& typed, int evaluationCaret)
{
    FormulaBuffer buffer = BufferOf(Typed(typed));
    buffer.PlaceAtError(buffer.text(), evaluationCaret);
    return buffer.caret();
}

// The name field's caret after a wrong answer, as the desktop's name dialog puts it.
int NameCaretAfterError(const std::string& typed, int evaluationCaret) { return CaretAfterError(Typed(typed), evaluationCaret); }

std::string HelpPageOf(const std::string& topic)
{
    for (const HelpPage& p : HelpPages())
        if (p.Topic == topic) return std::string(p.Page);
    return "index.html";
}

int BoxAfter(int box, int attempt, bool accepted) { return BoxAfterAnswer(box, attempt, accepted); }

val SelectWeak(const val& boxes, const val& settings, int count)
{
    RandomSource random;
    random.SeedFromTimeOfDay();
    return RowsArray(SelectWeakSubstances(BoxesOfValue(boxes), SettingsOfValue(settings), random,
                                          static_cast<std::size_t>(std::max(count, 0))));
}

// The file's beginning: the byte order mark by which spreadsheets know UTF-8,
// and the header row.
std::string CsvHeader() { return "\xEF\xBB\xBF" + CsvLine(CsvHeaderFields()); }

std::string CsvRow(const val& a)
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
        const int code = d.isNumber() ? d.as<int>() : d.isString() && !d.as<std::string>().empty() ? std::stoi(d.as<std::string>()) : -1;
        if (code >= 0 && code <= HighestDiagnosisCode) row.Diagnosis = static_cast<Diagnosis>(code);
    }
    row.Caret = a["caret"].isNumber() ? a["caret"].as<int>() : 0;
    // The category as the review names it; the history keeps the category of the verdict.
    if (a["category"].isString())
        for (ErrorCategory c : AllErrorCategories)
            if (Cp1252ToUtf8(CategoryLabel(c)) == a["category"].as<std::string>()) row.Category = c;
    row.Points = a["points"].as<int>();
    return CsvLine(CsvAnswerFields(row));
}

std::string Version() { return ZENTORA_VERSION; }

}  // namespace
}  // namespace zentora::web

EMSCRIPTEN_BINDINGS(zentora)
{
    using namespace emscripten;
    using zentora::web::Hint;
    using zentora::web::Outcome;
    value_object<Hint>("Hint")
        .field("lead", &Hint::lead)
        .field("formula", &Hint::formula)
        .field("name", &Hint::name)
        .field("text", &Hint::text);
    using zentora::web::WebTraining;
    using zentora::web::FormulaEdit;
    value_object<FormulaEdit>("FormulaEdit")
        .field("changed", &FormulaEdit::changed)
        .field("text", &FormulaEdit::text)
        .field("caret", &FormulaEdit::caret);
    value_object<Outcome>("Outcome")
        .field("accepted", &Outcome::accepted)
        .field("repeated", &Outcome::repeated)
        .field("settled", &Outcome::settled)
        .field("solutionShown", &Outcome::solutionShown)
        .field("attempt", &Outcome::attempt)
        .field("message", &Outcome::message)
        .field("verdictMessage", &Outcome::verdictMessage)
        .field("drawnAsFormula", &Outcome::drawnAsFormula)
        .field("lead", &Outcome::lead)
        .field("symbol", &Outcome::symbol)
        .field("hint", &Outcome::hint)
        .field("caret", &Outcome::caret)
        .field("possibleScore", &Outcome::possibleScore)
        .field("diagnosis", &Outcome::diagnosis)
        .field("category", &Outcome::category)
        .field("helpTopic", &Outcome::helpTopic)
        .field("lastDiagnosis", &Outcome::lastDiagnosis);
    class_<WebTraining>("Training")
        .constructor<std::uint32_t>()
        .function("settings", &WebTraining::Settings)
        .function("applySettings", &WebTraining::ApplySettings)
        .function("newExercise", &WebTraining::NewExercise)
        .function("exercise", &WebTraining::Exercise)
        .function("submit", &WebTraining::Submit)
        .function("stop", &WebTraining::Stop)
        .function("tick", &WebTraining::Tick)
        .function("secondsLeft", &WebTraining::SecondsLeft)
        .function("clockRunning", &WebTraining::ClockRunning)
        .function("totalScore", &WebTraining::TotalScore)
        .function("totalPossible", &WebTraining::TotalPossible)
        .function("possibleScore", &WebTraining::PossibleScore)
        .function("closeTopTen", &WebTraining::CloseTopTen)
        .function("startMissedPractice", &WebTraining::StartMissedPractice)
        .function("startPractice", &WebTraining::StartPractice)
        .function("endPractice", &WebTraining::EndPractice)
        .function("inPractice", &WebTraining::InPractice)
        .function("practiceLeft", &WebTraining::PracticeLeft)
        .function("practiceTotal", &WebTraining::PracticeTotal)
        .function("practiceFinished", &WebTraining::PracticeFinished)
        .function("record", &WebTraining::Record)
        .function("trainingRecord", &WebTraining::TrainingRecord)
        .function("summary", &WebTraining::Summary)
        .function("selectWeak", &WebTraining::SelectWeak);
    function("settingFactors", &zentora::web::SettingFactors);
    function("topTenPlace", &zentora::web::TopTenPlace);
    function("referenceList", &zentora::web::ReferenceListValue);
    function("formulaParts", &zentora::web::FormulaParts);
    function("formulaType", &zentora::web::FormulaType);
    function("formulaCaretAfterError", &zentora::web::FormulaCaretAfterError);
    function("nameCaretAfterError", &zentora::web::NameCaretAfterError);
    function("helpPage", &zentora::web::HelpPageOf);
    function("boxAfterAnswer", &zentora::web::BoxAfter);
    function("selectWeak", &zentora::web::SelectWeak);
    function("csvHeader", &zentora::web::CsvHeader);
    function("csvRow", &zentora::web::CsvRow);
    function("version", &zentora::web::Version);
}
