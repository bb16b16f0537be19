// Writes the table the browser edition's engine is checked against: sessions
// driven through the native library with a fixed seed, every step with what
// the desktop program shows for it, one JSON object a line. replay.mjs sends
// the same steps through the WebAssembly binding and compares.
//
// Usage: zentora_web_differential [OUT.jsonl]

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/text_pieces.h"
#include "core/exercise_record.h"
#include "core/formula_buffer.h"
#include "evaluation/error_categories.h"
#include "evaluation/shown_message.h"
#include "exercise/answer_csv.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "exercise/session.h"
#include "tests/support/answers.h"

namespace zentora {
namespace {

std::string Json(std::string_view utf8)
{
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

std::string Text(std::string_view cp1252) { return Json(Cp1252ToUtf8(cp1252)); }
const char* Bool(bool b) { return b ? "true" : "false"; }

// A line in the pieces the page draws it in.
std::string PiecesJson(std::string_view text)
{
    std::string out = "[";
    for (const TextPiece& p : FormulaPieces(text)) {
        if (out.size() > 1) out += ',';
        out += "{\"text\":" + Text(p.Text) + ",\"formula\":" + Bool(p.Formula) + ",\"charge\":" + Text(p.Charge) +
               ",\"written\":" + Text(p.Written) + "}";
    }
    return out + "]";
}

// What the exercise shows of the last answer's outcome: the binding's view
// has the same fields. typed: the answer as recorded.
std::string OutcomeJson(const AnswerOutcome& out, std::string_view typed)
{
    const Verdict& v = out.Verdict;
    std::ostringstream o;
    o << "{\"attempt\":" << out.Attempt << ",\"accepted\":" << Bool(v.Accepted) << ",\"settled\":" << Bool(out.Settled)
      << ",\"solutionShown\":" << Bool(out.SolutionShown) << ",\"message\":" << Text(ShownMessage(v).view())
      << ",\"messagePieces\":" << PiecesJson(ShownMessage(v).view())
      << ",\"verdictMessage\":" << Text(v.Message.view()) << ",\"drawnAsFormula\":" << Bool(v.DrawnAsFormula)
      << ",\"lead\":" << Text(v.Lead.view()) << ",\"symbol\":" << Text(v.Symbol.view()) << ",\"hint\":";
    if (v.Hint && !HintShownAsMessage(v))
        o << "{\"lead\":" << Text(v.Hint->Lead.view()) << ",\"leadPieces\":" << PiecesJson(v.Hint->Lead.view())
          << ",\"formula\":" << Text(v.Hint->Formula.view())
          << ",\"name\":" << Text(v.Hint->Name.view()) << ",\"text\":" << Text(v.Hint->Text().view()) << "}";
    else
        o << "null";
    o << ",\"caret\":" << v.Caret << ",\"caretAt\":" << CaretAfterError(typed, v.Caret)
      << ",\"possibleScore\":" << v.PossibleScore << ",\"diagnosis\":"
      << Json(v.Diagnosis ? std::to_string(CodeOf(*v.Diagnosis)) : "") << ",\"categoryLabel\":"
      << (v.Accepted ? Json("") : Text(CategoryLabel(CategoryOf(v)))) << ",\"lastDiagnosis\":"
      << (out.SolutionShown ? Text(ShownMessage(v).view()) : Json("")) << "}";
    return o.str();
}

// Answers a learner types: the right one, slips of it, random edits.
class Typist {
public:
    explicit Typist(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // One slip of a right answer (code page 1252).
    std::string Slip(std::string s)
    {
        if (s.empty()) return "x";
        const std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(s.size())));
        switch (Below(9)) {
        case 0: s.erase(at, 1); break;                                   // a letter left out
        case 1: if (at + 1 < s.size()) std::swap(s[at], s[at + 1]); break;  // two swapped
        case 2: s.insert(at, 1, s[at]); break;                          // one doubled
        case 3: s[at] = static_cast<char>(s[at] ^ 0x20); break;         // the case of one letter
        case 4: {                                                        // another digit, or one added
            const std::size_t d = s.find_first_of("23456789");
            if (d != std::string::npos) s[d] = static_cast<char>('2' + Below(8));
            else s.insert(at, 1, static_cast<char>('2' + Below(3)));
            break;
        }
        case 5: s.insert(at, " "); break;                               // a space
        case 6: {                                                        // the everyday spelling
            for (auto [from, to] : {std::pair{"ch", "k"}, std::pair{"c", "k"}, std::pair{"f", "ph"}}) {
                if (const std::size_t p = s.find(from); p != std::string::npos) {
                    s.replace(p, std::string_view(from).size(), to);
                    break;
                }
            }
            break;
        }
        case 7: s = " " + s + "  "; break;                              // spaces around: still right
        default: s.erase(at); break;                                     // cut short
        }
        return s;
    }

    // Random characters changed, inserted or removed.
    std::string Edit(std::string s)
    {
        static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()+-., \xE6\xF8\xE5\xC6\xD8\xC5";
        const int edits = 1 + Below(4);
        for (int i = 0; i < edits; ++i) {
            const char c = alphabet[static_cast<std::size_t>(Below(static_cast<int>(alphabet.size())))];
            const std::size_t at = s.empty() ? 0 : static_cast<std::size_t>(Below(static_cast<int>(s.size())));
            switch (Below(3)) {
            case 0: if (!s.empty()) s[at] = c; else s += c; break;
            case 1: s.insert(at, 1, c); break;
            default: if (!s.empty()) s.erase(at, 1); break;
            }
        }
        return s;
    }

    // UTF-8 with characters the desktop field folds or replaces.
    std::string Foreign(const std::string& cp1252)
    {
        static const char* const inserts[] = {"\xC5\x82", "\xCE\xA9", "\xF0\x9F\x98\x80", "\xE2\x88\x92", "\xC3\xA6\xC3\xB8\xC3\xA5",
                                              "\xE2\x80\x83", "\xC3\x86", "\xE2\x82\xAC", "\xE4\xB8\xAD", "\xCC\x81"};
        std::string utf8 = Cp1252ToUtf8(cp1252);
        // At a character boundary: before an ASCII byte or the end.
        std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(utf8.size()) + 1));
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
        utf8.insert(at, inserts[Below(10)]);
        return utf8;
    }

private:
    std::mt19937 random_;
};

