#include "history/history_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <map>
#include <tuple>

#include "history/row_key.h"

namespace zentora {

namespace {

// SQLite's result codes that mean the file is not a sound database.
bool IsDamage(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("11") || code == QLatin1String("26");
}

struct Failure {
    QSqlError error;
};

QSqlQuery Exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) throw Failure{q.lastError()};
    return q;
}

QString IsoTime(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); }
QDateTime FromIsoTime(const QString& text) { return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC(); }

const std::vector<const char*> FirstSchema = {
    "CREATE TABLE trainings ("
    " id INTEGER PRIMARY KEY,"
    " started TEXT NOT NULL,"
    " level INTEGER NOT NULL, task_type INTEGER NOT NULL, substance_type INTEGER NOT NULL,"
    " time_setting INTEGER NOT NULL,"
    " points_earned INTEGER NOT NULL DEFAULT 0, points_possible INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " training_id INTEGER NOT NULL REFERENCES trainings(id) ON DELETE CASCADE,"
    " answered TEXT NOT NULL,"
    " kind INTEGER NOT NULL, direction INTEGER NOT NULL,"
    " cation INTEGER NOT NULL, anion INTEGER NOT NULL, molecule INTEGER NOT NULL,"
    " attempt INTEGER NOT NULL, typed TEXT NOT NULL, accepted INTEGER NOT NULL,"
    " diagnosis INTEGER, caret INTEGER NOT NULL, points INTEGER NOT NULL)",
    "CREATE INDEX answers_by_training ON answers(training_id)",
};

// The box of a substance after one answer, as version 2 was written: a miss
// sends it to box 1, a right first answer one box up to 5 at most, a right
// answer after a miss leaves it. The step keeps its own copy, so that a later
// rule for new answers cannot change what an old file is upgraded to.
int BoxAfterAnswerOfVersionTwo(int box, int attempt, bool accepted)
{
    if (!accepted) return 1;
    return std::clamp(attempt == 1 ? box + 1 : box, 1, 5);
}

// Version 2: practice rounds, the error category of each wrong answer, and
// the boxes, filled from the answers already kept. The categories are those
// of the diagnosis codes when the step was written, in plain numbers:
// 0 names, 1 Roman numerals, 2 talord, 3 counts and brackets, 4 capitals,
// 5 spelling, 6 other (also an unknown code or none). The key's columns are
// written out here, not taken from row_key.h, for the same reason.
void AddPracticeCategoriesAndBoxes(QSqlDatabase& db)
{
    Exec(db, QStringLiteral("ALTER TABLE trainings ADD COLUMN practice INTEGER NOT NULL DEFAULT 0"));
    Exec(db, QStringLiteral("ALTER TABLE answers ADD COLUMN category INTEGER"));
    Exec(db, QStringLiteral("CREATE TABLE boxes ("
                            " kind INTEGER NOT NULL, direction INTEGER NOT NULL,"
                            " cation INTEGER NOT NULL, anion INTEGER NOT NULL, molecule INTEGER NOT NULL,"
                            " box INTEGER NOT NULL, last_training INTEGER NOT NULL,"
                            " PRIMARY KEY (kind, direction, cation, anion, molecule)) WITHOUT ROWID"));
    // The statistics' groupings read these in order, without a sort.
    Exec(db, QStringLiteral("CREATE INDEX answers_missed ON answers(accepted, kind, direction, cation, anion, molecule,"
                            " diagnosis)"));
    Exec(db, QStringLiteral("CREATE INDEX answers_by_day ON answers(accepted, substr(answered, 1, 10), category)"));
    Exec(db, QStringLiteral("CREATE INDEX answers_first ON answers(attempt, training_id, kind, direction, accepted)"));
    Exec(db, QStringLiteral("UPDATE answers SET category = CASE"
                            " WHEN diagnosis IN (4, 5, 19, 21, 28, 34) THEN 0"
                            " WHEN diagnosis IN (25, 31, 32, 33, 38) THEN 1"
                            " WHEN diagnosis IN (15, 20, 23, 24) THEN 2"
                            " WHEN diagnosis IN (7, 8, 9, 10, 11, 12, 14, 16, 27, 30, 35, 41) THEN 3"
                            " WHEN diagnosis IN (2, 3) THEN 4"
                            " WHEN diagnosis IN (17, 18, 26, 37) THEN 5"
                            " ELSE 6 END"
                            " WHERE accepted = 0"));

    using Key = std::tuple<int, int, int, int, int>;
    std::map<Key, std::pair<int, qint64>> boxes;
    QSqlQuery answers = Exec(db, QStringLiteral("SELECT kind, direction, cation, anion, molecule, attempt, accepted,"
                                                " training_id FROM answers ORDER BY id"));
    while (answers.next()) {
        const Key key{answers.value(0).toInt(), answers.value(1).toInt(), answers.value(2).toInt(),
                      answers.value(3).toInt(), answers.value(4).toInt()};
        auto& [box, last] = boxes.try_emplace(key, 1, 0).first->second;
        box = BoxAfterAnswerOfVersionTwo(box, answers.value(5).toInt(), answers.value(6).toBool());
        last = answers.value(7).toLongLong();
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO boxes VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& [key, value] : boxes) {
        const auto& [kind, direction, cation, anion, molecule] = key;
        for (const QVariant& v : {QVariant(kind), QVariant(direction), QVariant(cation), QVariant(anion),
                                  QVariant(molecule), QVariant(value.first), QVariant(value.second)})
            insert.addBindValue(v);
        if (!insert.exec()) throw Failure{insert.lastError()};
    }
}

