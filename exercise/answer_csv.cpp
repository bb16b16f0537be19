#include "exercise/answer_csv.h"

#include "core/composition.h"
#include "core/cp1252.h"
#include "evaluation/diagnosis_message.h"
#include "exercise/practice_round.h"
#include "exercise/record_text.h"

namespace zentora {

KeptPoints KeptTrainingPoints(const TrainingRecord& record)
{
    KeptPoints points;
    for (const RecordedExercise& e : record.Exercises) {
        points.Earned += e.PointsEarned;
        points.Possible += e.PointsPossible;
    }
    return points;
}

CsvAnswer KeptAnswer(const TrainingRecord& record, std::size_t exercise, std::size_t answer)
{
    const RecordedExercise& e = record.Exercises.at(exercise);
    const RecordedAnswer& given = e.Answers.at(answer);
    CsvAnswer a;
    a.Practice = record.Practice;
    a.Level = e.Settings.LevelSetting;
    // The record keeps the other kind's rows of earlier exercises (they price it); the history does not.
    a.Rows = EssentialRows(e.Rows);
    a.Attempt = static_cast<int>(answer) + 1;
    a.Typed = given.Typed;
    a.Accepted = given.Verdict.Accepted;
    if (!a.Accepted) {
        a.Diagnosis = given.Verdict.Diagnosis;
        a.Category = CategoryOf(given.Verdict);
        a.Shown = VerdictText(given.Verdict);
    }
    a.Caret = given.Verdict.Caret;
    a.Points = a.Accepted && !record.Practice ? given.Verdict.PossibleScore : 0;
    return a;
}

std::string CsvField(std::string_view utf8)
{
    if (utf8.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(utf8);
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& utf8Fields)
{
    std::string line;
    for (std::size_t i = 0; i < utf8Fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(utf8Fields[i]);
    }
    return line + "\r\n";
}

std::string KeptVerdictText(const CsvAnswer& a, const ExerciseRecord& e)
{
    if (a.Accepted) return {};
    if (a.Shown) return *a.Shown;
    if (a.Diagnosis) return std::string(DiagnosisMessage(e, *a.Diagnosis, a.Typed, a.Caret).view());
    return {};
}

std::vector<std::string> CsvHeaderFields()
{
    return {"Træning", "Tidspunkt", "Øvelsesrunde", "Niveau",   "Stoftype", "Opgavetype", "Formel",
            "Navn",    "Forsøg",    "Svar",         "Rigtigt",  "Fejl",     "Fejltype",   "Point",
            "Vist for eleven"};
}

std::vector<std::string> CsvAnswerFields(const CsvAnswer& a, const ExerciseRecord& e)
{
    std::string message, category;
    if (a.Diagnosis) message = Cp1252ToUtf8(DiagnosisMessage(e, *a.Diagnosis, a.Typed, a.Caret).view());
    if (a.Category) category = Cp1252ToUtf8(CategoryLabel(*a.Category));
    return {std::to_string(a.Training),
            a.Time,
            a.Practice ? "ja" : "nej",
            std::to_string(a.Level),
            a.Rows.Kind == ExerciseKind::Molecular ? "molekylforbindelse" : "ionforbindelse",
            a.Rows.Direction == Direction::FormulaAsked ? "skriv formlen" : "skriv navnet",
            Cp1252ToUtf8(e.ExerciseFormula.view()),
            Cp1252ToUtf8(TaughtName(e).view()),
            std::to_string(a.Attempt),
            Cp1252ToUtf8(a.Typed),
            a.Accepted ? "ja" : "nej",
            message,
            category,
            std::to_string(a.Points),
            Cp1252ToUtf8(KeptVerdictText(a, e))};
}

std::vector<std::string> CsvAnswerFields(const CsvAnswer& a) { return CsvAnswerFields(a, ComposedExercise(a.Rows)); }

}  // namespace zentora
