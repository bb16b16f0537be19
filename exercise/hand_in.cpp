#include "exercise/hand_in.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/cp1252.h"
#include "evaluation/error_categories.h"
#include "evaluation/shown_message.h"
#include "exercise/record_summary.h"
#include "exercise/record_text.h"

namespace zentora {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view FormatName = "zentora-aflevering";

// The names of the library's values in the file; never translated, never
// renumbered, so that a file keeps its meaning.
constexpr std::array KindNames = {"", "ionic", "molecular"};
constexpr std::array DirectionNames = {"", "name", "formula"};
constexpr std::array ResultNames = {"open", "rightFirstTime", "rightLater", "solutionShown", "stopped"};

template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

std::string Utf8(std::string_view cp1252) { return Cp1252ToUtf8(cp1252); }

std::string TrimmedSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// ---- Dates as "2026-12-18T10:30:05.123Z" (days from the civil calendar, after H. Hinnant).

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string IsoTime(std::int64_t ms)
{
    std::int64_t days = ms / 86400000, rest = ms % 86400000;
    if (rest < 0) rest += 86400000, --days;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(rest / 3600000), static_cast<int>(rest / 60000 % 60),
                  static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
    return text;
}

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Only the form the writer writes.
std::optional<std::int64_t> ParseIsoTime(std::string_view text)
{
    int y, mo, d, h, mi, s, ms;
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.' || text[23] != 'Z')
        return std::nullopt;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s) || !Digits(text, 20, 3, ms))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return ((DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 24 + h) * 60 + mi) * 60000LL +
           s * 1000LL + ms;
}

// ---- Reading: every field checked before it is taken, as the file may be anything.

class Reader {
public:
    bool ok = true;

    const Json* Field(const Json& object, const char* key)
    {
        if (!object.is_object()) return Fail();
        const auto it = object.find(key);
        if (it == object.end()) return Fail();
        return &*it;
    }
    std::string Text(const Json& object, const char* key)
    {
        const Json* v = Field(object, key);
        if (!v || !v->is_string()) return Fail(), std::string();
        return v->get_ref<const std::string&>();
    }
    bool Flag(const Json& object, const char* key)
    {
        const Json* v = Field(object, key);
        if (!v || !v->is_boolean()) return Fail(), false;
        return v->get<bool>();
    }
    std::int64_t Whole(const Json& object, const char* key, std::int64_t lowest, std::int64_t highest)
    {
        const Json* v = Field(object, key);
        if (!v || !v->is_number_integer()) return Fail(), 0;
        const std::int64_t value =
            v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(highest)
                ? highest + 1
                : v->get<std::int64_t>();
        if (value < lowest || value > highest) return Fail(), 0;
        return value;
    }
    const Json& List(const Json& object, const char* key)
    {
        static const Json empty = Json::array();
        const Json* v = Field(object, key);
        if (!v || !v->is_array()) return Fail(), empty;
        return *v;
    }
    template <std::size_t N>
    int Named(const Json& object, const char* key, const std::array<const char*, N>& names)
    {
        const int index = IndexOf(names, Text(object, key));
        if (index < 0) Fail();
        return index < 0 ? 0 : index;
    }

private:
    const Json* Fail()
    {
        ok = false;
        return nullptr;
    }
};

constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();

StartSettingsRecord ReadSettings(Reader& r, const Json& s)
{
    StartSettingsRecord settings;
    settings.LevelSetting = static_cast<std::uint8_t>(r.Whole(s, "level", 1, 3));
    settings.SubstanceTypeSetting = static_cast<std::uint8_t>(r.Whole(s, "substanceType", 1, 3));
    settings.TaskTypeSetting = static_cast<std::uint8_t>(r.Whole(s, "taskType", 1, 3));
    settings.TimeSetting = static_cast<std::int32_t>(r.Whole(s, "time", 1, TimeSettingCount));
    return settings;
}