// "Husk parentes" (30) and "Husk slutparentes" (35) are said only at a Roman
// numeral's brackets: their misses count as Romertal (1), no longer as
// Tal og parenteser (3). Plain numbers, so that the step stays as it is.
void CountBracketsOfNumeralsAsNumerals(QSqlDatabase& db)
{
    Exec(db, QStringLiteral("UPDATE answers SET category = 1 WHERE accepted = 0 AND diagnosis IN (30, 35) AND category = 3"));
}

// Version 4: what a wrong answer was shown, the hint in the message's place
// or beneath it. The answers kept before keep NULL: what they were shown
// cannot be known now. The statistics group the misses by it too, so the
// index that reads them in order takes it.
void AddTheTextShown(QSqlDatabase& db)
{
    Exec(db, QStringLiteral("ALTER TABLE answers ADD COLUMN shown TEXT"));
    Exec(db, QStringLiteral("DROP INDEX IF EXISTS answers_missed"));
    Exec(db, QStringLiteral("CREATE INDEX answers_missed ON answers(accepted, kind, direction, cation, anion, molecule,"
                            " diagnosis, shown)"));
}

struct Migration {
    int version;
    std::function<void(QSqlDatabase&)> apply;
};

const std::vector<Migration>& Migrations()
{
    static const std::vector<Migration> steps = {
        {1, [](QSqlDatabase& db) { for (const char* sql : FirstSchema) Exec(db, QString::fromLatin1(sql)); }},
        {2, AddPracticeCategoriesAndBoxes},
        {3, CountBracketsOfNumeralsAsNumerals},
        {4, AddTheTextShown},
    };
    return steps;
}

void Migrate(QSqlDatabase& db, int from)
{
    for (const Migration& step : Migrations()) {
        if (step.version <= from) continue;
        if (!db.transaction()) throw Failure{db.lastError()};
        try {
            step.apply(db);
            Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(step.version));
        } catch (...) {
            db.rollback();
            throw;
        }
        if (!db.commit()) throw Failure{db.lastError()};
    }
}

enum class Outcome { Ok, Damaged, Newer, Failed };

QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("zentora-history-%1").arg(++counter);
}

