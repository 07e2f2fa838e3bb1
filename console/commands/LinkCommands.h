#pragma once
// The telephone-system commands that the menus, the BLF key menu, the feature
// indicators and the result list give. CommLinkCommands carries them out on the
// console's attendant protocol; tests record them.
#include "console/protocol/FeatureCodes.h"

#include <QByteArray>

namespace pultora {

class LinkCommands {
public:
    virtual ~LinkCommands() = default;

    // The current entry of the feature-code table.
    virtual QByteArray FeatureCode(FeatureKey key) const = 0;

    virtual void Waehle_Nummer(const QByteArray& number) = 0;
    // The en-bloc dial message of a digit text; nothing for an empty text.
    virtual void Sende_Wahl(const QByteArray& number) = 0;
    // The extension whose ringing call the console picked up last from a BLF key.
    virtual void setPickupNumber(const QByteArray& number) = 0;
    virtual void Sende_Wahl_Check(const QByteArray& code) = 0;
    virtual void Sende_Transfer() = 0;
    virtual void Sende_Return() = 0;
    virtual void Sende_Halten() = 0;
    virtual void Sende_Trennen() = 0;
    virtual void Sende_Update_Req() = 0;
    virtual void Sende_Charge_Req() = 0;
    virtual void Sende_Att_Cmd(const QByteArray& code) = 0;
    virtual void Sende_Parken() = 0;
    virtual void Sende_Umlegen(const QByteArray& number) = 0;
    virtual void Sende_Info(const QByteArray& number, const QByteArray& text) = 0;
    virtual void Sende_Umleitung() = 0;
    virtual void Sende_Nachtschaltung() = 0;
    virtual void Umleitung_Tln(const QByteArray& number, int mode) = 0;
    virtual void DND_Aus_Tln(const QByteArray& number) = 0;
    // mode 0: one extension, asked for; any other mode: the members of group.
    virtual void show_tln_Status(int mode, const QByteArray& group) = 0;
};

} // namespace pultora
