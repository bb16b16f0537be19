#include "exercise/learning_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/score_file.h"
#include "exercise/record_summary.h"
#include "exercise/session.h"

namespace zentora {
namespace {

using std::chrono::milliseconds;

// The local time split into its calendar fields, by hand: the C++ calendar
// of the browser build's library is not complete.
struct LocalTime {
    int Year, Month, Day, Hour, Minute, Second;
};

LocalTime LocalTimeOf(std::chrono::system_clock::time_point time, std::chrono::minutes utcOffset)
{
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count() +
                                 std::int64_t{utcOffset.count()} * 60;
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t inDay = seconds - days * 86400;
    // Days since 1970-01-01 to a civil date (proleptic Gregorian, eras of 400 years).
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day, static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
            static_cast<int>(inDay % 60)};
}

std::string StatusOf(bool timeUp, std::string_view statusAtStart)
{
    // A lesson the platform already counts as done is not undone by another go.
    if (statusAtStart == "completed" || statusAtStart == "passed") return std::string(statusAtStart);
    return timeUp ? "completed" : "incomplete";
}

std::string IdPrefix(const TrainingRecord& record, std::chrono::minutes utcOffset)
{
    const LocalTime t = LocalTimeOf(record.Started, utcOffset);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second);
    return text;
}

}  // namespace

std::string CmiTimespan(milliseconds span)
{
    constexpr std::int64_t longest = std::int64_t{10000} * 3600 * 1000 - 10;
    const std::int64_t ms = std::clamp<std::int64_t>(span.count(), 0, longest);
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", static_cast<int>(ms / 3600000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms / 10 % 100));
    return text;
}

std::string CmiTime(std::chrono::system_clock::time_point time, std::chrono::minutes utcOffset)
{
    const LocalTime t = LocalTimeOf(time, utcOffset);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text;
}

LearningReport ReportOf(const TrainingRecord& record, bool timeUp, std::string_view statusAtStart,
                        std::chrono::minutes utcOffset)
{
    LearningReport report;
    report.Ended = timeUp;
    report.Status = StatusOf(timeUp, statusAtStart);
    const RecordSummary summary = Summarise(record);
    if (summary.PointsPossible > 0) {
        // The same figure the top ten's sentence gives, with SCORM's decimal point.
        report.ScoreRaw = PercentageText(summary.PointsEarned, summary.PointsPossible);
        std::replace(report.ScoreRaw.begin(), report.ScoreRaw.end(), ',', '.');
    }
    const std::string prefix = IdPrefix(record, utcOffset);
    for (std::size_t i = 0; i < record.Exercises.size(); ++i) {
        const RecordedExercise& e = record.Exercises[i];
        if (e.Result == ExerciseResult::Open) continue;
        ReportedInteraction r;
        r.Id = prefix + std::to_string(i + 1);
        if (!e.Answers.empty()) r.StudentResponse = e.Answers.back().Typed.substr(0, MaxReportedResponse);
        const bool right = e.Result == ExerciseResult::RightFirstTime || e.Result == ExerciseResult::RightLater;
        r.Result = right ? "correct" : "wrong";
        r.Pattern = e.Rows.Direction == Direction::FormulaAsked ? e.Formula : e.Name;
        r.Latency = CmiTimespan(e.TimeSpent);
        r.Time = CmiTime(e.Ended, utcOffset);
        report.Interactions.push_back(std::move(r));
    }
    return report;
}

LearningReport ReportOf(const Session& session, std::string_view statusAtStart, std::chrono::minutes utcOffset)
{
    return ReportOf(session.Training().Record(), session.TimeIsUp(), statusAtStart, utcOffset);
}

}  // namespace zentora
