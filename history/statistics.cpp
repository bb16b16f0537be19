#include "history/statistics.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <tuple>

#include "core/composition.h"
#include "core/cp1252.h"
#include "exercise/answer_csv.h"
#include "history/row_key.h"

namespace zentora {

std::string UsualName(const ExerciseRecord& e)
{
    return std::string(TaughtName(e).view());
}

namespace {

QSqlQuery Query(const HistoryDatabase& database, const QString& sql)
{
    QSqlQuery q(database.Connection());
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw HistoryError(q.lastError().text().toStdString());
    return q;
}

QSqlQuery Query(const HistoryDatabase& database, const char* sql) { return Query(database, QString::fromLatin1(sql)); }

QDate MondayOf(QDate day) { return day.addDays(1 - day.dayOfWeek()); }

// The zone's offset at the time of an answer as a modifier of SQLite's
// date(): a CASE over the zone's transitions between from and to, which
// compares the stored UTC times as text (all written in one format).
QString OffsetModifierSql(const QTimeZone& zone, const QDateTime& from, const QDateTime& to)
{
    const auto modifier = [](int seconds) {
        return QStringLiteral("'%1%2 seconds'").arg(seconds < 0 ? QString() : QStringLiteral("+")).arg(seconds);
    };
    QString offset = modifier(zone.offsetFromUtc(from));
    if (!zone.hasTransitions()) return offset;
    const auto transitions = zone.transitions(from, to);
    if (transitions.empty()) return offset;
    QString cases = QStringLiteral("CASE");
    for (const QTimeZone::OffsetData& t : transitions) {
        cases += QStringLiteral(" WHEN answered < '%1' THEN %2").arg(t.atUtc.toUTC().toString(Qt::ISODateWithMs), offset);
        offset = modifier(t.offsetFromUtc);
    }
    return cases + QStringLiteral(" ELSE %1 END").arg(offset);
}

QString Text(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

}  // namespace

HistoryStatistics ComputeStatistics(const HistoryDatabase& database, int mostMissed, const QTimeZone& zone)
{
    HistoryStatistics out;
    {
        QSqlQuery q = Query(database, "SELECT count(*) FROM answers");
        if (q.next()) out.AnswerCount = q.value(0).toInt();
    }
    {
        QSqlQuery q = Query(database, "SELECT started, points_earned, points_possible FROM trainings"
                                      " WHERE practice = 0 AND points_possible > 0 ORDER BY id");
        while (q.next())
            out.Trainings.push_back({QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs),
                                     100.0 * q.value(1).toDouble() / q.value(2).toDouble()});
    }
    {
        QSqlQuery q = Query(database, "SELECT t.level, a.kind, a.direction, count(*), sum(a.accepted)"
                                      " FROM trainings t JOIN answers a ON a.attempt = 1 AND a.training_id = t.id"
                                      " WHERE t.practice = 0 GROUP BY 1, 2, 3");
        auto add = [](SuccessRate& rate, int answers, int right) {
            rate.Answers += answers;
            rate.Right += right;
        };
        while (q.next()) {
            const int level = q.value(0).toInt(), kind = q.value(1).toInt(), direction = q.value(2).toInt();
            const int answers = q.value(3).toInt(), right = q.value(4).toInt();
            if (level >= 1 && level <= 3) add(out.ByLevel[level - 1], answers, right);
            if (kind >= 1 && kind <= 2) add(out.ByKind[kind - 1], answers, right);
            if (direction >= 1 && direction <= 2) add(out.ByDirection[direction - 1], answers, right);
        }
    }
    {
        // Misses per substance, diagnosis and text shown in one pass; the
        // latest answer of each gives the example an old row's message may name.
        QSqlQuery q = Query(database, QStringLiteral("SELECT %1, diagnosis, shown, count(*), max(id)"
                                                     " FROM answers WHERE accepted = 0 GROUP BY 1, 2, 3, 4, 5, 6, 7")
                                          .arg(RowKeyColumns()));
        struct Group {
            std::optional<Diagnosis> diagnosis;
            std::optional<QString> shown;
            int count = 0;
            qint64 latest = 0;
        };
        struct Tally {
            int misses = 0;
            qint64 latest = 0;
            std::vector<Group> groups;
        };
        std::map<ExerciseRows, Tally, RowKeyLess> tallies;
        while (q.next()) {
            Tally& t = tallies[RowsAt(q, 0)];
            Group g;
            if (!q.value(5).isNull()) g.diagnosis = static_cast<Diagnosis>(q.value(5).toInt());
            if (!q.value(6).isNull()) g.shown = q.value(6).toString();
            g.count = q.value(7).toInt();
            g.latest = q.value(8).toLongLong();
            t.misses += g.count;
            t.latest = std::max(t.latest, g.latest);
            t.groups.push_back(std::move(g));
        }
        std::vector<std::pair<ExerciseRows, Tally>> ranked(std::make_move_iterator(tallies.begin()),
                                                           std::make_move_iterator(tallies.end()));
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return std::tie(a.second.misses, a.second.latest) > std::tie(b.second.misses, b.second.latest);
        });
        if (ranked.size() > static_cast<std::size_t>(mostMissed)) ranked.resize(static_cast<std::size_t>(mostMissed));
        QSqlQuery example(database.Connection());
        example.prepare(QStringLiteral("SELECT typed, caret FROM answers WHERE id = ?"));
        for (const auto& [rows, tally] : ranked) {
            MissedSubstance m;
            m.Rows = rows;
            m.Misses = tally.misses;
            const ExerciseRecord e = ComposedExercise(m.Rows);
            m.Formula = Text(e.ExerciseFormula.view());
            m.Name = Text(UsualName(e));
            // The misses counted by what the pupil was told: the text shown
            // where it was kept, else the message of the diagnosis, so that
            // an old and a new row that read alike count as one.
            struct Told {
                int count = 0, top = 0;
                qint64 latest = 0;
                std::optional<Diagnosis> diagnosis;
            };
            std::map<QString, Told> told;
            for (const Group& g : tally.groups) {
                CsvAnswer kept;
                kept.Diagnosis = g.diagnosis;
                if (g.shown) {
                    kept.Shown = Utf8ToCp1252(g.shown->toStdString());
                } else if (g.diagnosis) {
                    example.addBindValue(g.latest);
                    if (example.exec() && example.next()) {
                        kept.Typed = Utf8ToCp1252(example.value(0).toString().toStdString());
                        kept.Caret = example.value(1).toInt();
                    }
                    example.finish();
                }
                Told& t = told[Text(KeptVerdictText(kept, e))];
                t.count += g.count;
                t.latest = std::max(t.latest, g.latest);
                if (g.count > t.top) {
                    t.top = g.count;
                    t.diagnosis = g.diagnosis;
                }
            }
            const Told* top = nullptr;
            for (const auto& [text, t] : told) {
                if (!top || std::tie(t.count, t.latest) > std::tie(top->count, top->latest)) {
                    top = &t;
                    m.Message = text;
                }
            }
            if (top) m.MostFrequent = top->diagnosis;
            out.MostMissed.push_back(std::move(m));
        }
    }
    {
        // The misses by UTC day, through the index without reading the
        // answers. A zone's offset is under a day, so a UTC day from Tuesday
        // to Saturday lies in one local week, its own; a Sunday's or a
        // Monday's misses may fall in the week before or after, and are
        // counted again by the local day of each answer.
        std::map<QDate, std::array<int, AllErrorCategories.size()>> weeks;
        const auto add = [&](QDate monday, const QVariant& category, int misses) {
            const int c = category.isNull() ? static_cast<int>(ErrorCategory::Other) : category.toInt();
            if (c >= 0 && c < static_cast<int>(AllErrorCategories.size())) weeks[monday][static_cast<std::size_t>(c)] += misses;
        };
        QStringList edges;  // Sundays and Mondays, as stored
        QSqlQuery q = Query(database, "SELECT substr(answered, 1, 10), category, count(*) FROM answers"
                                      " WHERE accepted = 0 GROUP BY 1, 2 ORDER BY 1");
        while (q.next()) {
            const QString text = q.value(0).toString();
            const QDate day = QDate::fromString(text, Qt::ISODate);
            if (!day.isValid()) continue;
            if (day.dayOfWeek() == 1 || day.dayOfWeek() == 7) {
                if (edges.isEmpty() || edges.back() != text) edges << text;
            } else {
                add(MondayOf(day), q.value(1), q.value(2).toInt());
            }
        }
        q.finish();
        if (!edges.isEmpty()) {
            const QDateTime from(QDate::fromString(edges.front(), Qt::ISODate), QTime(0, 0), QTimeZone::utc());
            const QDateTime to(QDate::fromString(edges.back(), Qt::ISODate).addDays(1), QTime(0, 0), QTimeZone::utc());
            QSqlQuery local = Query(database, QStringLiteral("SELECT date(answered, %1), category, count(*) FROM answers"
                                                             " WHERE accepted = 0 AND substr(answered, 1, 10) IN ('%2')"
                                                             " GROUP BY 1, 2")
                                                  .arg(OffsetModifierSql(zone, from, to), edges.join(QStringLiteral("', '"))));
            while (local.next()) {
                const QDate day = QDate::fromString(local.value(0).toString(), Qt::ISODate);
                if (day.isValid()) add(MondayOf(day), local.value(1), local.value(2).toInt());
            }
        }
        for (const auto& [monday, misses] : weeks) out.CategoriesByWeek.push_back({monday, misses});
    }
    return out;
}

}  // namespace zentora
