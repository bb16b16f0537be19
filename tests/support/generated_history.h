#pragma once
// A generated history for the benchmarks and the screenshots.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <random>

#include "evaluation/error_categories.h"
#include "history/history_database.h"

namespace zentora::testing {

// A seeded history: trainings of 10 to 40 answers from start on, 2 to
// maxHours hours apart, the misses getting fewer over time, one in ten a
// practice round. Written in one transaction, straight into the tables.
inline void GenerateHistory(HistoryDatabase& db, int answers, QDateTime start, int maxHours)
{
    std::mt19937 rng(20260101);
    QSqlDatabase c = db.Connection();
    c.transaction();
    QSqlQuery training(c), answer(c);
    training.prepare(QStringLiteral("INSERT INTO trainings (started, level, task_type, substance_type, time_setting,"
                                    " points_earned, points_possible, practice) VALUES (?, ?, 3, 3, 1, ?, ?, ?)"));
    answer.prepare(QStringLiteral("INSERT INTO answers (training_id, answered, kind, direction, cation, anion, molecule,"
                                  " attempt, typed, accepted, diagnosis, caret, points, category)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QDateTime when = start;
    int written = 0;
    while (written < answers) {
        const int n = std::uniform_int_distribution<int>(10, 40)(rng);
        const double skill = 0.3 + 0.6 * written / answers;
        const int level = 1 + static_cast<int>(rng() % 3);
        training.addBindValue(when.toString(Qt::ISODateWithMs));
        training.addBindValue(level);
        training.addBindValue(static_cast<int>(skill * 1000));
        training.addBindValue(1000);
        training.addBindValue(rng() % 10 == 0 ? 1 : 0);
        training.exec();
        const qint64 id = training.lastInsertId().toLongLong();
        for (int i = 0; i < n && written < answers; ++i, ++written) {
            const bool ionic = rng() % 3 != 0;
            const bool right = std::uniform_real_distribution<double>(0, 1)(rng) < skill;
            const int diagnosis = static_cast<int>(rng() % 42);
            Verdict v;
            v.Diagnosis = static_cast<Diagnosis>(diagnosis);
            for (const QVariant& value :
                 {QVariant(id), QVariant(when.addSecs(20 * i).toString(Qt::ISODateWithMs)), QVariant(ionic ? 1 : 2),
                  QVariant(1 + static_cast<int>(rng() % 2)), QVariant(ionic ? 1 + static_cast<int>(rng() % 16) : 0),
                  QVariant(ionic ? 1 + static_cast<int>(rng() % 12) : 0),
                  QVariant(ionic ? 0 : 1 + static_cast<int>(rng() % 66)), QVariant(1 + static_cast<int>(rng() % 3)),
                  QVariant(QStringLiteral("svar %1").arg(written)), QVariant(right ? 1 : 0),
                  right ? QVariant(QMetaType::fromType<int>()) : QVariant(diagnosis), QVariant(1), QVariant(right ? 40 : 0),
                  right ? QVariant(QMetaType::fromType<int>()) : QVariant(static_cast<int>(CategoryOf(v)))})
                answer.addBindValue(value);
            answer.exec();
        }
        when = when.addSecs(3600 * std::uniform_int_distribution<int>(2, maxHours)(rng));
    }
    c.commit();
}

}  // namespace zentora::testing
