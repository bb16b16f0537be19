#include "exercise/record_text.h"

#include <algorithm>
#include <array>

#include "core/cp1252.h"
#include "core/text_primitives.h"
#include "evaluation/shown_message.h"

namespace zentora {

std::string Danish(std::string_view utf8) { return Utf8ToCp1252(utf8); }

std::string ResultText(const RecordedExercise& exercise)
{
    switch (exercise.Result) {
    case ExerciseResult::RightFirstTime: return Danish("Rigtigt første gang");
    case ExerciseResult::RightLater: return "Rigtigt senere";
    case ExerciseResult::SolutionShown: return Danish("Løsningen vist");
    case ExerciseResult::Stopped: return "Stoppet";
    case ExerciseResult::Open: return exercise.Answers.empty() ? "Ikke besvaret" : "I gang";
    }
    return {};
}

std::string AskedText(Direction direction) { return direction == Direction::FormulaAsked ? "formel" : "navn"; }

std::string ShownFormula(const RecordedExercise& exercise)
{
    const bool asked = exercise.Rows.Direction == Direction::FormulaAsked;
    return exercise.Result == ExerciseResult::Open && asked ? std::string() : exercise.Formula;
}

std::string ShownName(const RecordedExercise& exercise)
{
    const bool asked = exercise.Rows.Direction == Direction::NameAsked;
    return exercise.Result == ExerciseResult::Open && asked ? std::string() : exercise.Name;
}

namespace {

std::string Trimmed(const std::string& text)
{
    std::string t = text;
    TrimSpaces(t);
    return t;
}

}  // namespace

std::string AnswersText(const RecordedExercise& exercise)
{
    std::string text;
    for (const RecordedAnswer& a : exercise.Answers) {
        if (&a != &exercise.Answers.front()) text += ", ";
        text += Trimmed(a.Typed);
    }
    return text;
}

std::string VerdictText(const Verdict& verdict)
{
    std::string text(ShownMessage(verdict).view());
    if (verdict.Hint && !HintShownAsMessage(verdict)) text += ". " + std::string(verdict.Hint->Text().view());
    return text;
}

std::string VerdictsText(const RecordedExercise& exercise)
{
    std::string text;
    for (const RecordedAnswer& a : exercise.Answers) {
        if (a.Verdict.Accepted) continue;
        if (!text.empty()) text += '\n';
        text += Trimmed(a.Typed) + ": " + VerdictText(a.Verdict);
    }
    return text;
}

std::string PointsCellText(const RecordedExercise& exercise, bool practice)
{
    if (exercise.Result == ExerciseResult::Open) return {};
    if (practice) return "Uden point";
    return std::to_string(exercise.PointsEarned) + " af " + std::to_string(exercise.PointsPossible);
}

ExerciseRowText RowText(const TrainingRecord& record, std::size_t index)
{
    const RecordedExercise& e = record.Exercises.at(index);
    return {std::to_string(index + 1), ShownFormula(e), ShownName(e), AskedText(e.Rows.Direction),
            AnswersText(e),            ResultText(e),   PointsCellText(e, record.Practice)};
}

std::string RecordHeading(const TrainingRecord& record)
{
    if (!record.Practice) return Danish("Træningen indtil nu");
    return record.WeakSubstances ? Danish("Øvelse: svage stoffer") : Danish("Øvelse: de stoffer, du missede");
}

std::string TimeChoiceText(std::int32_t timeSetting)
{
    if (!IsTimed(timeSetting)) return Danish("Uden tidsgrænse");
    return std::to_string(MinutesOfTimeSetting(timeSetting)) + " minutter";
}

namespace {

const std::array<const char*, 3> LevelTexts = {"kun de mest almindelige stoffer", "godt halvdelen af de mulige stoffer",
                                               "alle de mulige stoffer"};
const std::array<const char*, 3> SubstanceTexts = {"kun ionforbindelser", "kun kovalente forbindelser",
                                                   "alle neutrale stoffer"};
const std::array<const char*, 3> TaskTexts = {"formel givet, navnet skrives", "navn givet, formlen skrives",
                                              "begge veje"};

std::string Pick(const std::array<const char*, 3>& texts, int setting)
{
    return texts[static_cast<std::size_t>(std::clamp(setting, 1, 3) - 1)];
}

// One setting: its heading, and a value's text after the heading and after the
// first run ("Niveau 2: …" then "niveau 2: …").
struct SettingText {
    std::string (*first)(const StartSettingsRecord&);
    std::string (*later)(const StartSettingsRecord&);
    int (*value)(const StartSettingsRecord&);
};

std::string LevelText(const StartSettingsRecord& s)
{
    return std::to_string(s.LevelSetting) + ": " + Pick(LevelTexts, s.LevelSetting);
}

std::string MinutesText(const StartSettingsRecord& s)
{
    return IsTimed(s.TimeSetting) ? TimeChoiceText(s.TimeSetting) : Danish("uden tidsgrænse");
}

const std::array<SettingText, 4> Settings = {{
    {[](const StartSettingsRecord& s) { return "Niveau " + LevelText(s); },
     [](const StartSettingsRecord& s) { return "niveau " + LevelText(s); },
     [](const StartSettingsRecord& s) { return int{s.LevelSetting}; }},
    {[](const StartSettingsRecord& s) { return "Stoftype: " + Pick(SubstanceTexts, s.SubstanceTypeSetting); },
     [](const StartSettingsRecord& s) { return Pick(SubstanceTexts, s.SubstanceTypeSetting); },
     [](const StartSettingsRecord& s) { return int{s.SubstanceTypeSetting}; }},
    {[](const StartSettingsRecord& s) { return "Opgavetype: " + Pick(TaskTexts, s.TaskTypeSetting); },
     [](const StartSettingsRecord& s) { return Pick(TaskTexts, s.TaskTypeSetting); },
     [](const StartSettingsRecord& s) { return int{s.TaskTypeSetting}; }},
    {[](const StartSettingsRecord& s) { return "Tid: " + MinutesText(s); },
     [](const StartSettingsRecord& s) { return MinutesText(s); },
     [](const StartSettingsRecord& s) { return int{s.TimeSetting}; }},
}};

// The exercises that ran with one value, numbered from 1: "opgave 3", "opgave 1–4".
struct Run {
    StartSettingsRecord settings;
    std::size_t first, last;
};

std::vector<Run> Runs(const TrainingRecord& record, const SettingText& setting)
{
    std::vector<Run> runs;
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const StartSettingsRecord& used = record.Exercises[i].Settings;
        if (!runs.empty() && setting.value(runs.back().settings) == setting.value(used))
            runs.back().last = i + 1;
        else
            runs.push_back({used, i + 1, i + 1});
    }
    return runs;
}

std::string RunText(const Run& run)
{
    if (run.first == run.last) return "opgave " + std::to_string(run.first);
    return "opgave " + std::to_string(run.first) + Danish("–") + std::to_string(run.last);
}

}  // namespace

