#pragma once
// The scripted session of tests/transcript: its steps read from
// session_script.json, and what the session says is to be shown after each,
// written as the transcript both front ends must show (see
// tests/transcript/README.md).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp1252.h"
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

inline std::string JsonText(std::string_view cp1252) { return Json(Cp1252ToUtf8(cp1252)); }

inline const char* PhaseName(SessionPhase phase)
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

inline std::string RowsJson(const std::vector<std::vector<std::string>>& rows)
{
    std::string out = "[";
    for (const auto& row : rows) {
        out += out.size() > 1 ? ", [" : "[";
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? ", " : "") + JsonText(row[i]);
        out += "]";
    }
    return out + "]";
}

// What the session says is shown now, one entry of the transcript.
inline std::string ShownEntry(const Session& s, const std::string& step)
{
    const Training& t = s.Training();
    const StatusTexts status = s.Status();
    std::ostringstream o;
    o << "  {\"step\": " << Json(step) << ", \"phase\": \"" << PhaseName(s.Phase()) << "\", \"practice\": "
      << (s.InPractice() ? "true" : "false") << ",\n   \"status\": [" << JsonText(status.Time) << ", "
      << JsonText(status.PossibleScore) << ", " << JsonText(status.TotalScore) << "],\n   \"exercise\": ";
    if (t.State() == ExerciseState::Open || t.State() == ExerciseState::Settled) {
        const bool nameAsked = t.Direction() == Direction::NameAsked;
        const AnswerOutcome& last = t.LastOutcome();
        const bool answered = last.Attempt > 0;
        const Verdict& v = last.Verdict;
        const std::string hint = answered && v.Hint && !HintShownAsMessage(v) ? std::string(v.Hint->Text().view()) : "";
        o << "{\"given\": " << JsonText(nameAsked ? t.Formula() : t.Name().view())
          << ", \"instruction\": " << JsonText(s.Instruction())
          << ", \"message\": " << JsonText(answered ? ShownMessage(v).view() : "") << ", \"hint\": " << JsonText(hint)
          << ", \"why\": " << (s.WhyTopic().empty() ? "false" : "true") << ", \"solution\": "
          << JsonText(last.SolutionShown ? (nameAsked ? t.Name().view() : t.Formula()) : "") << "}";
    } else {
        o << "null";
    }
    const TrainingRecord& record = t.CurrentRecord();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const ExerciseRowText r = RowText(record, i);
        rows.push_back({r.Number, r.Formula, r.Name, r.Asked, r.Answers, r.Result, r.Points});
    }
    o << ",\n   \"table\": {\"heading\": " << JsonText(s.TableHeading()) << ", \"rows\": " << RowsJson(rows) << "}";
    o << ",\n   \"review\": ";
    if (s.Phase() == SessionPhase::Review) {
        const TrainingRecord& reviewed = s.ReviewRecord();
        std::vector<std::vector<std::string>> reviewRows;
        for (std::size_t i = 0; i < reviewed.Exercises.size(); ++i) {
            const ExerciseRowText r = RowText(reviewed, i);
            reviewRows.push_back({r.Number, r.Formula, r.Name, r.Result, r.Points});
        }
        o << "{\"result\": " << JsonText(ReviewResultText(Summarise(reviewed))) << ", \"close\": "
          << JsonText(s.ReviewCloseText()) << ", \"rows\": " << RowsJson(reviewRows) << "}";
    } else {
        o << "null";
    }
    o << ",\n   \"topTen\": ";
    if (s.Phase() == SessionPhase::TopTen) {
        const TopTenView top = s.TopTenShown();
        o << "{\"result\": " << JsonText(top.ResultLine) << ", \"message\": " << JsonText(top.MessageLine) << "}";
    } else {
        o << "null";
    }
    o << "}";
    return o.str();
}

// The script run through the session alone: the transcript it says is shown.
inline std::string ModelTranscript(const Script& script)
{
    RandomSource random;
    random.Seed(script.Seed);
    Session s(random);
    std::string out = "[\n";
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
        out += ShownEntry(s, StepName(step)) + (&step == &script.Steps.back() ? "\n" : ",\n");
    }
    return out + "]\n";
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zentora::testing
