#pragma once
// A generated history for the benchmarks and the screenshots.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <random>
#include <string>

#include "core/cp1252.h"
#include "evaluation/error_categories.h"
#include "evaluation/evaluate.h"
#include "exercise/composer.h"
#include "exercise/record_text.h"
#include "history/history_database.h"

namespace zentora::testing {

// A learner's slip on the right answer: a letter dropped or changed, a space,
// a small letter for a capital, a count added, everyday spelling.
inline std::string Slip(std::string right, bool formula, std::mt19937& rng)
{
    if (right.size() < 2) return right + "x";
    const std::size_t at = 1 + rng() % (right.size() - 1);
    switch (rng() % 5) {
    case 0: right.erase(at, 1); break;
    case 1: right[at] = formula ? 'l' : 'q'; break;
    case 2:
        if (formula) right[0] = static_cast<char>(right[0] | 0x20);
        else right.insert(at, " ");
        break;
    case 3: right += formula ? "2" : "id"; break;
    default:
        if (const auto c = right.find("chlor"); !formula && c != std::string::npos) right.replace(c, 5, "klor");
        else if (const auto d = right.find_first_of("23456789"); formula && d != std::string::npos) right.erase(d, 1);
        else right.erase(at, 1);
    }
    return right;
}

// A seeded history: trainings of 10 to 40 answers from start on, 2 to
// maxHours hours apart, the slips getting fewer over time, one in ten a
// practice round; each answer judged by the engine. Written in one
// transaction, straight into the tables.
inline void GenerateHistory(HistoryDatabase& db, int answers, QDateTime start, int maxHours)
{
    std::mt19937 rng(20260101);
    ExerciseRecord posed;
    RandomSource praise;
    praise.Seed(20260101);
    QSqlDatabase c = db.Connection();
    c.transaction();
    QSqlQuery training(c), answer(c);
    training.prepare(QStringLiteral("INSERT INTO trainings (started, level, task_type, substance_type, time_setting,"
                                    " points_earned, points_possible, practice) VALUES (?, ?, 3, 3, 1, ?, ?, ?)"));
    answer.prepare(QStringLiteral("INSERT INTO answers (training_id, answered, kind, direction, cation, anion, molecule,"
                                  " attempt, typed, accepted, diagnosis, caret, points, category, shown)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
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
            const ExerciseRows rows{ionic ? ExerciseKind::Ionic : ExerciseKind::Molecular,
                                    rng() % 2 ? Direction::FormulaAsked : Direction::NameAsked,
                                    ionic ? 1 + static_cast<int>(rng() % 16) : 0, ionic ? 1 + static_cast<int>(rng() % 12) : 0,
                                    ionic ? 0 : 1 + static_cast<int>(rng() % 66)};
            PoseExerciseRecord(posed, rows);
            const ExerciseRecord& e = posed;
            const bool formula = rows.Direction == Direction::FormulaAsked;
            const std::string right(formula ? e.ExerciseFormula.view()
                                            : TaughtName(e).view());
            const bool slip = std::uniform_real_distribution<double>(0, 1)(rng) >= skill;
            const std::string typed = slip ? Slip(right, formula, rng) : right;
            // Judged as the program judges it.
            const Verdict v = EvaluateAnswer(posed, 40, 0, praise, typed);
            const QVariant none(QMetaType::fromType<int>());
            for (const QVariant& value :
                 {QVariant(id), QVariant(when.addSecs(20 * i).toString(Qt::ISODateWithMs)),
                  QVariant(static_cast<int>(rows.Kind)), QVariant(static_cast<int>(rows.Direction)), QVariant(rows.Cation),
                  QVariant(rows.Anion), QVariant(rows.Molecule), QVariant(1 + static_cast<int>(rng() % 3)),
                  QVariant(QString::fromStdString(Cp1252ToUtf8(typed))), QVariant(v.Accepted ? 1 : 0),
                  v.Diagnosis ? QVariant(CodeOf(*v.Diagnosis)) : none, QVariant(v.Caret), QVariant(v.Accepted ? 40 : 0),
                  v.Accepted ? none : QVariant(static_cast<int>(CategoryOf(v))),
                  v.Accepted ? QVariant(QMetaType::fromType<QString>())
                             : QVariant(QString::fromStdString(Cp1252ToUtf8(VerdictText(v))))})
                answer.addBindValue(value);
            answer.exec();
        }
        when = when.addSecs(3600 * std::uniform_int_distribution<int>(2, maxHours)(rng));
    }
    c.commit();
}

}  // namespace zentora::testing
