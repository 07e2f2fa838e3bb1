#include "console/intake/StatisticsFile.h"

#include "console/core/Conversions.h"
#include "console/intake/FileText.h"
#include "console/protocol/LinkServices.h"

#include "platform/codepage/Cp1252.h"

#include <QFile>

namespace pultora {
namespace {

// The locale's time format with seconds, as the desktop shows a time of day;
// Qt's long format also names the time zone, which the line never carried.
QString timeOfDayFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

void StatisticsFile::Schreibe_Statistik(int code, const QByteArray& first, const QByteArray& text,
                                        const QByteArray& second)
{
    if (Val(m_services.GetSetting(setting::Sonstiges::Statistik)) == 0)
        return;
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    // The viewer reads the file as the console's other texts: one byte per character.
    const QByteArray date = codepage::toWindows1252(m_locale.toString(now.date(), QLocale::ShortFormat));
    const QByteArray time = codepage::toWindows1252(m_locale.toString(now.time(), timeOfDayFormat(m_locale)));
    QByteArray cleaned = FileSafeText(text);
    cleaned.replace(',', ' ');
    const QByteArray line = QByteArray::number(code) + ',' + FileSafeText(first) + ',' + cleaned
                            + ',' + FileSafeText(second) + ',' + date + ',' + time + "\r\n";
    QFile file(m_path);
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
