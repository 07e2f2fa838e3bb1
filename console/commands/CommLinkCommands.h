/*
 * Binds the abstract command interface to the live protocol object and the port messages, so that
 * menus and keys need to know neither. It holds only references to the two and no state of its
 * own.
 */
#pragma once
// The menu commands on the console's own attendant protocol and port messages.
#include "console/commands/LinkCommands.h"

namespace pultora {

class Comm;
class PortMessages;

class CommLinkCommands : public LinkCommands {
public:
    // Only binds the references and sends nothing. Both objects belong to the caller and must
    // outlive this one, since every command reaches through them without a check.
    CommLinkCommands(Comm& comm, PortMessages& ports) : m_comm(comm), m_ports(ports) {}

    QByteArray FeatureCode(FeatureKey key) const override;
    void Waehle_Nummer(const QByteArray& number) override;
    void Sende_Wahl(const QByteArray& number) override;
    void setPickupNumber(const QByteArray& number) override;
    void Sende_Wahl_Check(const QByteArray& code) override;
    void Sende_Transfer() override;
    void Sende_Return() override;
    void Sende_Halten() override;
    void Sende_Trennen() override;
    void Sende_Update_Req() override;
    void Sende_Charge_Req() override;
    void Sende_Att_Cmd(const QByteArray& code) override;
    void Sende_Parken() override;
    void Sende_Umlegen(const QByteArray& number) override;
    void Sende_Info(const QByteArray& number, const QByteArray& text) override;
    void Sende_Umleitung() override;
    void Sende_Nachtschaltung() override;
    void Umleitung_Tln(const QByteArray& number, int mode) override;
    void DND_Aus_Tln(const QByteArray& number) override;
    void show_tln_Status(int mode, const QByteArray& group) override;

private:
    Comm& m_comm;
    PortMessages& m_ports;
};

} // namespace pultora
