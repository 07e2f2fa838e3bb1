/*
 * Builds the dialling location by following keys through an ini file: the current id names the
 * location's section, and the country found there names the section with the dialling rules. The
 * file is loaded once per call, so the values of one result belong together.
 */
#include "platform/telephony/TelephonyLocation.h"
#include "platform/ini/IniFile.h"
#include <QDir>
#include <utility>

namespace pultora {

namespace {

// Strips blanks only; a tab stays. Text of nothing but blanks gives an empty result, as b meets e.
QByteArray trimSpaces(const QByteArray& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.mid(b, e - b);
}

} // namespace

TelephonySettings::TelephonySettings(QString file) : m_file(std::move(file)) {}

QString TelephonySettings::defaultPath()
{
    // A variable set to empty text counts as unset.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/Pultora/telephony.ini";
}

TelephonyLocation TelephonySettings::current() const
{
    TelephonyLocation loc;
    const ini::IniDocument doc = ini::loadIniFile(m_file).value_or(ini::IniDocument());
    auto read = [&](const QByteArray& section, const QByteArray& key) {
        return trimSpaces(doc.value(section, key).value_or(QByteArray()));
    };
    // Trimmed first, then cut, so leading blanks do not use up the 19 characters.
    loc.locationId = read("Locations", "CurrentID").left(19);
    const QByteArray location = "Location" + loc.locationId;
    loc.country = read(location, "Country").left(19);
    loc.areaCode = read(location, "AreaCode");
    loc.longDistanceAccess = read(location, "LongDistanceAccess");
    loc.outsideAccess = read(location, "OutsideAccess");
    // The backslash is part of the section name: country 49 reads [Country List\49].
    const QByteArray country = "Country List\\" + loc.country;
    loc.internationalRule = read(country, "InternationalRule");
    loc.longDistanceRule = read(country, "LongDistanceRule");
    return loc;
}

} // namespace pultora