struct Writer {
    std::ostream& out;
    long answers = 0;
    void Line(const std::string& s) { out << s << '\n'; }
};

// What the session shows after a step: its phase and where the keyboard
// belongs, the status line, the line beneath the answer, "Hvorfor?" and F1,
// the review's and the top ten's lines while they are open.
std::string Shown(const Session& s)
{
    const StatusTexts status = s.Status();
    std::string out = std::string(",\"phase\":\"") + PhaseName(s.Phase()) + "\",\"keyboard\":\"" +
                      KeyboardPlaceName(s.Controls().Keyboard) + "\",\"status\":[" + Text(status.Time) + "," +
                      Text(status.PossibleScore) + "," + Text(status.TotalScore) + "],\"instruction\":" +
                      Text(s.Instruction()) + ",\"why\":" + Json(s.WhyTopic()) + ",\"help\":" + Json(s.HelpTopic());
    out += ",\"review\":";
    if (s.Phase() == SessionPhase::Review)
        out += "{\"result\":" + Text(ReviewResultText(Summarise(s.ReviewRecord()))) + ",\"close\":" +
               Text(s.ReviewCloseText()) + ",\"practiseMissedText\":" + Text(s.PractiseMissedText()) + "}";
    else
        out += "null";
    out += ",\"topTen\":";
    if (s.Phase() == SessionPhase::TopTen) {
        const TopTenView top = s.TopTenShown();
        out += "{\"result\":" + Text(top.ResultLine) + ",\"message\":" + Text(top.MessageLine) + "}";
    } else {
        out += "null";
    }
    return out;
}

// The outcome the view shows after an answer: the last judged answer's.
std::string LastOutcomeJson(const Session& s)
{
    const Training& t = s.Training();
    const TrainingRecord& record = t.CurrentRecord();
    if (t.LastOutcome().Attempt == 0 || record.Exercises.empty() || record.Exercises.back().Answers.empty())
        return "null";
    return OutcomeJson(t.LastOutcome(), record.Exercises.back().Answers.back().Typed);
}

