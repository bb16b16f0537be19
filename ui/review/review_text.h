#pragma once
// The Danish texts of a training's review, shared by the windows and the
// printed page: how an exercise ended, the settings and the result.

#include <QString>
#include <QStringList>

#include "core/exercise_record.h"
#include "exercise/record_summary.h"
#include "exercise/training_record.h"

namespace zentora {

QString resultText(const RecordedExercise& exercise);
// "navn" or "formel": what the exercise asked for.
QString askedText(Direction direction);
// The exercise's formula and name as a table or a printout shows them: until
// the exercise is settled, only the one the pupil was given.
QString shownFormula(const RecordedExercise& exercise);
QString shownName(const RecordedExercise& exercise);
// The answers typed, in order, separated by commas.
QString answersText(const RecordedExercise& exercise);
// Each wrong answer with its verdict and hint, one a line.
QString verdictsText(const RecordedExercise& exercise);
// "Niveau: …", "Stoftype: …", "Opgavetype: …", "Tid: …".
QStringList settingsLines(const StartSettingsRecord& settings);
// The same for a training, with every setting its exercises were posed with:
// one that changed on the way lists each value with its exercises, "Stoftype:
// kun ionforbindelser (opgave 1–4); alle neutrale stoffer (opgave 5–9)".
QStringList settingsLines(const TrainingRecord& record);
// Whether a setting changed during the training.
bool settingsChanged(const TrainingRecord& record);
// "41 af 125 point" and "3 af 7 rigtige første gang".
QString pointsText(const RecordSummary& summary);
QString firstTimeText(const RecordSummary& summary);
// The clock's time left, "4:05"; never below 0:00.
QString clockText(int secondsLeft);

}  // namespace zentora