std::vector<std::string> SettingsLines(const StartSettingsRecord& settings)
{
    std::vector<std::string> lines;
    for (const SettingText& setting : Settings) lines.push_back(setting.first(settings));
    return lines;
}

std::vector<std::string> SettingsLines(const TrainingRecord& record)
{
    std::vector<std::string> lines;
    for (const SettingText& setting : Settings) {
        const std::vector<Run> runs = Runs(record, setting);
        if (runs.size() < 2) {
            lines.push_back(setting.first(runs.empty() ? record.Settings : runs.front().settings));
            continue;
        }
        std::string line;
        for (const Run& run : runs) {
            line += line.empty() ? setting.first(run.settings) : "; " + setting.later(run.settings);
            line += " (" + RunText(run) + ')';
        }
        lines.push_back(line);
    }
    return lines;
}

bool SettingsChanged(const TrainingRecord& record)
{
    return std::any_of(Settings.begin(), Settings.end(),
                       [&](const SettingText& setting) { return Runs(record, setting).size() > 1; });
}

std::string PointsText(const RecordSummary& summary)
{
    return std::to_string(summary.PointsEarned) + " af " + std::to_string(summary.PointsPossible) + " point";
}

std::string FirstTimeText(const RecordSummary& summary)
{
    return std::to_string(summary.RightFirstTime) + " af " + std::to_string(summary.Exercises) +
           Danish(" rigtige første gang");
}

std::string ReviewResultText(const RecordSummary& summary)
{
    return "Resultat: " + PointsText(summary) + Danish(" – ") + FirstTimeText(summary);
}

std::string ClockText(int secondsLeft)
{
    const int seconds = std::max(secondsLeft, 0);
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ':' + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace zentora
