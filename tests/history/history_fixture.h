#pragma once
// A history file in a fresh temporary directory, and answers to fill it.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "history/history_database.h"

// A failed comparison of texts shows them as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zentora::testing {

class HistoryTest : public ::testing::Test {
protected:
    QString PathIn(const QString& name = QString::fromLatin1(HistoryDatabase::FileName)) const
    {
        return dir.path() + QLatin1Char('/') + name;
    }

    std::unique_ptr<HistoryDatabase> OpenHistory(HistoryOpening expected = HistoryOpening::Created)
    {
        HistoryOpenResult result;
        auto db = HistoryDatabase::Open(PathIn(), result);
        EXPECT_EQ(result.Opening, expected) << result.SystemText.toStdString();
        return db;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static TrainingEntry TrainingOf(std::uint8_t level = 1, bool practice = false, const char* started = "2026-03-02T09:00:00Z")
    {
        TrainingEntry t;
        t.Started = QDateTime::fromString(QString::fromLatin1(started), Qt::ISODate);
        t.Settings = {level, 3, 3, 1};
        t.Practice = practice;
        return t;
    }

    static AnswerEntry Answer(ExerciseRows rows, int attempt, bool accepted, const QString& typed,
                              std::optional<Diagnosis> diagnosis = {}, int points = 0,
                              const char* answered = "2026-03-02T09:01:00Z")
    {
        AnswerEntry a;
        a.Answered = QDateTime::fromString(QString::fromLatin1(answered), Qt::ISODate);
        a.Rows = rows;
        a.Attempt = attempt;
        a.Typed = typed;
        a.Accepted = accepted;
        if (!accepted) {
            a.Diagnosis = diagnosis.value_or(Diagnosis::Unidentified);
            Verdict v;
            v.Diagnosis = a.Diagnosis;
            a.Category = CategoryOf(v);
        }
        a.Caret = 1;
        a.Points = points;
        return a;
    }

    // A file as version 3 left it, with the rows given (SQL), to be upgraded.
    void WriteVersionThreeFile(const std::vector<QString>& rows)
    {
        {
            QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version-three"));
            old.setDatabaseName(PathIn());
            ASSERT_TRUE(old.open());
            QSqlQuery q(old);
            for (const char* sql : FirstSchemaStatements()) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
            const char* added[] = {
                "ALTER TABLE trainings ADD COLUMN practice INTEGER NOT NULL DEFAULT 0",
                "ALTER TABLE answers ADD COLUMN category INTEGER",
                "CREATE TABLE boxes (kind INTEGER NOT NULL, direction INTEGER NOT NULL, cation INTEGER NOT NULL,"
                " anion INTEGER NOT NULL, molecule INTEGER NOT NULL, box INTEGER NOT NULL, last_training INTEGER NOT NULL,"
                " PRIMARY KEY (kind, direction, cation, anion, molecule)) WITHOUT ROWID",
                "CREATE INDEX answers_missed ON answers(accepted, kind, direction, cation, anion, molecule, diagnosis)",
                "CREATE INDEX answers_by_day ON answers(accepted, substr(answered, 1, 10), category)",
                "CREATE INDEX answers_first ON answers(attempt, training_id, kind, direction, accepted)",
            };
            for (const char* sql : added) ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
            for (const QString& sql : rows) ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = 3")));
            old.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("version-three"));
    }

    QTemporaryDir dir;
};

inline constexpr ExerciseRows NaClName{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
inline constexpr ExerciseRows NaClFormula{ExerciseKind::Ionic, Direction::FormulaAsked, 1, 1, 0};
inline constexpr ExerciseRows BrClName{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 1};

}  // namespace zentora::testing
