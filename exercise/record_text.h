#pragma once
// The Danish texts of a training's record, as every front end shows them: the
// table of the exercises (the training so far and the review), the review's
// result and settings, and the clock. Code page 1252, as all the library's
// texts; a front end converts them at its edge.

#include <string>
#include <vector>

#include "core/exercise_record.h"
#include "evaluation/verdict.h"
#include "exercise/record_summary.h"
#include "exercise/training_record.h"

namespace zentora {

// A UTF-8 text of the program's source in code page 1252.
std::string Danish(std::string_view utf8);

// "Rigtigt første gang", "Rigtigt senere", "Løsningen vist", "Stoppet", and
// for an open exercise "I gang" or "Ikke besvaret".
std::string ResultText(const RecordedExercise& exercise);
// "navn" or "formel": what the exercise asked for.
std::string AskedText(Direction direction);
// The exercise's formula and name as a table or a printout shows them: until
// the exercise is settled, only the one the pupil was given.
std::string ShownFormula(const RecordedExercise& exercise);
std::string ShownName(const RecordedExercise& exercise);
// The answers typed, in order, each without its surrounding spaces,
// separated by commas.
std::string AnswersText(const RecordedExercise& exercise);
// What the pupil was told of a wrong answer: the message shown and, where
// it has one, the hint beneath ("Galt navn for Br. Dit svar er navnet på NiCl2").
std::string VerdictText(const Verdict& verdict);
// Each wrong answer as typed with what it was told, one a line.
std::string VerdictsText(const RecordedExercise& exercise);
// The points column: "24 af 48"; "Uden point" in a practice round; nothing
// while the exercise is open.
std::string PointsCellText(const RecordedExercise& exercise, bool practice);

// One row of the table of a record, each cell's text.
struct ExerciseRowText {
    std::string Number, Formula, Name, Asked, Answers, Result, Points;
};
ExerciseRowText RowText(const TrainingRecord& record, std::size_t index);

// The table's heading: "Træningen indtil nu", or the practice round's.
std::string RecordHeading(const TrainingRecord& record);

// A time setting as a choice of the start settings: "5 minutter", "Uden tidsgrænse".
std::string TimeChoiceText(std::int32_t timeSetting);

// "Niveau …", "Stoftype: …", "Opgavetype: …", "Tid: …".
std::vector<std::string> SettingsLines(const StartSettingsRecord& settings);
// The same for a training, with every setting its exercises were posed with:
// one that changed on the way lists each value with its exercises, "Stoftype:
// kun ionforbindelser (opgave 1–4); alle neutrale stoffer (opgave 5–9)".
std::vector<std::string> SettingsLines(const TrainingRecord& record);
// Whether a setting changed during the training.
bool SettingsChanged(const TrainingRecord& record);

// "41 af 125 point" and "3 af 7 rigtige første gang", of the exercises that
// ended (an open one is not counted).
std::string PointsText(const RecordSummary& summary);
std::string FirstTimeText(const RecordSummary& summary);
// The review's result: "Resultat: 41 af 125 point – 3 af 7 rigtige første gang".
std::string ReviewResultText(const RecordSummary& summary);

// The clock's time left, "4:05"; never below 0:00.
std::string ClockText(int secondsLeft);

}  // namespace zentora
