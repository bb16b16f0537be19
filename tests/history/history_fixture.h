#pragma once
// A history file in a fresh temporary directory, and answers to fill it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "history/history_database.h"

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

    QTemporaryDir dir;
};

inline constexpr ExerciseRows NaClName{ExerciseKind::Ionic, Direction::NameAsked, 1, 1, 0};
inline constexpr ExerciseRows NaClFormula{ExerciseKind::Ionic, Direction::FormulaAsked, 1, 1, 0};
inline constexpr ExerciseRows BrClName{ExerciseKind::Molecular, Direction::NameAsked, 0, 0, 1};

}  // namespace zentora::testing
