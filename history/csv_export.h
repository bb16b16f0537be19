#pragma once
// The answers of the history as a CSV file for a teacher's spreadsheet
// (RFC 4180: a header row, CRLF line ends, a field with a comma, quote or
// line break quoted and its quotes doubled), in UTF-8.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "history/history_database.h"

namespace zentora {

QByteArray CsvField(const QString& text);
// The fields joined by commas, ended by CRLF.
QByteArray CsvLine(const QStringList& fields);

// Every answer, in the order given, after the header row, its time on the
// learner's clock in the zone given. Begins with the UTF-8 byte order mark,
// by which spreadsheets know the encoding. Throws HistoryError when the
// device takes no more.
void WriteAnswersCsv(const HistoryDatabase& database, QIODevice& out,
                     const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace zentora
