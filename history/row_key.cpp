#include "history/row_key.h"

#include <QStringList>
#include <QVariant>

#include <tuple>

namespace zentora {

namespace {

QString EachColumn(const QString& before, const QString& after, const QString& separator)
{
    QStringList parts;
    for (const char* c : RowKeyColumnNames) parts << before + QLatin1String(c) + after;
    return parts.join(separator);
}

auto Tied(const ExerciseRows& r)
{
    return std::make_tuple(static_cast<int>(r.Kind), static_cast<int>(r.Direction), r.Cation, r.Anion, r.Molecule);
}

}  // namespace

QString RowKeyColumns(QLatin1String alias)
{
    return EachColumn(alias.isEmpty() ? QString() : QString(alias) + QLatin1Char('.'), QString(), QStringLiteral(", "));
}

QString RowKeyMatch() { return EachColumn(QString(), QStringLiteral(" = ?"), QStringLiteral(" AND ")); }

QString RowKeyPlaceholders()
{
    QStringList marks;
    for (std::size_t i = 0; i < RowKeyColumnNames.size(); ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

ExerciseRows RowsAt(const QSqlQuery& q, int first)
{
    return {static_cast<ExerciseKind>(q.value(first).toInt()), static_cast<Direction>(q.value(first + 1).toInt()),
            q.value(first + 2).toInt(), q.value(first + 3).toInt(), q.value(first + 4).toInt()};
}

QVariantList RowKeyValues(const ExerciseRows& r)
{
    return {static_cast<int>(r.Kind), static_cast<int>(r.Direction), r.Cation, r.Anion, r.Molecule};
}

bool RowKeyLess::operator()(const ExerciseRows& a, const ExerciseRows& b) const { return Tied(a) < Tied(b); }

}  // namespace zentora
