#pragma once
// "Klassens resultater": a teacher's view of many hand-ins at once. The
// files go in as they were dropped; out come the notices of those not read,
// the table of the class, the wrong answers by category, the substances the
// class missed most, one pupil's training in full and the spreadsheet's text.
// Every text here is UTF-8, as the hand-ins are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "exercise/hand_in.h"

namespace zentora {

struct ClassFile {
    std::string Name;  // the file's name, for the notices
    std::string Text;  // its contents
};

// The training a teacher's link sets.
struct TeacherLink {
    std::uint32_t Seed = 0;
    StartSettingsRecord Settings;
    friend bool operator==(const TeacherLink&, const TeacherLink&) = default;
};
// A link as pasted: the whole address or only its query, "seed=2024&niveau=2&
// stoftype=1&opgavetype=3&tid=10". Nothing when a value is missing or wrong.
std::optional<TeacherLink> ReadTeacherLink(std::string_view text);
// What the teacher is told of a link that could not be read.
std::string TeacherLinkProblemText();

// Minutes to add to UTC at a moment (ms since 1970): the teacher's clock.
using LocalOffset = std::function<int(std::int64_t)>;

// "18-12-2026 10:43", the teacher's time.
std::string ClassDateText(std::int64_t utcMs, const LocalOffset& offset);

struct ClassCell {
    std::string Text;
    std::int64_t Sort = 0;  // the column sorts by this, smallest first
};
struct ClassColumn {
    std::string Key;  // "pupil", "date", "settings", "points", "firstTime", "time", "link"
    std::string Heading;
    bool Number = false;  // right-aligned
};
struct ClassRow {
    std::size_t HandIn = 0;  // the index in ClassResults::HandIns
    std::vector<ClassCell> Cells;  // as the columns
};
struct ClassTable {
    std::vector<ClassColumn> Columns;
    std::vector<ClassRow> Rows;  // by pupil, then start
};

struct ClassCategory {
    int Category = 0;  // the index in AllErrorCategories
    std::string Label;
    int Count = 0;  // wrong answers in it, over the class
};

struct TypicalAnswer {
    std::string Typed;
    int Count = 0;
    std::string Message;  // what the program told the pupil
    std::string Hint;
};
struct MissedSubstance {
    std::string Formula, Name;
    Direction Asked = Direction::NameAsked;
    std::string AskedText;  // "navn" or "formel"
    int Pupils = 0;        // who answered it wrong at least once
    int WrongAnswers = 0;
    std::vector<TypicalAnswer> Typical;  // most frequent first
};

// One pupil's training as the review showed it.
struct PupilAnswer {
    std::string Typed;
    bool Accepted = false;
    std::string Message, Hint;
};
struct PupilExercise {
    std::string Number, Formula, Name, AskedText, ResultText, Points;
    Direction Asked = Direction::NameAsked;
    ExerciseResult Result = ExerciseResult::Open;
    std::vector<PupilAnswer> Answers;
};
struct PupilTraining {
    std::string Pupil, Date, Program;
    std::vector<std::string> SettingsLines;
    std::string ResultText;
    std::vector<ClassCategory> Categories;
    std::vector<PupilExercise> Exercises;
};

class ClassResults {
public:
    // Reads each file. A file that is not a hand-in, is newer or damaged, or
    // holds a training already read, gives a notice naming it; the others are kept.
    std::vector<std::string> Add(const std::vector<ClassFile>& files);

    const std::vector<HandIn>& HandIns() const { return handIns_; }
    const std::vector<std::string>& FileNames() const { return fileNames_; }

    ClassTable Table(const std::optional<TeacherLink>& link, const LocalOffset& offset) const;
    std::vector<ClassCategory> Categories() const;
    // At most `count` substances, those most pupils missed first.
    std::vector<MissedSubstance> MostMissed(std::size_t count = 10, std::size_t typicalCount = 3) const;
    PupilTraining Pupil(std::size_t handIn, const LocalOffset& offset) const;

private:
    std::vector<HandIn> handIns_;
    std::vector<std::string> fileNames_;
};

// The table for a spreadsheet: UTF-8 with a byte order mark, semicolons,
// decimal commas and CRLF, as a Danish Excel and LibreOffice open it.
std::string ClassCsv(const ClassResults& results, const std::optional<TeacherLink>& link, const LocalOffset& offset);
// One field as written there: quoted where it must be, and a leading = + - @
// made harmless so that a spreadsheet does not run it as a formula.
std::string SpreadsheetField(std::string_view text);

// Names in Danish order (æ, ø, å after z; case and accents aside).
bool DanishLess(std::string_view a, std::string_view b);

}  // namespace zentora
