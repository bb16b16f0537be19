#pragma once
// The rows of the CSV export of a learner's answers, for a teacher's
// spreadsheet (RFC 4180: a header row, CRLF line ends, a field with a comma,
// quote or line break quoted and its quotes doubled). The fields are UTF-8;
// the desktop's history and the browser edition write the same rows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exercise_record.h"
#include "evaluation/error_categories.h"
#include "evaluation/verdict.h"
#include "exercise/training_record.h"

namespace zentora {

// One answer as the history keeps it.
struct CsvAnswer {
    std::int64_t Training = 0;
    std::string Time;  // UTF-8, "yyyy-MM-dd HH:mm:ss" on the learner's clock
    bool Practice = false;
    int Level = 1;
    ExerciseRows Rows;
    int Attempt = 1;
    std::string Typed;  // code page 1252
    bool Accepted = false;
    std::optional<zentora::Diagnosis> Diagnosis;  // a wrong answer's
    int Caret = 0;
    std::optional<ErrorCategory> Category;
    std::int32_t Points = 0;
    // A wrong answer's text as the pupil saw it (VerdictText, code page 1252);
    // none in an answer kept before the history kept it.
    std::optional<std::string> Shown;
};

// An answer of a record as the history keeps it: the essential rows of its
// exercise (a substance is one entry however it was drawn), the level it was
// posed at, the attempt, what was typed, the verdict's diagnosis, caret and
// category, what a wrong answer was shown, and the points it earned (none in
// a practice round). Training and Time are the history's to give.
CsvAnswer KeptAnswer(const TrainingRecord& record, std::size_t exercise, std::size_t answer);

// A training's points as the history keeps them: what its exercises earned
// of what they were worth when posed.
struct KeptPoints {
    int Earned = 0, Possible = 0;
};
KeptPoints KeptTrainingPoints(const TrainingRecord& record);

std::string CsvField(std::string_view utf8);
// The fields joined by commas, ended by CRLF.
std::string CsvLine(const std::vector<std::string>& utf8Fields);

// What a wrong answer was told, code page 1252: the text it was shown, or for
// an answer kept without it, its diagnosis's message as the program says it.
// Empty for a right answer.
std::string KeptVerdictText(const CsvAnswer& answer, const ExerciseRecord& composed);

// The header's fields. New columns go at the end, so that a spreadsheet
// built on the earlier ones still finds them.
std::vector<std::string> CsvHeaderFields();
// The fields of one answer to the exercise of its rows, composed as posed
// (ComposedExercise).
std::vector<std::string> CsvAnswerFields(const CsvAnswer& answer, const ExerciseRecord& composed);
std::vector<std::string> CsvAnswerFields(const CsvAnswer& answer);

}  // namespace zentora