// Sends one UTF-8 answer as the desktop's field does and writes the step.
void Submit(Writer& w, Session& s, const std::string& utf8)
{
    const AnswerOutcome out = s.Submit(Utf8ToCp1252(utf8));
    const Training& t = s.Training();
    w.answers += 1;
    const bool judged = out.Judged();
    const KeptPoints kept = KeptTrainingPoints(t.CurrentRecord());
    w.Line("{\"op\":\"submit\",\"answer\":" + Json(utf8) + ",\"judged\":" + Bool(judged) + ",\"outcome\":" +
           LastOutcomeJson(s) + ",\"totalScore\":" + std::to_string(t.TotalScore()) + ",\"totalPossible\":" +
           std::to_string(t.TotalPossible()) + ",\"kept\":[" + std::to_string(kept.Earned) + "," +
           std::to_string(kept.Possible) + "]" + Shown(s) + "}");
}

void NewExercise(Writer& w, Session& s)
{
    s.NextExercise();
    const Training& t = s.Training();
    w.Line(std::string("{\"op\":\"new\",\"formula\":") + Text(t.Formula()) + ",\"name\":" + Text(t.Name().view()) +
           ",\"possibleScore\":" + std::to_string(t.PossibleScore()) + Shown(s) + "}");
}

// The record now: the table's heading and rows, the answers kept in it and
// their rows of the CSV export.
void RecordTyped(Writer& w, const Session& s)
{
    const TrainingRecord& record = s.Training().CurrentRecord();
    std::string typed = "[", csv = "[", rows = "[";
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const ExerciseRowText r = RowText(record, i);
        rows += std::string(rows.size() > 1 ? "," : "") + "[" + Text(r.Number) + "," + Text(r.Formula) + "," +
                Text(r.Name) + "," + Text(r.Asked) + "," + Text(r.Answers) + "," + Text(r.Result) + "," +
                Text(r.Points) + "]";
        for (std::size_t a = 0; a < record.Exercises[i].Answers.size(); ++a) {
            typed += (typed.size() > 1 ? "," : "") + Text(record.Exercises[i].Answers[a].Typed);
            CsvAnswer row = KeptAnswer(record, i, a);
            row.Training = 1;
            row.Time = "2026-01-01 08:00:00";
            csv += (csv.size() > 1 ? "," : "") + Json(CsvLine(CsvAnswerFields(row)));
        }
    }
    w.Line("{\"op\":\"record\",\"heading\":" + Text(RecordHeading(record)) + ",\"rows\":" + rows + "],\"typed\":" +
           typed + "],\"csv\":" + csv + "]}");
}

void OneExercise(Writer& w, Session& s, Typist& typist)
{
    NewExercise(w, s);
    const Training& t = s.Training();
    if (!t.IsOpen()) return;
    const std::string right = testing::RightAnswer(t);
    const std::string rightUtf8 = Cp1252ToUtf8(right);
    switch (typist.Below(8)) {
    case 0: Submit(w, s, rightUtf8); break;
    case 1:  // a slip, then right
        Submit(w, s, Cp1252ToUtf8(typist.Slip(right)));
        Submit(w, s, rightUtf8);
        break;
    case 2:  // three misses: the solution; one more answer is not judged
        for (int i = 0; i < 3; ++i) Submit(w, s, Cp1252ToUtf8(typist.Edit(right)));
        Submit(w, s, rightUtf8);
        break;
    case 3: {  // a miss sent twice unchanged, then another slip, then right
        const std::string miss = Cp1252ToUtf8(typist.Slip(right));
        Submit(w, s, miss);
        Submit(w, s, miss);
        Submit(w, s, Cp1252ToUtf8(typist.Slip(right)));
        Submit(w, s, rightUtf8);
        break;
    }
    case 4:  // characters from outside code page 1252
        Submit(w, s, typist.Foreign(right));
        Submit(w, s, typist.Foreign(right));
        break;
    case 5:  // stopped after a slip
        Submit(w, s, Cp1252ToUtf8(typist.Slip(right)));
        s.Stop();
        w.Line("{\"op\":\"stop\"" + Shown(s) + "}");
        break;
    case 6:  // an empty answer (Enter once too often), then the slips a learner makes most
        Submit(w, s, "  ");
        Submit(w, s, Cp1252ToUtf8(typist.Slip(typist.Slip(right))));
        Submit(w, s, Cp1252ToUtf8(typist.Slip(right)));
        Submit(w, s, Cp1252ToUtf8(typist.Slip(right)));
        break;
    default:  // left open: "Nyt stof" comes next
        Submit(w, s, Cp1252ToUtf8(typist.Edit(right)));
        break;
    }
}

}  // namespace
}  // namespace zentora

