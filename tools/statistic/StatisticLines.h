#pragma once
// The statistics file as the viewer reads it: one record per line, fields
// separated by ","; the first six fields are the columns.
#include <QByteArray>
#include <QList>

namespace pultora::statistic {

inline constexpr int kColumns = 6;

// The row of one line: fields 1 to 6 joined by tabs (missing fields empty,
// later fields dropped); nothing for a line that is empty or all blanks.
bool StatisticRow(const QByteArray& line, QByteArray* row);

// The lines of a file's text, ended by CR LF, LF or CR.
QList<QByteArray> SplitLines(const QByteArray& text);

}