// Opens, checks and migrates; the connection stays only when Ok.
Outcome TryOpen(const QString& path, const QString& connection, HistoryOpenResult& result)
{
    Outcome outcome = Outcome::Ok;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        try {
            if (!db.open()) throw Failure{db.lastError()};
            QSqlQuery v = Exec(db, QStringLiteral("PRAGMA user_version"));
            const int found = v.next() ? v.value(0).toInt() : 0;
            v.finish();
            if (found > HistoryDatabase::SchemaVersion) {
                result.SystemText = QStringLiteral("user_version %1").arg(found);
                outcome = Outcome::Newer;
            } else {
                QSqlQuery check = Exec(db, QStringLiteral("PRAGMA quick_check"));
                const bool sound = check.next() && check.value(0).toString() == QLatin1String("ok");
                if (!sound) result.SystemText = check.isValid() ? check.value(0).toString() : QString();
                // A statement left open keeps a read transaction, and the journal mode cannot change in one.
                check.finish();
                if (!sound) {
                    outcome = Outcome::Damaged;
                } else {
                    // WAL: a commit is one append, and readers never wait for it.
                    Exec(db, QStringLiteral("PRAGMA journal_mode = WAL"));
                    Exec(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
                    Exec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
                    // A file that opens but takes no writes is no history.
                    Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
                    Exec(db, QStringLiteral("COMMIT"));
                    Migrate(db, found);
                }
            }
        } catch (const Failure& f) {
            result.SystemText = f.error.text();
            outcome = IsDamage(f.error) ? Outcome::Damaged : Outcome::Failed;
        }
        if (outcome != Outcome::Ok) db.close();
    }
    if (outcome != Outcome::Ok) QSqlDatabase::removeDatabase(connection);
    return outcome;
}

// Renames the damaged file (and its journal) beside; false when it cannot.
bool KeepAside(const QString& path, HistoryOpenResult& result)
{
    const QString suffix = QStringLiteral(".beskadiget-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + suffix;
    for (int n = 2; QFileInfo::exists(target); ++n) target = path + suffix + QStringLiteral("-%1").arg(n);
    if (!QDir().rename(path, target)) return false;
    for (const char* journal : {"-wal", "-shm"}) {
        const QString j = path + QLatin1String(journal);
        if (QFileInfo::exists(j) && !QDir().rename(j, target + QLatin1String(journal))) QFile::remove(j);
    }
    result.KeptAs = target;
    return true;
}

}  // namespace

