#include "console/link/StatisticsFile.h"

#include "console/core/Conversions.h"
#include "console/link/FileText.h"
#include "console/link/LinkServices.h"

#include <QFile>
#include <QLocale>

namespace pultora {

void StatisticsFile::Schreibe_Statistik(int code, const QByteArray& first, const QByteArray& text,
                                        const QByteArray& second)
{
    if (Val(m_services.GetSetting("Sonstiges", "Statistik", "0")) == 0)
        return;
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QByteArray date = locale.toString(now.date(), QLocale::ShortFormat).toLocal8Bit();
    const QByteArray time = now.time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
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
