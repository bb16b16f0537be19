#include "history/csv_export.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <map>

#include "core/cp1252.h"
#include "exercise/answer_csv.h"
#include "history/row_key.h"
#include "history/statistics.h"

namespace zentora {

QByteArray CsvField(const QString& text) { return QByteArray::fromStdString(CsvField(text.toStdString())); }

QByteArray CsvLine(const QStringList& fields)
{
    std::vector<std::string> utf8;
    for (const QString& f : fields) utf8.push_back(f.toStdString());
    return QByteArray::fromStdString(CsvLine(utf8));
}

namespace {

void Write(QIODevice& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size()) throw HistoryError(out.errorString().toStdString());
}

}  // namespace

void WriteAnswersCsv(const HistoryDatabase& database, QIODevice& out, const QTimeZone& zone)
{
    const auto write = [&out](const std::string& line) { Write(out, QByteArray::fromStdString(line)); };
    Write(out, QByteArray("\xEF\xBB\xBF"));
    write(CsvLine(CsvHeaderFields()));
    QSqlQuery q(database.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT a.training_id, a.answered, t.practice, t.level, %1, a.attempt, a.typed,"
                               " a.accepted, a.diagnosis, a.caret, a.category, a.points, a.shown"
                               " FROM answers a JOIN trainings t ON t.id = a.training_id ORDER BY a.id")
                    .arg(RowKeyColumns(QLatin1String("a")))))
        throw HistoryError(q.lastError().text().toStdString());
    std::map<ExerciseRows, ExerciseRecord, RowKeyLess> exercises;
    while (q.next()) {
        CsvAnswer a;
        a.Rows = RowsAt(q, 4);
        auto found = exercises.find(a.Rows);
        if (found == exercises.end()) found = exercises.emplace(a.Rows, ComposedExercise(a.Rows)).first;
        a.Training = q.value(0).toLongLong();
        const QDateTime answered = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toTimeZone(zone);
        a.Time = answered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        a.Practice = q.value(2).toBool();
        a.Level = q.value(3).toInt();
        a.Attempt = q.value(9).toInt();
        a.Typed = Utf8ToCp1252(q.value(10).toString().toStdString());
        a.Accepted = q.value(11).toBool();
        if (!q.value(12).isNull()) a.Diagnosis = static_cast<Diagnosis>(q.value(12).toInt());
        a.Caret = q.value(13).toInt();
        if (!q.value(14).isNull()) a.Category = static_cast<ErrorCategory>(q.value(14).toInt());
        a.Points = q.value(15).toInt();
        if (!q.value(16).isNull()) a.Shown = Utf8ToCp1252(q.value(16).toString().toStdString());
        write(CsvLine(CsvAnswerFields(a, found->second)));
    }
}

}  // namespace zentora