HandInAnswer ReadAnswer(Reader& r, const Json& a)
{
    HandInAnswer answer;
    answer.Typed = r.Text(a, "typed");
    answer.Accepted = r.Flag(a, "accepted");
    answer.Message = r.Text(a, "message");
    answer.Hint = r.Text(a, "hint");
    answer.Category = static_cast<int>(r.Whole(a, "category", -1, AllErrorCategories.size() - 1));
    answer.CategoryLabel = r.Text(a, "categoryLabel");
    answer.Diagnosis = static_cast<int>(r.Whole(a, "diagnosis", -1, 255));
    return answer;
}

HandInExercise ReadExercise(Reader& r, const Json& e)
{
    HandInExercise exercise;
    exercise.Rows.Kind = static_cast<ExerciseKind>(r.Named(e, "kind", KindNames));
    exercise.Rows.Direction = static_cast<Direction>(r.Named(e, "asked", DirectionNames));
    exercise.Rows.Cation = static_cast<int>(r.Whole(e, "cation", 0, 255));
    exercise.Rows.Anion = static_cast<int>(r.Whole(e, "anion", 0, 255));
    exercise.Rows.Molecule = static_cast<int>(r.Whole(e, "molecule", 0, Int32Max));
    exercise.Formula = r.Text(e, "formula");
    exercise.Name = r.Text(e, "name");
    for (const Json& a : r.List(e, "answers")) exercise.Answers.push_back(ReadAnswer(r, a));
    exercise.Result = static_cast<ExerciseResult>(r.Named(e, "result", ResultNames));
    exercise.ResultText = r.Text(e, "resultText");
    exercise.PointsPossible = static_cast<std::int32_t>(r.Whole(e, "pointsPossible", 0, Int32Max));
    exercise.PointsEarned = static_cast<std::int32_t>(r.Whole(e, "pointsEarned", 0, Int32Max));
    exercise.TimeSpentMs = r.Whole(e, "timeSpentMs", 0, Int64Max);
    return exercise;
}

}  // namespace

HandIn MakeHandIn(const TrainingRecord& record, const HandInOrigin& origin, std::string_view program)
{
    HandIn h;
    h.Program = program;
    h.Origin = origin;
    h.TrainingNumber = record.Number;
    h.StartedMs = std::chrono::duration_cast<std::chrono::milliseconds>(record.Started.time_since_epoch()).count();
    h.Settings = record.Settings;
    h.SettingsChanged = SettingsChanged(record);
    h.Practice = record.Practice;
    if (origin.Seed) h.Link = TrainingLinkQuery(*origin.Seed, record.Settings);
    for (const std::string& line : SettingsLines(record)) h.SettingsLines.push_back(Utf8(line));
    const RecordSummary summary = Summarise(record);
    h.PointsEarned = summary.PointsEarned;
    h.PointsPossible = summary.PointsPossible;
    h.ExercisesEnded = summary.Exercises;
    h.RightFirstTime = summary.RightFirstTime;
    h.ResultText = Utf8(ReviewResultText(summary));
    for (const RecordedExercise& e : record.Exercises) {
        HandInExercise x;
        x.Rows = e.Rows;
        x.Formula = Utf8(e.Formula);
        x.Name = Utf8(e.Name);
        for (const RecordedAnswer& a : e.Answers) {
            HandInAnswer answer;
            answer.Typed = Utf8(TrimmedSpaces(a.Typed));
            answer.Accepted = a.Verdict.Accepted;
            answer.Message = Utf8(ShownMessage(a.Verdict).view());
            if (a.Verdict.Hint && !HintShownAsMessage(a.Verdict)) answer.Hint = Utf8(a.Verdict.Hint->Text().view());
            if (!a.Verdict.Accepted) {
                const ErrorCategory category = CategoryOf(a.Verdict);
                answer.Category = static_cast<int>(category);
                answer.CategoryLabel = Utf8(CategoryLabel(category));
            }
            if (a.Verdict.Diagnosis) answer.Diagnosis = CodeOf(*a.Verdict.Diagnosis);
            x.Answers.push_back(std::move(answer));
        }
        x.Result = e.Result;
        x.ResultText = Utf8(ResultText(e));
        x.PointsPossible = e.PointsPossible;
        x.PointsEarned = e.PointsEarned;
        x.TimeSpentMs = e.TimeSpent.count();
        h.TimeUsedMs += x.TimeSpentMs;
        h.Exercises.push_back(std::move(x));
    }
    return h;
}