int main(int argc, char** argv)
{
    using namespace zentora;
    std::ofstream file;
    if (argc > 1) file.open(argv[1], std::ios::binary);
    Writer w{argc > 1 ? static_cast<std::ostream&>(file) : std::cout};
    Typist typist(20241215);
    std::uint32_t seed = 4711;
    // Every level, substance type and task type, each time setting in turn.
    for (int level = 1; level <= 3; ++level)
        for (int substance = 1; substance <= 3; ++substance)
            for (int task = 1; task <= 3; ++task) {
                const int time = 1 + (level + substance + task) % TimeSettingCount;
                RandomSource random;
                random.Seed(seed);
                Session s(random);
                StartSettingsRecord chosen;
                chosen.LevelSetting = static_cast<std::uint8_t>(level);
                chosen.SubstanceTypeSetting = static_cast<std::uint8_t>(substance);
                chosen.TaskTypeSetting = static_cast<std::uint8_t>(task);
                chosen.TimeSetting = time;
                s.OpenSettings();
                s.ChangeSettings(chosen);
                w.Line("{\"op\":\"session\",\"seed\":" + std::to_string(seed) + ",\"settings\":[" +
                       std::to_string(level) + "," + std::to_string(substance) + "," + std::to_string(task) + "," +
                       std::to_string(time) + "]" + Shown(s) + "}");
                const Training& t = s.Training();
                for (int n = 0; n < 75; ++n) OneExercise(w, s, typist);
                RecordTyped(w, s);
                // The missed ones again from the review, until the round is over.
                s.OpenReview();
                w.Line("{\"op\":\"openReview\"" + Shown(s) + "}");
                const bool started = s.PractiseMissed(true);
                w.Line(std::string("{\"op\":\"practiseMissed\",\"started\":") + Bool(started) + Shown(s) + "}");
                if (started) {
                    for (int n = 0; n < 6 && t.InPractice(); ++n) {
                        if (t.IsOpen()) Submit(w, s, Cp1252ToUtf8(testing::RightAnswer(t)));
                        OneExercise(w, s, typist);
                    }
                    if (t.InPractice()) RecordTyped(w, s);
                    s.EndPractice();
                    w.Line("{\"op\":\"endPractice\"" + Shown(s) + "}");
                } else {
                    s.CloseReview();
                    w.Line("{\"op\":\"closeReview\"" + Shown(s) + "}");
                }
                // What a number of seconds said, and what they left.
                auto ticks = [&](int count) {
                    std::string said;
                    for (int i = 0; i < count; ++i)
                        if (const std::string text = s.Tick(); !text.empty()) said += (said.empty() ? "" : ",") + Text(text);
                    w.Line("{\"op\":\"tick\",\"count\":" + std::to_string(count) + ",\"secondsLeft\":" +
                           std::to_string(t.SecondsLeft()) + ",\"said\":[" + said + "]" + Shown(s) + "}");
                };
                // Without a time limit a wait longer than any time ends nothing, and the top ten takes no name.
                if (!t.Timed()) {
                    ticks(15 * 60 + 1);
                    s.OpenTopTen();
                    w.Line("{\"op\":\"openTopTen\"" + Shown(s) + "}");
                }
                // The clock to its end: the review, then the top ten with a name, then the next training.
                for (int left = t.SecondsLeft(); left > 0 && t.ClockStarted();) {
                    const int count = left > 1 ? left - 1 : 1;
                    ticks(count);
                    left -= count;
                }
                s.CloseReview();
                w.Line("{\"op\":\"closeReview\"" + Shown(s) + "}");
                const std::string name = "\xC5" "se \xD8" "deg\xE5" "rd";  // Åse Ødegård
                const TopTenNameResult entered = s.EnterTopTenName(name);
                w.Line("{\"op\":\"name\",\"text\":" + Text(name) + ",\"entered\":" +
                       Bool(entered == TopTenNameResult::Entered) + Shown(s) + "}");
                s.CloseTopTen();
                w.Line("{\"op\":\"closeTopTen\"" + Shown(s) + "}");
                seed = seed * 2654435761u + 12345u;
            }
    std::cerr << w.answers << " answers written\n";
    return 0;
}
