#pragma once
// The scripted session of tests/transcript: its steps read from
// session_script.json, and what the session says is to be shown after each,
// written as the transcript both front ends must show (see
// tests/transcript/README.md).

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
#include "core/text_primitives.h"
#include "evaluation/shown_message.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"
#include "exercise/session.h"

namespace zentora::testing {

struct ScriptStep {
    std::string Do;
    std::string Text;           // answer, name (UTF-8)
    std::vector<int> Choose;    // settings
    bool Cancel = false;        // settings
    int Seconds = 0;            // wait
};

struct Script {
    std::uint32_t Seed = 0;
    std::vector<ScriptStep> Steps;
};

inline std::string TranscriptFolder() { return std::string(ZENTORA_SOURCE_DIR) + "/tests/transcript/"; }

// The script's few kinds of value, read without a JSON library: each step is
// one flat object on a line of its own.
inline Script ReadScript(const std::string& path)
{
    std::ifstream in(path);
    Script script;
    std::string line;
    auto value = [](const std::string& l, const std::string& key) -> std::string {
        const std::size_t k = l.find("\"" + key + "\":");
        if (k == std::string::npos) return {};
        std::size_t v = l.find_first_not_of(' ', k + key.size() + 3);
        if (l[v] == '"') {
            std::string out;
            for (std::size_t i = v + 1; i < l.size() && l[i] != '"'; ++i) out += l[i] == '\\' ? l[++i] : l[i];
            return out;
        }
        const std::size_t end = l.find_first_of(",}", l[v] == '[' ? l.find(']', v) : v);
        return l.substr(v, end - v);
    };
    while (std::getline(in, line)) {
        if (line.find("\"seed\":") != std::string::npos) script.Seed = static_cast<std::uint32_t>(std::stoul(value(line, "seed")));
        if (line.find("\"do\":") == std::string::npos) continue;
        ScriptStep step;
        step.Do = value(line, "do");
        step.Text = value(line, "text");
        step.Cancel = value(line, "cancel") == "true";
        if (const std::string s = value(line, "seconds"); !s.empty()) step.Seconds = std::stoi(s);
        if (const std::string c = value(line, "choose"); !c.empty())
            for (char ch : c)
                if (ch >= '0' && ch <= '9') step.Choose.push_back(ch - '0');
        script.Steps.push_back(step);
    }
    return script;
}

inline std::string StepName(const ScriptStep& step)
{
    if (step.Do == "answer" || step.Do == "name") return step.Do + " " + step.Text;
    if (step.Do == "wait") return "wait " + std::to_string(step.Seconds);
    if (step.Do == "settings") return step.Cancel ? "settings cancel" : "settings choose";
    return step.Do;
}

inline std::string Json(std::string_view utf8)
{
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// One entry of the transcript: what is shown after a step, every text UTF-8.
struct ShownExercise {
    std::string Given, Instruction, Message, Hint, Solution;
    bool Why = false;
};
struct ShownReview {
    std::string Result, Close;
    std::vector<std::vector<std::string>> Rows;  // number, formula, name, result, points
};
struct ShownTopTen {
    std::string Result, Message;
};
struct ShownEntry {
    std::string Step, Phase;
    bool Practice = false;
    std::vector<std::string> Status;  // time, possible score, total
    std::optional<ShownExercise> Exercise;
    std::string TableHeading;
    std::vector<std::vector<std::string>> TableRows;
    std::optional<ShownReview> Review;
    std::optional<ShownTopTen> TopTen;
};

// Spaces at either end do not count.
inline std::string TextJson(std::string_view utf8)
{
    std::string text(utf8);
    TrimSpaces(text);
    return Json(text);
}

inline std::string RowsJson(const std::vector<std::vector<std::string>>& rows)
{
    std::string out = "[";
    for (const auto& row : rows) {
        out += out.size() > 1 ? ", [" : "[";
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? ", " : "") + TextJson(row[i]);
        out += "]";
    }
    return out + "]";
}

inline std::string FormatEntry(const ShownEntry& e)
{
    std::ostringstream o;
    o << "  {\"step\": " << Json(e.Step) << ", \"phase\": \"" << e.Phase << "\", \"practice\": "
      << (e.Practice ? "true" : "false") << ",\n   \"status\": [";
    for (std::size_t i = 0; i < e.Status.size(); ++i) o << (i ? ", " : "") << TextJson(e.Status[i]);
    o << "],\n   \"exercise\": ";
    if (const auto& x = e.Exercise) {
        o << "{\"given\": " << TextJson(x->Given) << ", \"instruction\": " << TextJson(x->Instruction)
          << ", \"message\": " << TextJson(x->Message) << ", \"hint\": " << TextJson(x->Hint)
          << ", \"why\": " << (x->Why ? "true" : "false") << ", \"solution\": " << TextJson(x->Solution) << "}";
    } else {
        o << "null";
    }
    o << ",\n   \"table\": {\"heading\": " << TextJson(e.TableHeading) << ", \"rows\": " << RowsJson(e.TableRows) << "}";
    o << ",\n   \"review\": ";
    if (const auto& r = e.Review)
        o << "{\"result\": " << TextJson(r->Result) << ", \"close\": " << TextJson(r->Close) << ", \"rows\": " << RowsJson(r->Rows) << "}";
    else
        o << "null";
    o << ",\n   \"topTen\": ";
    if (const auto& t = e.TopTen)
        o << "{\"result\": " << TextJson(t->Result) << ", \"message\": " << TextJson(t->Message) << "}";
    else
        o << "null";
    o << "}";
    return o.str();
}

inline std::string FormatTranscript(const std::vector<ShownEntry>& entries)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) out += FormatEntry(entries[i]) + (i + 1 < entries.size() ? ",\n" : "\n");
    return out + "]\n";
}