std::string WriteHandIn(const HandIn& h)
{
    Json settings = {{"level", h.Settings.LevelSetting},
                     {"substanceType", h.Settings.SubstanceTypeSetting},
                     {"taskType", h.Settings.TaskTypeSetting},
                     {"time", h.Settings.TimeSetting}};
    Json exercises = Json::array();
    for (const HandInExercise& e : h.Exercises) {
        Json answers = Json::array();
        for (const HandInAnswer& a : e.Answers)
            answers.push_back({{"typed", a.Typed},
                               {"accepted", a.Accepted},
                               {"message", a.Message},
                               {"hint", a.Hint},
                               {"category", a.Category},
                               {"categoryLabel", a.CategoryLabel},
                               {"diagnosis", a.Diagnosis}});
        exercises.push_back({{"kind", KindNames.at(static_cast<std::size_t>(e.Rows.Kind))},
                             {"asked", DirectionNames.at(static_cast<std::size_t>(e.Rows.Direction))},
                             {"cation", e.Rows.Cation},
                             {"anion", e.Rows.Anion},
                             {"molecule", e.Rows.Molecule},
                             {"formula", e.Formula},
                             {"name", e.Name},
                             {"answers", std::move(answers)},
                             {"result", ResultNames.at(static_cast<std::size_t>(e.Result))},
                             {"resultText", e.ResultText},
                             {"pointsPossible", e.PointsPossible},
                             {"pointsEarned", e.PointsEarned},
                             {"timeSpentMs", e.TimeSpentMs}});
    }
    const Json file = {
        {"format", FormatName},
        {"version", h.Version},
        {"program", h.Program},
        {"edition", h.Origin.Edition},
        {"pupil", h.Origin.Pupil},
        {"seed", h.Origin.Seed ? Json(*h.Origin.Seed) : Json(nullptr)},
        {"trainingNumber", h.TrainingNumber},
        {"started", IsoTime(h.StartedMs)},
        {"settings", std::move(settings)},
        {"settingsChanged", h.SettingsChanged},
        {"practice", h.Practice},
        {"link", h.Link},
        {"settingsLines", h.SettingsLines},
        {"result",
         {{"pointsEarned", h.PointsEarned},
          {"pointsPossible", h.PointsPossible},
          {"exercisesEnded", h.ExercisesEnded},
          {"rightFirstTime", h.RightFirstTime},
          {"text", h.ResultText}}},
        {"timeUsedMs", h.TimeUsedMs},
        {"exercises", std::move(exercises)},
    };
    // A text that is not valid UTF-8 (a front end's fault) is replaced, never
    // written as a file no reader takes.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

HandInReading ReadHandIn(std::string_view text)
{
    const Json file = Json::parse(text.begin(), text.end(), nullptr, false);
    // A hand-in cut short or edited by hand is no longer JSON, but still says what it was.
    if (file.is_discarded())
        return {text.find("\"" + std::string(FormatName) + "\"") != std::string_view::npos ? HandInProblem::Damaged
                                                                                         : HandInProblem::NotHandIn,
                {}};
    if (!file.is_object()) return {HandInProblem::NotHandIn, {}};
    const auto format = file.find("format");
    if (format == file.end() || !format->is_string() || format->get_ref<const std::string&>() != FormatName)
        return {HandInProblem::NotHandIn, {}};

    Reader r;
    HandIn h;
    h.Version = static_cast<int>(r.Whole(file, "version", 1, Int32Max));
    if (!r.ok) return {HandInProblem::Damaged, {}};
    if (h.Version > HandInFormatVersion) return {HandInProblem::NewerVersion, {}};
    h.Program = r.Text(file, "program");
    h.Origin.Edition = r.Text(file, "edition");
    h.Origin.Pupil = r.Text(file, "pupil");
    if (const Json* seed = r.Field(file, "seed"); seed && !seed->is_null())
        h.Origin.Seed = static_cast<std::uint32_t>(r.Whole(file, "seed", 0, std::numeric_limits<std::uint32_t>::max()));
    h.TrainingNumber = static_cast<int>(r.Whole(file, "trainingNumber", 1, Int32Max));
    const std::optional<std::int64_t> started = ParseIsoTime(r.Text(file, "started"));
    if (!started) return {HandInProblem::Damaged, {}};
    h.StartedMs = *started;
    if (const Json* s = r.Field(file, "settings")) h.Settings = ReadSettings(r, *s);
    h.SettingsChanged = r.Flag(file, "settingsChanged");
    h.Practice = r.Flag(file, "practice");
    h.Link = r.Text(file, "link");
    for (const Json& line : r.List(file, "settingsLines")) {
        if (!line.is_string()) return {HandInProblem::Damaged, {}};
        h.SettingsLines.push_back(line.get<std::string>());
    }
    if (const Json* result = r.Field(file, "result")) {
        h.PointsEarned = static_cast<std::int32_t>(r.Whole(*result, "pointsEarned", 0, Int32Max));
        h.PointsPossible = static_cast<std::int32_t>(r.Whole(*result, "pointsPossible", 0, Int32Max));
        h.ExercisesEnded = static_cast<int>(r.Whole(*result, "exercisesEnded", 0, Int32Max));
        h.RightFirstTime = static_cast<int>(r.Whole(*result, "rightFirstTime", 0, Int32Max));
        h.ResultText = r.Text(*result, "text");
    }
    h.TimeUsedMs = r.Whole(file, "timeUsedMs", 0, Int64Max);
    for (const Json& e : r.List(file, "exercises")) h.Exercises.push_back(ReadExercise(r, e));
    if (!r.ok) return {HandInProblem::Damaged, {}};
    return {HandInProblem::None, std::move(h)};
}

std::string HandInProblemText(HandInProblem problem, std::string_view fileName)
{
    const std::string file = "»" + std::string(fileName) + "«";
    switch (problem) {
    case HandInProblem::None: break;
    case HandInProblem::NotHandIn: return file + " er ikke en aflevering fra Zentora.";
    case HandInProblem::NewerVersion:
        return file + " er afleveret fra en nyere udgave af Zentora. Hent den nyeste udgave for at læse den.";
    case HandInProblem::Damaged: return file + " er beskadiget og kan ikke læses.";
    }
    return {};
}

bool SameTraining(const HandIn& a, const HandIn& b)
{
    return a.Origin.Pupil == b.Origin.Pupil && a.StartedMs == b.StartedMs && a.Exercises == b.Exercises;
}

std::string TrainingLinkQuery(std::uint32_t seed, const StartSettingsRecord& s)
{
    const int minutes = IsTimed(s.TimeSetting) ? MinutesOfTimeSetting(s.TimeSetting) : 0;
    return "?seed=" + std::to_string(seed) + "&niveau=" + std::to_string(s.LevelSetting) +
           "&stoftype=" + std::to_string(s.SubstanceTypeSetting) + "&opgavetype=" + std::to_string(s.TaskTypeSetting) +
           "&tid=" + std::to_string(minutes);
}

bool FollowsLink(const HandIn& h, std::uint32_t seed, const StartSettingsRecord& settings)
{
    return h.Origin.Seed == seed && h.TrainingNumber == 1 && !h.Practice && !h.SettingsChanged &&
           h.Settings == settings;
}

std::string HandInFileName(std::string_view pupil, int year, int month, int day)
{
    // Characters no file system or hand-in service takes well become '_';
    // letters of every language stay.
    std::string name;
    for (const char c : TrimmedSpaces(pupil)) {
        const bool unsafe = static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
                            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += unsafe ? '_' : c;
    }
    while (!name.empty() && (name.front() == '.' || name.front() == '-')) name.erase(0, 1);
    if (name.empty()) name = "aflevering";
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return name + "-" + date + ".zentora";
}

}  // namespace zentora
