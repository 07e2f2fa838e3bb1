#pragma once
// The dialling location in use: read afresh from the per-user file at every
// call, so a change of the current location applies to the next number.
#include <QByteArray>
#include <QString>

namespace pultora {

struct TelephonyLocation {
    QByteArray locationId;         // [Locations] CurrentID, at most 19 characters
    QByteArray country;            // [Location<id>] Country, at most 19 characters
    QByteArray areaCode;           // [Location<id>] AreaCode
    QByteArray longDistanceAccess; // [Location<id>] LongDistanceAccess
    QByteArray outsideAccess;      // [Location<id>] OutsideAccess
    QByteArray internationalRule;  // [Country List\<country>] InternationalRule
    QByteArray longDistanceRule;   // [Country List\<country>] LongDistanceRule
};

class TelephonySettings {
public:
    explicit TelephonySettings(QString file);

    // $XDG_CONFIG_HOME/Pultora/telephony.ini (~/.config when unset).
    static QString defaultPath();

    // Every value trimmed of blanks; missing file, sections or keys read as
    // empty texts.
    TelephonyLocation current() const;

private:
    QString m_file;
};

} // namespace pultora
