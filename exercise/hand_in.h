#pragma once
// A training handed in to the teacher: one file, "<navn>-<dato>.zentora",
// JSON in UTF-8 with a format version (docs/hand-in-format.md). It holds the
// training as it was recorded and shown: the settings and the link that
// poses the same exercises, every exercise with every answer and what the
// pupil was told, the points and the time. Both editions write it here and
// the class view reads it here.
//
// Unlike the rest of the library, every text of a hand-in is UTF-8, as the
// file is: a front end shows it without converting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "exercise/training_record.h"

namespace zentora {

// The version this program writes; it reads this one and every older one.
inline constexpr int HandInFormatVersion = 1;

struct HandInAnswer {
    std::string Typed;  // as typed, without surrounding spaces
    bool Accepted = false;
    std::string Message;  // what stood in the message's place (ShownMessage)
    std::string Hint;     // the line beneath it, where there was one
    // The error category of a wrong answer: its index in AllErrorCategories
    // and its label; -1 and empty for an accepted answer.
    int Category = -1;
    std::string CategoryLabel;
    int Diagnosis = -1;  // the diagnosis code; -1 for none
    friend bool operator==(const HandInAnswer&, const HandInAnswer&) = default;
};

struct HandInExercise {
    ExerciseRows Rows;
    std::string Formula;  // the posed substance's formula and taught name
    std::string Name;
    std::vector<HandInAnswer> Answers;
    ExerciseResult Result = ExerciseResult::Open;
    std::string ResultText;  // "Rigtigt første gang", ...
    std::int32_t PointsPossible = 0;
    std::int32_t PointsEarned = 0;
    std::int64_t TimeSpentMs = 0;
    friend bool operator==(const HandInExercise&, const HandInExercise&) = default;
};

// Where the training came from, as the front end knows it.
struct HandInOrigin {
    std::string Pupil;    // the name, as on the printout
    std::string Edition;  // "desktop" or "web"
    // The seed the session's exercises were drawn from: a link with it and
    // the settings poses the session's first training again.
    std::optional<std::uint32_t> Seed;
    friend bool operator==(const HandInOrigin&, const HandInOrigin&) = default;
};

struct HandIn {
    int Version = HandInFormatVersion;
    std::string Program;  // "Zentora 4.1", the version that wrote it
    HandInOrigin Origin;
    int TrainingNumber = 1;  // which of the session's trainings (TrainingRecord::Number)
    std::int64_t StartedMs = 0;  // the training's start, ms since 1970 UTC
    StartSettingsRecord Settings;  // at the start
    bool SettingsChanged = false;  // a setting changed on the way
    bool Practice = false;
    std::string Link;  // "?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10"; empty without a seed
    std::vector<std::string> SettingsLines;  // as the review shows them
    // The result, of the exercises that ended, and the review's line of it.
    std::int32_t PointsEarned = 0, PointsPossible = 0;
    int ExercisesEnded = 0, RightFirstTime = 0;
    std::string ResultText;
    std::int64_t TimeUsedMs = 0;  // the exercises' time together
    std::vector<HandInExercise> Exercises;
    friend bool operator==(const HandIn&, const HandIn&) = default;
};

// The hand-in of a record, its texts as the review shows them.
HandIn MakeHandIn(const TrainingRecord& record, const HandInOrigin& origin, std::string_view program);

// The file's text: JSON, UTF-8, one field a line.
std::string WriteHandIn(const HandIn& handIn);

enum class HandInProblem {
    None,
    NotHandIn,      // not JSON, or JSON of something else
    NewerVersion,   // written by a newer program
    Damaged,        // a hand-in with fields missing or of the wrong kind
};
struct HandInReading {
    HandInProblem Problem = HandInProblem::None;
    HandIn Value;  // only when Problem is None
};
// Any text, whatever it holds: a file the teacher dropped may be anything.
HandInReading ReadHandIn(std::string_view text);

// The Danish notice of a file that was not read, naming it.
std::string HandInProblemText(HandInProblem problem, std::string_view fileName);

// The same training handed in twice (or two copies of one file): the same
// pupil, start and answers.
bool SameTraining(const HandIn& a, const HandIn& b);

// The link's query that poses the same exercises: seed and settings, as a
// teacher's link gives them ("?seed=2024&niveau=2&stoftype=1&opgavetype=3&tid=10").
std::string TrainingLinkQuery(std::uint32_t seed, const StartSettingsRecord& settings);
// Whether a hand-in is the training a teacher's link set: its session's first
// training, from the link's seed and settings, none of them changed on the way.
bool FollowsLink(const HandIn& handIn, std::uint32_t seed, const StartSettingsRecord& settings);

// The file name offered: "<navn>-<åååå-mm-dd>.zentora", the name as typed
// but for the characters a file name cannot hold; "aflevering" without one.
std::string HandInFileName(std::string_view pupil, int year, int month, int day);

}  // namespace zentora
