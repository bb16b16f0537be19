#include "ui/review/review_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/render/text_codec.h"

namespace zentora {

QString resultText(const RecordedExercise& exercise)
{
    switch (exercise.Result) {
    case ExerciseResult::RightFirstTime: return QString::fromUtf8("Rigtigt første gang");
    case ExerciseResult::RightLater: return QStringLiteral("Rigtigt senere");
    case ExerciseResult::SolutionShown: return QString::fromUtf8("Løsningen vist");
    case ExerciseResult::Stopped: return QStringLiteral("Stoppet");
    case ExerciseResult::Open: return exercise.Answers.empty() ? QStringLiteral("Ikke besvaret") : QStringLiteral("I gang");
    }
    return {};
}

QString askedText(Direction direction) { return direction == Direction::FormulaAsked ? QStringLiteral("formel") : QStringLiteral("navn"); }

QString shownFormula(const RecordedExercise& exercise)
{
    const bool asked = exercise.Rows.Direction == Direction::FormulaAsked;
    return exercise.Result == ExerciseResult::Open && asked ? QString() : fromCp1252(exercise.Formula);
}

QString shownName(const RecordedExercise& exercise)
{
    const bool asked = exercise.Rows.Direction == Direction::NameAsked;
    return exercise.Result == ExerciseResult::Open && asked ? QString() : fromCp1252(exercise.Name);
}

QString answersText(const RecordedExercise& exercise)
{
    QStringList typed;
    for (const RecordedAnswer& a : exercise.Answers) typed << fromCp1252(a.Typed).trimmed();
    return typed.join(QStringLiteral(", "));
}

QString verdictsText(const RecordedExercise& exercise)
{
    QStringList lines;
    for (const RecordedAnswer& a : exercise.Answers) {
        if (a.Verdict.Accepted) continue;
        QString line = fromCp1252(a.Typed).trimmed() + QStringLiteral(": ") + fromCp1252(a.Verdict.Message.view());
        if (a.Verdict.Hint) line += QStringLiteral(". ") + fromCp1252(a.Verdict.Hint->Text().view());
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

const std::array<const char*, 3> LevelTexts = {"kun de mest almindelige stoffer", "godt halvdelen af de mulige stoffer",
                                               "alle de mulige stoffer"};
const std::array<const char*, 3> SubstanceTexts = {"kun ionforbindelser", "kun kovalente forbindelser",
                                                   "alle neutrale stoffer"};
const std::array<const char*, 3> TaskTexts = {"formel givet, navnet skrives", "navn givet, formlen skrives",
                                              "begge veje"};

QString Pick(const std::array<const char*, 3>& texts, int setting)
{
    return QString::fromUtf8(texts[static_cast<std::size_t>(std::clamp(setting, 1, 3) - 1)]);
}

// One setting: its heading, and a value's text after the heading and after the
// first run ("Niveau 2: …" then "niveau 2: …").
struct SettingText {
    QString (*first)(const StartSettingsRecord&);
    QString (*later)(const StartSettingsRecord&);
    int (*value)(const StartSettingsRecord&);
};

const std::array<SettingText, 4> Settings = {{
    {[](const StartSettingsRecord& s) { return QStringLiteral("Niveau %1: %2").arg(s.LevelSetting).arg(Pick(LevelTexts, s.LevelSetting)); },
     [](const StartSettingsRecord& s) { return QStringLiteral("niveau %1: %2").arg(s.LevelSetting).arg(Pick(LevelTexts, s.LevelSetting)); },
     [](const StartSettingsRecord& s) { return int{s.LevelSetting}; }},
    {[](const StartSettingsRecord& s) { return QStringLiteral("Stoftype: ") + Pick(SubstanceTexts, s.SubstanceTypeSetting); },
     [](const StartSettingsRecord& s) { return Pick(SubstanceTexts, s.SubstanceTypeSetting); },
     [](const StartSettingsRecord& s) { return int{s.SubstanceTypeSetting}; }},
    {[](const StartSettingsRecord& s) { return QStringLiteral("Opgavetype: ") + Pick(TaskTexts, s.TaskTypeSetting); },
     [](const StartSettingsRecord& s) { return Pick(TaskTexts, s.TaskTypeSetting); },
     [](const StartSettingsRecord& s) { return int{s.TaskTypeSetting}; }},
    {[](const StartSettingsRecord& s) { return QStringLiteral("Tid: %1 minutter").arg(MinutesOfTimeSetting(s.TimeSetting)); },
     [](const StartSettingsRecord& s) { return QStringLiteral("%1 minutter").arg(MinutesOfTimeSetting(s.TimeSetting)); },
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

QString RunText(const Run& run)
{
    return run.first == run.last ? QStringLiteral("opgave %1").arg(run.first)
                                 : QString::fromUtf8("opgave %1–%2").arg(run.first).arg(run.last);
}

}  // namespace

QStringList settingsLines(const StartSettingsRecord& settings)
{
    QStringList lines;
    for (const SettingText& setting : Settings) lines << setting.first(settings);
    return lines;
}

QStringList settingsLines(const TrainingRecord& record)
{
    QStringList lines;
    for (const SettingText& setting : Settings) {
        const std::vector<Run> runs = Runs(record, setting);
        if (runs.size() < 2) {
            lines << setting.first(runs.empty() ? record.Settings : runs.front().settings);
            continue;
        }
        QString line;
        for (const Run& run : runs) {
            line += line.isEmpty() ? setting.first(run.settings) : QStringLiteral("; ") + setting.later(run.settings);
            line += QStringLiteral(" (") + RunText(run) + QLatin1Char(')');
        }
        lines << line;
    }
    return lines;
}

bool settingsChanged(const TrainingRecord& record)
{
    return std::any_of(Settings.begin(), Settings.end(),
                       [&](const SettingText& setting) { return Runs(record, setting).size() > 1; });
}

QString pointsText(const RecordSummary& summary)
{
    return QStringLiteral("%1 af %2 point").arg(summary.PointsEarned).arg(summary.PointsPossible);
}

QString firstTimeText(const RecordSummary& summary)
{
    return QString::fromUtf8("%1 af %2 rigtige første gang").arg(summary.RightFirstTime).arg(summary.Exercises);
}

QString clockText(int secondsLeft)
{
    const int seconds = std::max(secondsLeft, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace zentora
