#pragma once
// The learner's history: every training and every answer, kept in one SQLite
// file on this machine (Qt SQL). The schema is versioned (PRAGMA user_version)
// and each older file is brought up to date by the migration steps in order.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/exercise_record.h"
#include "evaluation/error_categories.h"
#include "evaluation/verdict.h"
#include "exercise/boxes.h"

namespace zentora {

// A statement the database refused; what() is SQLite's text.
class HistoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TrainingEntry {
    QDateTime Started;  // UTC
    StartSettingsRecord Settings;
    bool Practice = false;  // a practice round, apart from the results over time
    std::int32_t PointsEarned = 0;
    std::int32_t PointsPossible = 0;
};

struct AnswerEntry {
    QDateTime Answered;  // UTC
    ExerciseRows Rows;
    int Attempt = 1;
    QString Typed;  // as typed
    bool Accepted = false;
    std::optional<zentora::Diagnosis> Diagnosis;   // wrong answers
    std::optional<ErrorCategory> Category;        // wrong answers
    std::int32_t Caret = 0;
    std::int32_t Points = 0;  // earned by this answer
    // A wrong answer's text as the pupil saw it (VerdictText); none in the
    // answers kept before version 4.
    std::optional<QString> Shown;
};

// One stored answer with its training, in the order given.
struct StoredAnswer {
    std::int64_t Training = 0;
    AnswerEntry Answer;
};

enum class HistoryOpening {
    Opened,       // an existing history, brought up to date
    Created,      // a fresh file
    Recovered,    // the file was damaged: kept aside, a fresh one begun
    NewerSchema,  // written by a newer program: left alone, no history now
    Unavailable,  // the directory takes no file: no history now
};

struct HistoryOpenResult {
    HistoryOpening Opening = HistoryOpening::Unavailable;
    QString KeptAs;      // Recovered: where the damaged file is now
    QString SystemText;  // the database's or the system's own words
};

class HistoryDatabase {
public:
    static constexpr int SchemaVersion = 4;
    // The file's name in the program's data directory.
    static constexpr const char* FileName = "historik.sqlite";

    // Opens the file, creating it and its directory when missing. A damaged
    // file (or a directory in its place) is renamed beside with
    // ".beskadiget-<time>" and a fresh one begun. Null for NewerSchema and
    // Unavailable.
    static std::unique_ptr<HistoryDatabase> Open(const QString& path, HistoryOpenResult& result);
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    const QString& Path() const { return path_; }

    // The answer, its training's points and its substance's box in one
    // transaction; the training's row is made first when trainingId is 0 (or
    // names a row deleted since).
    // Returns the training's id. Throws HistoryError and leaves nothing half.
    std::int64_t RecordAnswer(std::int64_t trainingId, const TrainingEntry& training, const AnswerEntry& answer);
    // The training's points after an exercise was posed or stopped.
    void UpdateTrainingPoints(std::int64_t trainingId, std::int32_t earned, std::int32_t possible);

    // Every answer, in the order given.
    std::vector<StoredAnswer> Answers() const;
    std::vector<TrainingEntry> Trainings() const;
    // The box of each answered substance and direction, with the trainings
    // (practice rounds too) begun since its last answer.
    std::vector<SubstanceBox> Boxes() const;

    // Forgets every training and answer; the file stays.
    void DeleteAll();

    // For the statistics' own queries (read only).
    QSqlDatabase Connection() const;

    // A full disk, for tests: the file may grow by this many pages at most.
    void LimitGrowth(int pages);

private:
    HistoryDatabase(QString path, QString connection);
    QString path_;
    QString connection_;
    struct Statements;
    std::unique_ptr<Statements> statements_;
};

// Where the program keeps the history: the application's data directory.
QString DefaultHistoryPath();

// Version 1 of the schema, as the first program wrote it; tests make old files with it.
const std::vector<const char*>& FirstSchemaStatements();

}  // namespace zentora
