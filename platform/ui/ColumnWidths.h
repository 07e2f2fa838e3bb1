#pragma once
// The lists' column widths in a profile file: one key under the list's name,
// "width,width,..." in twips, column 1 first.
#include <QByteArray>
#include <QList>
#include <QString>

namespace pultora::ui {

// The stored widths; a value that is no number or is negative is left out as
// -1 (its column keeps its width). Empty when nothing is stored.
QList<int> LoadColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file);
bool SaveColumnWidths(const QByteArray& listName, const QByteArray& key, const QList<int>& twips,
                      const QString& file);

} // namespace pultora::ui