struct HistoryDatabase::Statements {
    explicit Statements(const QSqlDatabase& db)
        : addTraining(db), addAnswer(db), points(db), box(db), setBox(db)
    {
        Prepare(addTraining, QStringLiteral("INSERT INTO trainings (started, level, task_type, substance_type,"
                                            " time_setting, points_earned, points_possible, practice)"
                                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        Prepare(addAnswer, QStringLiteral("INSERT INTO answers (training_id, answered, %1,"
                                          " attempt, typed, accepted, diagnosis, caret, points, category, shown)"
                                          " VALUES (?, ?, %2, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(RowKeyColumns(), RowKeyPlaceholders()));
        Prepare(points, QStringLiteral("UPDATE trainings SET points_earned = ?, points_possible = ? WHERE id = ?"));
        Prepare(box, QStringLiteral("SELECT box FROM boxes WHERE %1").arg(RowKeyMatch()));
        Prepare(setBox, QStringLiteral("INSERT INTO boxes (%1, box, last_training)"
                                       " VALUES (%2, ?, ?) ON CONFLICT DO UPDATE SET box = excluded.box,"
                                       " last_training = excluded.last_training")
                            .arg(RowKeyColumns(), RowKeyPlaceholders()));
    }
    static void Prepare(QSqlQuery& q, const QString& sql)
    {
        if (!q.prepare(sql)) throw HistoryError(q.lastError().text().toStdString());
    }
    QSqlQuery addTraining, addAnswer, points, box, setBox;
};

std::unique_ptr<HistoryDatabase> HistoryDatabase::Open(const QString& path, HistoryOpenResult& result)
{
    result = {};
    bool damaged = false;
    if (QFileInfo(path).isDir()) {
        result.SystemText = QStringLiteral("%1 er en mappe").arg(QDir::toNativeSeparators(path));
        if (!KeepAside(path, result)) return nullptr;
        damaged = true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        result.SystemText = QStringLiteral("%1 kan ikke oprettes").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return nullptr;
    }
    const bool existed = QFileInfo::exists(path);
    for (int round = 0; round < 2; ++round) {
        const QString connection = NewConnectionName();
        const QString systemText = result.SystemText;
        switch (TryOpen(path, connection, result)) {
        case Outcome::Ok: {
            std::unique_ptr<HistoryDatabase> db(new HistoryDatabase(path, connection));
            result.Opening = damaged ? HistoryOpening::Recovered : existed ? HistoryOpening::Opened : HistoryOpening::Created;
            if (damaged) result.SystemText = systemText;
            return db;
        }
        case Outcome::Newer: result.Opening = HistoryOpening::NewerSchema; return nullptr;
        case Outcome::Failed: result.Opening = HistoryOpening::Unavailable; return nullptr;
        case Outcome::Damaged:
            if (damaged || !KeepAside(path, result)) {
                result.Opening = HistoryOpening::Unavailable;
                return nullptr;
            }
            damaged = true;
            break;
        }
    }
    result.Opening = HistoryOpening::Unavailable;
    return nullptr;
}

HistoryDatabase::HistoryDatabase(QString path, QString connection)
    : path_(std::move(path)), connection_(std::move(connection))
{
    statements_ = std::make_unique<Statements>(Connection());
}

HistoryDatabase::~HistoryDatabase()
{
    statements_.reset();
    {
        QSqlDatabase db = Connection();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase HistoryDatabase::Connection() const { return QSqlDatabase::database(connection_, false); }

namespace {

void Run(QSqlQuery& q, const QVariantList& values)
{
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) throw HistoryError(q.lastError().text().toStdString());
}

QVariant Optional(const auto& value)
{
    return value ? QVariant(static_cast<int>(*value)) : QVariant(QMetaType::fromType<int>());
}

}  // namespace

std::int64_t HistoryDatabase::RecordAnswer(std::int64_t trainingId, const TrainingEntry& t, const AnswerEntry& a)
{
    QSqlDatabase db = Connection();
    if (!db.transaction()) throw HistoryError(db.lastError().text().toStdString());
    try {
        Statements& s = *statements_;
        if (trainingId != 0) {
            Run(s.points, {t.PointsEarned, t.PointsPossible, qint64(trainingId)});
            // The history was deleted during the training: it begins again.
            if (s.points.numRowsAffected() == 0) trainingId = 0;
        }
        if (trainingId == 0) {
            Run(s.addTraining, {IsoTime(t.Started), t.Settings.LevelSetting, t.Settings.TaskTypeSetting,
                                t.Settings.SubstanceTypeSetting, t.Settings.TimeSetting, t.PointsEarned,
                                t.PointsPossible, t.Practice ? 1 : 0});
            trainingId = s.addTraining.lastInsertId().toLongLong();
        }
        const QVariantList key = RowKeyValues(a.Rows);
        Run(s.addAnswer, QVariantList{qint64(trainingId), IsoTime(a.Answered)} + key +
                             QVariantList{a.Attempt, a.Typed, a.Accepted ? 1 : 0, Optional(a.Diagnosis), a.Caret,
                                          a.Points, Optional(a.Category),
                                          a.Shown ? QVariant(*a.Shown) : QVariant(QMetaType::fromType<QString>())});
        Run(s.box, key);
        const int before = s.box.next() ? s.box.value(0).toInt() : FirstBox;
        s.box.finish();
        Run(s.setBox, key + QVariantList{BoxAfterAnswer(before, a.Attempt, a.Accepted), qint64(trainingId)});
        if (!db.commit()) throw HistoryError(db.lastError().text().toStdString());
    } catch (...) {
        statements_->box.finish();
        db.rollback();
        throw;
    }
    return trainingId;
}

void HistoryDatabase::UpdateTrainingPoints(std::int64_t trainingId, std::int32_t earned, std::int32_t possible)
{
    Run(statements_->points, {earned, possible, qint64(trainingId)});
}

std::vector<StoredAnswer> HistoryDatabase::Answers() const
{
    QSqlDatabase db = Connection();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT training_id, answered, %1, attempt, typed,"
                               " accepted, diagnosis, caret, points, category, shown FROM answers ORDER BY id")
                    .arg(RowKeyColumns())))
        throw HistoryError(q.lastError().text().toStdString());
    std::vector<StoredAnswer> out;
    while (q.next()) {
        StoredAnswer s;
        s.Training = q.value(0).toLongLong();
        AnswerEntry& a = s.Answer;
        a.Answered = FromIsoTime(q.value(1).toString());
        a.Rows = RowsAt(q, 2);
        a.Attempt = q.value(7).toInt();
        a.Typed = q.value(8).toString();
        a.Accepted = q.value(9).toBool();
        if (!q.value(10).isNull()) a.Diagnosis = static_cast<Diagnosis>(q.value(10).toInt());
        a.Caret = q.value(11).toInt();
        a.Points = q.value(12).toInt();
        if (!q.value(13).isNull()) a.Category = static_cast<ErrorCategory>(q.value(13).toInt());
        if (!q.value(14).isNull()) a.Shown = q.value(14).toString();
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<TrainingEntry> HistoryDatabase::Trainings() const
{
    QSqlDatabase db = Connection();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT started, level, task_type, substance_type, time_setting, practice,"
                               " points_earned, points_possible FROM trainings ORDER BY id")))
        throw HistoryError(q.lastError().text().toStdString());
    std::vector<TrainingEntry> out;
    while (q.next()) {
        TrainingEntry t;
        t.Started = FromIsoTime(q.value(0).toString());
        t.Settings = {static_cast<std::uint8_t>(q.value(1).toInt()), static_cast<std::uint8_t>(q.value(2).toInt()),
                      static_cast<std::uint8_t>(q.value(3).toInt()), q.value(4).toInt()};
        t.Practice = q.value(5).toBool();
        t.PointsEarned = q.value(6).toInt();
        t.PointsPossible = q.value(7).toInt();
        out.push_back(t);
    }
    return out;
}

std::vector<SubstanceBox> HistoryDatabase::Boxes() const
{
    QSqlDatabase db = Connection();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT %1, box,"
                               " (SELECT count(*) FROM trainings t WHERE t.id > b.last_training) FROM boxes b")
                    .arg(RowKeyColumns())))
        throw HistoryError(q.lastError().text().toStdString());
    std::vector<SubstanceBox> out;
    while (q.next()) out.push_back({RowsAt(q, 0), q.value(5).toInt(), q.value(6).toInt()});
    return out;
}

void HistoryDatabase::DeleteAll()
{
    QSqlDatabase db = Connection();
    if (!db.transaction()) throw HistoryError(db.lastError().text().toStdString());
    try {
        for (const char* table : {"answers", "boxes", "trainings"}) Exec(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    } catch (const Failure& f) {
        db.rollback();
        throw HistoryError(f.error.text().toStdString());
    }
    if (!db.commit()) throw HistoryError(db.lastError().text().toStdString());
    // The deleted rows leave the file too, not only the tables.
    QSqlQuery vacuum(db);
    vacuum.exec(QStringLiteral("VACUUM"));
    vacuum.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

void HistoryDatabase::LimitGrowth(int pages)
{
    QSqlDatabase db = Connection();
    QSqlQuery count(db);
    count.exec(QStringLiteral("PRAGMA page_count"));
    const int now = count.next() ? count.value(0).toInt() : 0;
    QSqlQuery limit(db);
    limit.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(now + pages));
}

QString DefaultHistoryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           QLatin1String(HistoryDatabase::FileName);
}

const std::vector<const char*>& FirstSchemaStatements() { return FirstSchema; }

}  // namespace zentora
