#include "history/csv_export.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <map>
#include <tuple>

#include "core/cp1252.h"
#include "evaluation/diagnosis_message.h"
#include "history/statistics.h"

namespace zentora {

QByteArray CsvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r')) return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QByteArray CsvLine(const QStringList& fields)
{
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

namespace {

QString Text(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

void Write(QIODevice& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size()) throw HistoryError(out.errorString().toStdString());
}

}  // namespace

void WriteAnswersCsv(const HistoryDatabase& database, QIODevice& out, const QTimeZone& zone)
{
    Write(out, QByteArray("\xEF\xBB\xBF"));
    Write(out, CsvLine({QStringLiteral("Træning"), QStringLiteral("Tidspunkt"), QStringLiteral("Øvelsesrunde"),
                        QStringLiteral("Niveau"), QStringLiteral("Stoftype"), QStringLiteral("Opgavetype"),
                        QStringLiteral("Formel"), QStringLiteral("Navn"), QStringLiteral("Forsøg"),
                        QStringLiteral("Svar"), QStringLiteral("Rigtigt"), QStringLiteral("Fejl"),
                        QStringLiteral("Fejltype"), QStringLiteral("Point")}));
    QSqlQuery q(database.Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT a.training_id, a.answered, t.practice, t.level, a.kind, a.direction, a.cation,"
                               " a.anion, a.molecule, a.attempt, a.typed, a.accepted, a.diagnosis, a.caret,"
                               " a.category, a.points FROM answers a JOIN trainings t ON t.id = a.training_id"
                               " ORDER BY a.id")))
        throw HistoryError(q.lastError().text().toStdString());
    std::map<std::tuple<int, int, int, int, int>, ExerciseRecord> exercises;
    const QString yes = QStringLiteral("ja"), no = QStringLiteral("nej");
    while (q.next()) {
        const ExerciseRows rows{static_cast<ExerciseKind>(q.value(4).toInt()), static_cast<Direction>(q.value(5).toInt()),
                                q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt()};
        const auto key = std::make_tuple(int(rows.Kind), int(rows.Direction), rows.Cation, rows.Anion, rows.Molecule);
        auto found = exercises.find(key);
        if (found == exercises.end()) found = exercises.emplace(key, ComposedExercise(rows)).first;
        const ExerciseRecord& e = found->second;
        const QString typed = q.value(10).toString();
        QString message, category;
        if (!q.value(12).isNull())
            message = Text(DiagnosisMessage(e, static_cast<Diagnosis>(q.value(12).toInt()),
                                            Utf8ToCp1252(typed.toStdString()), q.value(13).toInt())
                               .view());
        if (!q.value(14).isNull()) category = Text(CategoryLabel(static_cast<ErrorCategory>(q.value(14).toInt())));
        const QDateTime answered = QDateTime::fromString(q.value(1).toString(), Qt::ISODateWithMs).toTimeZone(zone);
        Write(out, CsvLine({q.value(0).toString(), answered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                            q.value(2).toBool() ? yes : no, q.value(3).toString(),
                            rows.Kind == ExerciseKind::Molecular ? QStringLiteral("molekylforbindelse") : QStringLiteral("ionforbindelse"),
                            rows.Direction == Direction::FormulaAsked ? QStringLiteral("skriv formlen") : QStringLiteral("skriv navnet"),
                            Text(e.ExerciseFormula.view()), Text(UsualName(e)), q.value(9).toString(), typed,
                            q.value(11).toBool() ? yes : no, message, category, q.value(15).toString()}));
    }
}

}  // namespace zentora
