/*
 * Converts column widths between a list of numbers and one comma-separated profile value.
 */
#include "platform/ui/ColumnWidths.h"

#include "platform/ini/Profile.h"

namespace pultora::ui {

QList<int> LoadColumnWidths(const QByteArray& listName, const QByteArray& key, const QString& file)
{
    const QByteArray stored = ini::GetPrivateProfileString(listName, key, QByteArray(), 4096, file);
    QList<int> widths;
    if (stored.isEmpty())
        return widths;
    for (const QByteArray& part : stored.split(',')) {
        bool ok = false;
        const int w = part.trimmed().toInt(&ok);
        // A bad part still takes its place, so later widths stay with their columns: "1200,x,900"
        // gives 1200, -1, 900.
        widths.append(ok && w >= 0 ? w : -1);
    }
    return widths;
}

bool SaveColumnWidths(const QByteArray& listName, const QByteArray& key, const QList<int>& twips,
                      const QString& file)
{
    QByteArray text;
    for (int i = 0; i < twips.size(); ++i) {
        if (i)
            text += ',';
        text += QByteArray::number(twips[i]);
    }
    // An empty list stores an empty text, which loads as no widths.
    return ini::WritePrivateProfileString(listName, key, text, file);
}

} // namespace pultora::ui
