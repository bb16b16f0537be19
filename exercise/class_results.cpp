#include "exercise/class_results.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/cp1252.h"
#include "evaluation/error_categories.h"
#include "exercise/record_text.h"

namespace zentora {

namespace {

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<std::uint64_t> Whole(std::string_view s)
{
    s = Trimmed(s);
    if (s.empty() || s.size() > 10) return std::nullopt;
    std::uint64_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// "66,7": tenths with a decimal comma, without ",0".
std::string Tenths(double value)
{
    const long long tenths = static_cast<long long>(value * 10 + 0.5);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "," + std::to_string(tenths % 10);
    return text;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The civil date of a day count since 1970 (Howard Hinnant's algorithm).
void CivilDate(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0));
}

const std::array<const char*, 3> SubstanceShort = {"kun ionforbindelser", "kun kovalente forbindelser",
                                                   "alle neutrale stoffer"};
const std::array<const char*, 3> TaskShort = {"formel givet", "navn givet", "begge veje"};

const char* Pick(const std::array<const char*, 3>& texts, int setting)
{
    return texts[static_cast<std::size_t>(std::clamp(setting, 1, 3) - 1)];
}

// "Niveau 2, kun ionforbindelser, begge veje, 10 min".
std::string SettingsText(const HandIn& h)
{
    const StartSettingsRecord& s = h.Settings;
    std::string text = "Niveau " + std::to_string(s.LevelSetting) + ", " + Pick(SubstanceShort, s.SubstanceTypeSetting) +
                       ", " + Pick(TaskShort, s.TaskTypeSetting) + ", ";
    text += IsTimed(s.TimeSetting) ? std::to_string(MinutesOfTimeSetting(s.TimeSetting)) + " min" : "uden tidsgrænse";
    if (h.SettingsChanged) text += " (ændret undervejs)";
    if (h.Practice) text += ", øvelse";
    return text;
}

std::int64_t SettingsOrder(const StartSettingsRecord& s)
{
    return s.LevelSetting * 1000 + s.SubstanceTypeSetting * 100 + s.TaskTypeSetting * 10 + s.TimeSetting;
}

std::string PupilName(const HandIn& h) { return h.Origin.Pupil.empty() ? "(uden navn)" : h.Origin.Pupil; }

// "7 min 32 s", "45 s".
std::string DurationText(std::int64_t ms)
{
    const std::int64_t seconds = (ms + 500) / 1000;
    if (seconds < 60) return std::to_string(seconds) + " s";
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

std::optional<double> FirstTimePercent(const HandIn& h)
{
    if (h.ExercisesEnded <= 0) return std::nullopt;
    return 100.0 * h.RightFirstTime / h.ExercisesEnded;
}

std::string Utf8AskedText(Direction d) { return Cp1252ToUtf8(AskedText(d)); }

// The wrong answers of some hand-ins by category.
std::vector<ClassCategory> CategoriesOf(const HandIn* const* first, const HandIn* const* last)
{
    std::vector<ClassCategory> out;
    for (std::size_t i = 0; i < AllErrorCategories.size(); ++i)
        out.push_back({static_cast<int>(i), Cp1252ToUtf8(CategoryLabel(AllErrorCategories[i])), 0});
    for (; first != last; ++first)
        for (const HandInExercise& e : (*first)->Exercises)
            for (const HandInAnswer& a : e.Answers)
                if (!a.Accepted && a.Category >= 0 && static_cast<std::size_t>(a.Category) < out.size())
                    ++out[static_cast<std::size_t>(a.Category)].Count;
    return out;
}

// A character's place in Danish order: letters by the alphabet with æ, ø, å
// last, a letter with an accent as its base letter (ü as y, ä as æ, ö as ø).
unsigned char DanishKey(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<unsigned char>(c + 0x20);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(0x80 + (c - 'a'));
    switch (c) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: return 0x80;          // a
    case 0xE7: return 0x80 + 2;                                        // c
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 0x80 + 4;       // e
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 0x80 + 8;       // i
    case 0xF1: return 0x80 + 13;                                       // n
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: return 0x80 + 14;      // o
    case 0xF9: case 0xFA: case 0xFB: return 0x80 + 20;                 // u
    case 0xFC: case 0xFD: case 0xFF: return 0x80 + 24;                 // y
    case 0xE6: case 0xE4: return 0x80 + 26;                            // æ
    case 0xF8: case 0xF6: return 0x80 + 27;                            // ø
    case 0xE5: return 0x80 + 28;                                       // å
    default: return c < 0x80 ? c : 0x7F;
    }
}

std::string DanishSortKey(std::string_view utf8)
{
    std::string key = Utf8ToCp1252(utf8);
    for (char& c : key) c = static_cast<char>(DanishKey(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

// ---- The teacher's link ---------------------------------------------------

std::optional<TeacherLink> ReadTeacherLink(std::string_view text)
{
    text = Trimmed(text);
    if (const std::size_t q = text.find('?'); q != std::string_view::npos) text.remove_prefix(q + 1);
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    std::optional<std::uint64_t> seed, level, substance, task, minutes;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trimmed(pair.substr(0, eq));
        const std::optional<std::uint64_t> value = Whole(pair.substr(eq + 1));
        if (key == "seed") seed = value;
        else if (key == "niveau") level = value;
        else if (key == "stoftype") substance = value;
        else if (key == "opgavetype") task = value;
        else if (key == "tid") minutes = value;
    }
    const auto oneToThree = [](const std::optional<std::uint64_t>& v) { return v && *v >= 1 && *v <= 3; };
    if (!seed || *seed > 0xFFFFFFFFull || !oneToThree(level) || !oneToThree(substance) || !oneToThree(task) || !minutes)
        return std::nullopt;
    // The link's tid is minutes, 0 without a time limit.
    std::int32_t time = 0;
    for (std::int32_t t = 1; t <= TimeSettingCount; ++t)
        if (IsTimed(t) ? *minutes == static_cast<std::uint64_t>(MinutesOfTimeSetting(t)) : *minutes == 0) time = t;
    if (time == 0) return std::nullopt;
    TeacherLink link;
    link.Seed = static_cast<std::uint32_t>(*seed);
    link.Settings.LevelSetting = static_cast<std::uint8_t>(*level);
    link.Settings.SubstanceTypeSetting = static_cast<std::uint8_t>(*substance);
    link.Settings.TaskTypeSetting = static_cast<std::uint8_t>(*task);
    link.Settings.TimeSetting = time;
    return link;
}

std::string TeacherLinkProblemText()
{
    return "Linket kan ikke læses. Det skal have seed, niveau, stoftype, opgavetype og tid, "
           "som når du deler en træning.";
}

std::string ClassDateText(std::int64_t utcMs, const LocalOffset& offset)
{
    const std::int64_t localMs = utcMs + std::int64_t{offset ? offset(utcMs) : 0} * 60000;
    const std::int64_t minutes = (localMs >= 0 ? localMs : localMs - 59999) / 60000;
    const std::int64_t days = (minutes >= 0 ? minutes : minutes - 1439) / 1440;
    const int minuteOfDay = static_cast<int>(minutes - days * 1440);
    int year = 0, month = 0, day = 0;
    CivilDate(days, year, month, day);
    return TwoDigits(day) + "-" + TwoDigits(month) + "-" + std::to_string(year) + " " + TwoDigits(minuteOfDay / 60) +
           ":" + TwoDigits(minuteOfDay % 60);
}

bool DanishLess(std::string_view a, std::string_view b)
{
    const std::string ka = DanishSortKey(a), kb = DanishSortKey(b);
    return ka != kb ? ka < kb : a < b;
}

// ---- Reading -------------------------------------------------------------

std::vector<std::string> ClassResults::Add(const std::vector<ClassFile>& files)
{
    std::vector<std::string> notices;
    for (const ClassFile& file : files) {
        HandInReading reading = ReadHandIn(file.Text);
        if (reading.Problem != HandInProblem::None) {
            notices.push_back(HandInProblemText(reading.Problem, file.Name));
            continue;
        }
        const auto same = std::find_if(handIns_.begin(), handIns_.end(),
                                       [&](const HandIn& kept) { return SameTraining(kept, reading.Value); });
        if (same != handIns_.end()) {
            notices.push_back("»" + file.Name + "« er den samme træning som »" +
                              fileNames_[static_cast<std::size_t>(same - handIns_.begin())] +
                              "«. Den er kun talt med én gang.");
            continue;
        }
        handIns_.push_back(std::move(reading.Value));
        fileNames_.push_back(file.Name);
    }
    return notices;
}

// ---- The table --------------------------------------------------------------

ClassTable ClassResults::Table(const std::optional<TeacherLink>& link, const LocalOffset& offset) const
{
    ClassTable table;
    table.Columns = {{"pupil", "Elev", false},
                     {"date", "Dato", false},
                     {"settings", "Indstillinger", false},
                     {"points", "Point", true},
                     {"firstTime", "Rigtige første gang", true},
                     {"time", "Tid brugt", true}};
    if (link) table.Columns.push_back({"link", "Linkets træning", false});

    // Pupils in Danish order, then by start.
    std::vector<std::size_t> order(handIns_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::string> keys;
    keys.reserve(handIns_.size());
    for (const HandIn& h : handIns_) keys.push_back(DanishSortKey(PupilName(h)));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b]) return keys[a] < keys[b];
        return handIns_[a].StartedMs < handIns_[b].StartedMs;
    });

    // The pupil column sorts by rank: the page compares numbers only.
    std::vector<std::int64_t> pupilRank(handIns_.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
        const std::size_t i = order[r];
        pupilRank[i] = r > 0 && keys[order[r - 1]] == keys[i] ? pupilRank[order[r - 1]] : static_cast<std::int64_t>(r);
    }

    for (const std::size_t i : order) {
        const HandIn& h = handIns_[i];
        ClassRow row;
        row.HandIn = i;
        row.Cells.push_back({PupilName(h), pupilRank[i]});
        row.Cells.push_back({ClassDateText(h.StartedMs, offset), h.StartedMs});
        row.Cells.push_back({SettingsText(h), SettingsOrder(h.Settings)});
        row.Cells.push_back({std::to_string(h.PointsEarned) + " af " + std::to_string(h.PointsPossible),
                             std::int64_t{h.PointsEarned} * 1000000 + h.PointsPossible});
        const std::optional<double> percent = FirstTimePercent(h);
        // Hundredths of a per cent: 66,67 % sorts above 66,6 %, and whole numbers cross to the page.
        row.Cells.push_back(percent ? ClassCell{Tenths(*percent) + " %", std::llround(*percent * 100)}
                                    : ClassCell{"–", -1});
        row.Cells.push_back({DurationText(h.TimeUsedMs), h.TimeUsedMs});
        if (link) {
            const bool follows = FollowsLink(h, link->Seed, link->Settings);
            row.Cells.push_back({follows ? "Ja" : "Nej", follows ? 1 : 0});
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

std::vector<ClassCategory> ClassResults::Categories() const
{
    std::vector<const HandIn*> all;
    for (const HandIn& h : handIns_) all.push_back(&h);
    return CategoriesOf(all.data(), all.data() + all.size());
}

// ---- The substances missed most -------------------------------------------------

std::vector<MissedSubstance> ClassResults::MostMissed(std::size_t count, std::size_t typicalCount) const
{
    struct Tally {
        MissedSubstance substance;
        std::set<std::string> pupils;
        std::vector<std::string> typedOrder;
        std::map<std::string, TypicalAnswer> typed;
        std::size_t first = 0;
    };
    std::map<std::pair<std::string, int>, Tally> tallies;
    for (std::size_t i = 0; i < handIns_.size(); ++i) {
        const HandIn& h = handIns_[i];
        // A hand-in without a name is a pupil of its own.
        const std::string pupil = h.Origin.Pupil.empty() ? "\x01" + std::to_string(i) : h.Origin.Pupil;
        for (const HandInExercise& e : h.Exercises) {
            for (const HandInAnswer& a : e.Answers) {
                if (a.Accepted) continue;
                const auto key = std::make_pair(e.Formula, static_cast<int>(e.Rows.Direction));
                auto [at, fresh] = tallies.try_emplace(key);
                Tally& t = at->second;
                if (fresh) {
                    t.substance.Formula = e.Formula;
                    t.substance.Name = e.Name;
                    t.substance.Asked = e.Rows.Direction;
                    t.substance.AskedText = Utf8AskedText(e.Rows.Direction);
                    t.first = tallies.size();
                }
                ++t.substance.WrongAnswers;
                t.pupils.insert(pupil);
                auto [answer, newAnswer] = t.typed.try_emplace(a.Typed);
                if (newAnswer) {
                    answer->second = {a.Typed, 0, a.Message, a.Hint};
                    t.typedOrder.push_back(a.Typed);
                }
                ++answer->second.Count;
            }
        }
    }

    std::vector<Tally*> ranked;
    for (auto& [key, t] : tallies) {
        t.substance.Pupils = static_cast<int>(t.pupils.size());
        ranked.push_back(&t);
    }
    std::sort(ranked.begin(), ranked.end(), [](const Tally* a, const Tally* b) {
        if (a->substance.Pupils != b->substance.Pupils) return a->substance.Pupils > b->substance.Pupils;
        if (a->substance.WrongAnswers != b->substance.WrongAnswers)
            return a->substance.WrongAnswers > b->substance.WrongAnswers;
        return a->first < b->first;
    });
    if (ranked.size() > count) ranked.resize(count);

    std::vector<MissedSubstance> out;
    for (Tally* t : ranked) {
        std::vector<TypicalAnswer> typical;
        for (const std::string& typed : t->typedOrder) typical.push_back(t->typed[typed]);
        std::stable_sort(typical.begin(), typical.end(),
                         [](const TypicalAnswer& a, const TypicalAnswer& b) { return a.Count > b.Count; });
        if (typical.size() > typicalCount) typical.resize(typicalCount);
        t->substance.Typical = std::move(typical);
        out.push_back(std::move(t->substance));
    }
    return out;
}

// ---- One pupil ----------------------------------------------------------------

PupilTraining ClassResults::Pupil(std::size_t handIn, const LocalOffset& offset) const
{
    const HandIn& h = handIns_.at(handIn);
    PupilTraining p;
    p.Pupil = PupilName(h);
    p.Date = ClassDateText(h.StartedMs, offset);
    p.Program = h.Program;
    p.SettingsLines = h.SettingsLines;
    p.ResultText = h.ResultText;
    const HandIn* one = &h;
    p.Categories = CategoriesOf(&one, &one + 1);
    for (std::size_t i = 0; i < h.Exercises.size(); ++i) {
        const HandInExercise& e = h.Exercises[i];
        PupilExercise x;
        x.Number = std::to_string(i + 1);
        x.Formula = e.Formula;
        x.Name = e.Name;
        x.Asked = e.Rows.Direction;
        x.AskedText = Utf8AskedText(e.Rows.Direction);
        x.Result = e.Result;
        x.ResultText = e.ResultText;
        // As the review's points column: none while open, none in a practice round.
        if (e.Result != ExerciseResult::Open)
            x.Points = h.Practice ? "Uden point"
                                  : std::to_string(e.PointsEarned) + " af " + std::to_string(e.PointsPossible);
        for (const HandInAnswer& a : e.Answers) x.Answers.push_back({a.Typed, a.Accepted, a.Message, a.Hint});
        p.Exercises.push_back(std::move(x));
    }
    return p;
}

// ---- The spreadsheet ------------------------------------------------------------

std::string SpreadsheetField(std::string_view text)
{
    std::string field(text);
    // A cell beginning so is a formula to a spreadsheet: a quote before it keeps it text.
    if (!field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@' ||
                           field[0] == '\t' || field[0] == '\r'))
        field.insert(0, 1, '\'');
    if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ClassCsv(const ClassResults& results, const std::optional<TeacherLink>& link, const LocalOffset& offset)
{
    const ClassTable table = results.Table(link, offset);
    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += ';';
            out += SpreadsheetField(fields[i]);
        }
        out += "\r\n";
    };
    std::vector<std::string> header = {"Elev", "Dato", "Indstillinger", "Point", "Mulige point",
                                       "Rigtige første gang (%)", "Tid brugt (min)"};
    if (link) header.push_back("Linkets træning");
    line(header);
    // Numbers as numbers, so that the spreadsheet can reckon with them.
    for (const ClassRow& row : table.Rows) {
        const HandIn& h = results.HandIns()[row.HandIn];
        const std::optional<double> percent = FirstTimePercent(h);
        std::vector<std::string> fields = {row.Cells[0].Text,
                                           row.Cells[1].Text,
                                           row.Cells[2].Text,
                                           std::to_string(h.PointsEarned),
                                           std::to_string(h.PointsPossible),
                                           percent ? Tenths(*percent) : std::string(),
                                           Tenths(static_cast<double>(h.TimeUsedMs) / 60000.0)};
        if (link) fields.push_back(row.Cells[6].Text);
        line(fields);
    }
    return out;
}

}  // namespace zentora
