#pragma once
// An exercise's rows as the history keys its answers and boxes: the columns
// (kind, direction, cation, anion, molecule) in one order, read and bound in
// one place, so that no query can put them in an order of its own. The
// migration steps keep their own copies: they are frozen as written.

#include <QLatin1String>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <array>

#include "core/exercise_record.h"

namespace zentora {

// The key's columns in order; the index answers_missed follows it, so that
// the statistics group the misses without a sort. RowsAt and RowKeyValues
// take the rows' fields in this order.
inline constexpr std::array<const char*, 5> RowKeyColumnNames = {"kind", "direction", "cation", "anion", "molecule"};

// "kind, direction, ...", each after "alias." when an alias is given (for a join).
QString RowKeyColumns(QLatin1String alias = {});
// "kind = ? AND direction = ? AND ...", for a WHERE clause.
QString RowKeyMatch();
// One "?" per column.
QString RowKeyPlaceholders();

// The rows in the key's columns from firstColumn on.
ExerciseRows RowsAt(const QSqlQuery& q, int firstColumn);
// The values to bind to the key's columns, in order.
QVariantList RowKeyValues(const ExerciseRows& rows);

// The key's order, for maps keyed by the rows.
struct RowKeyLess {
    bool operator()(const ExerciseRows& a, const ExerciseRows& b) const;
};

}  // namespace zentora
