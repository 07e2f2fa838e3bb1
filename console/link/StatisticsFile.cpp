/*
 * Appends one comma-separated line per event to the statistics file, provided the setting turns it
 * on. The fields are code, first, text, second, date and time, ended by CR LF. The file is opened
 * and closed for each line, and connection events take the same path with a fixed code and an
 * arrow as text.
 */
#include "console/link/StatisticsFile.h"

#include "console/core/Conversions.h"
#include "console/link/FileText.h"
#include "console/link/LinkServices.h"

#include "platform/codepage/Cp1252.h"

#include <QFile>

namespace pultora {

void StatisticsFile::Schreibe_Statistik(int code, const QByteArray& first, const QByteArray& text,
                                        const QByteArray& second)
{
    // Asked for on every call; a missing setting counts as "0" and writes nothing.
    if (Val(m_services.GetSetting("Sonstiges", "Statistik", "0")) == 0)
        return;
    // Taken once, so date and time belong to the same moment even around midnight.
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    // The viewer reads the file as the console's other texts: one byte per character.
    const QByteArray date = codepage::toWindows1252(m_locale.toString(now.date(), QLocale::ShortFormat));
    const QByteArray time = codepage::toWindows1252(m_locale.toString(now.time(), QLocale::ShortFormat));
    QByteArray cleaned = FileSafeText(text);
    // A comma in the text would shift the fields after it, so "a,b" is written as "a b".
    cleaned.replace(',', ' ');
    const QByteArray line = QByteArray::number(code) + ',' + FileSafeText(first) + ',' + cleaned
                            + ',' + FileSafeText(second) + ',' + date + ',' + time + "\r\n";
    QFile file(m_path);
    // Append creates a missing file. If opening fails, the line is dropped and the caller is not
    // told.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
    file.close();
}

void StatisticsFile::Statistik_Verbindung(const QByteArray& first, const QByteArray& second)
{
    if (!first.isEmpty())
        Schreibe_Statistik(ConnectionCode, first, "----->", second);
}

} // namespace pultora
