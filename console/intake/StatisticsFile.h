#pragma once
// The statistics file Statistic.txt: one line per offered call and per
// consultation, appended without locking so the viewer can read or delete it.
#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

namespace pultora {

class LinkServices;

class StatisticsFile {
public:
    static constexpr int ConnectionCode = 19;

    // now: the clock of the date and time fields (null: the system clock);
    // locale: whose short date and time formats they are written in.
    StatisticsFile(LinkServices& services, QString path, std::function<QDateTime()> now = {},
                   QLocale locale = QLocale::system())
        : m_services(services), m_path(std::move(path)), m_now(std::move(now)), m_locale(std::move(locale)) {}
    const QString& path() const { return m_path; }

    // Appends "code,first,text,second,date,time" when Sonstiges/Statistik is
    // not 0, in the Windows-1252 code page. Commas in text become blanks;
    // control bytes in any party or text become blanks. A record that cannot
    // be written is lost silently.
    void Schreibe_Statistik(int code, const QByteArray& first, const QByteArray& text,
                            const QByteArray& second);
    // The connection line of a consultation (code 19, "----->"), when first is not empty.
    void Statistik_Verbindung(const QByteArray& first, const QByteArray& second);

private:
    LinkServices& m_services;
    QString m_path;
    std::function<QDateTime()> m_now;
    QLocale m_locale;
};

} // namespace pultora