inline std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

// What the session says is shown now.
inline ShownEntry ModelEntry(const Session& s, const std::string& step)
{
    const Training& t = s.Training();
    const StatusTexts status = s.Status();
    ShownEntry e;
    e.Step = step;
    e.Phase = PhaseName(s.Phase());
    e.Practice = s.InPractice();
    e.Status = {Utf8(status.Time), Utf8(status.PossibleScore), Utf8(status.TotalScore)};
    if (t.State() == ExerciseState::Open || t.State() == ExerciseState::Settled) {
        const bool nameAsked = t.Direction() == Direction::NameAsked;
        const AnswerOutcome& last = t.LastOutcome();
        const bool answered = last.Attempt > 0;
        const Verdict& v = last.Verdict;
        ShownExercise x;
        x.Given = Utf8(nameAsked ? t.Formula() : t.Name().view());
        x.Instruction = Utf8(s.Instruction());
        x.Message = answered ? Utf8(ShownMessage(v).view()) : "";
        x.Hint = answered && v.Hint && !HintShownAsMessage(v) ? Utf8(v.Hint->Text().view()) : "";
        x.Why = !s.WhyTopic().empty();
        x.Solution = last.SolutionShown ? Utf8(nameAsked ? t.Name().view() : t.Formula()) : "";
        e.Exercise = x;
    }
    const TrainingRecord& record = t.CurrentRecord();
    e.TableHeading = Utf8(s.TableHeading());
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const ExerciseRowText r = RowText(record, i);
        e.TableRows.push_back({Utf8(r.Number), Utf8(r.Formula), Utf8(r.Name), Utf8(r.Asked), Utf8(r.Answers),
                               Utf8(r.Result), Utf8(r.Points)});
    }
    if (s.Phase() == SessionPhase::Review) {
        const TrainingRecord& reviewed = s.ReviewRecord();
        ShownReview r{Utf8(ReviewResultText(Summarise(reviewed))), Utf8(s.ReviewCloseText()), {}};
        for (std::size_t i = 0; i < reviewed.Exercises.size(); ++i) {
            const ExerciseRowText row = RowText(reviewed, i);
            r.Rows.push_back({Utf8(row.Number), Utf8(row.Formula), Utf8(row.Name), Utf8(row.Result), Utf8(row.Points)});
        }
        e.Review = r;
    }
    if (s.Phase() == SessionPhase::TopTen) {
        const TopTenView top = s.TopTenShown();
        e.TopTen = ShownTopTen{Utf8(top.ResultLine), Utf8(top.MessageLine)};
    }
    return e;
}

// The script run through the session alone: what it says is shown after each step.
inline std::vector<ShownEntry> ModelEntries(const Script& script)
{
    RandomSource random;
    random.Seed(script.Seed);
    Session s(random);
    std::vector<ShownEntry> entries;
    for (const ScriptStep& step : script.Steps) {
        if (step.Do == "settings") {
            s.OpenSettings();
            if (step.Cancel) {
                s.CancelSettings();
            } else {
                StartSettingsRecord chosen;
                chosen.LevelSetting = static_cast<std::uint8_t>(step.Choose.at(0));
                chosen.SubstanceTypeSetting = static_cast<std::uint8_t>(step.Choose.at(1));
                chosen.TaskTypeSetting = static_cast<std::uint8_t>(step.Choose.at(2));
                chosen.TimeSetting = step.Choose.at(3);
                s.ChangeSettings(chosen);
            }
        } else if (step.Do == "next") {
            s.NextExercise();
        } else if (step.Do == "answer") {
            s.Submit(Utf8ToCp1252(step.Text));
        } else if (step.Do == "stop") {
            s.Stop();
        } else if (step.Do == "review") {
            s.OpenReview();
        } else if (step.Do == "closeReview") {
            s.CloseReview();
        } else if (step.Do == "topTen") {
            s.OpenTopTen();
        } else if (step.Do == "name") {
            s.EnterTopTenName(Utf8ToCp1252(step.Text));
        } else if (step.Do == "closeTopTen") {
            s.CloseTopTen();
        } else if (step.Do == "practise") {
            s.PractiseMissed(true);
        } else if (step.Do == "endPractice") {
            s.EndPractice();
        } else if (step.Do == "wait") {
            for (int i = 0; i < step.Seconds; ++i) s.Tick();
        }
        entries.push_back(ModelEntry(s, StepName(step)));
    }
    return entries;
}

inline std::string ModelTranscript(const Script& script) { return FormatTranscript(ModelEntries(script)); }

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zentora::testing
