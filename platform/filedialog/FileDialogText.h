#pragma once
// The texts a common dialog exchanges with its caller: filter strings and
// NUL-terminated buffers.
#include <QList>
#include <QPair>
#include <QString>

namespace pultora::filedialog {

// "Text|*.txt|All|*.*" with every "|" turned into a NUL, ended by two NULs
// (an empty filter gives two NULs; a filter ending in "|" gets one more).
QString MakeFilterString(const QString& text);

// Before the first pair of NULs, each single NUL read as a blank (a folder and
// the files of a multiple selection); without such a pair, up to the first NUL.
QString TrimNullChars(const QString& text);

// The description and pattern pairs of a filter ("Text|*.txt|All|*.*"); a
// description without a pattern is dropped.
QList<QPair<QString, QString>> FilterPairs(const QString& filter);

// True when name matches one of the ";"-separated wildcard patterns ("*", "?"),
// without regard to case: "*.adb" matches "VF.ADB".
bool MatchesPattern(const QString& name, const QString& patterns);

}
