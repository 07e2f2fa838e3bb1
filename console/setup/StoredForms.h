#pragma once
// The forms in which the settings dialog keeps values in the settings store,
// and the way it reads them back into its controls.
#include <QByteArray>
#include <QString>
#include <optional>

namespace pultora::stored {

// A list position from a stored number: the numeric conversion rounded half
// to even; nothing when it is no position of a list of `count` entries.
std::optional<int> listPosition(const QByteArray& value, int count);

// The key-count list's position of a stored count: count / rows - 1, rounded
// half to even; nothing when it lies outside a list of `entries`.
std::optional<int> keyCountPosition(const QByteArray& value, int rows, int entries);

// A colour from a stored number; nothing when it does not fit 32 bits.
std::optional<qint64> colour(const QByteArray& value);

// A check box's stored state: 0 not ticked, 1 ticked, 2 greyed; nothing else.
std::optional<int> tick(const QByteArray& value);

// Without blanks at either end (blanks only: tabs and other spaces stay).
QByteArray trimBlanks(const QByteArray& text);
QString trimBlanksText(const QString& text);

} // namespace pultora::stored
