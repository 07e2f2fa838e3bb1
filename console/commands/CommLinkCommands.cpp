/*
 * Passes each menu command on to the part of the protocol object that carries it out: call
 * commands to commands, dialling to sender, and parking, transfer to a number, info texts,
 * forwarding and night service to keypad. The extension status goes to the port messages instead.
 * Nothing is checked or converted here, so callers must hand over numbers and texts ready to send.
 */
#include "console/commands/CommLinkCommands.h"

#include "console/protocol/Comm.h"
#include "console/intake/PortMessages.h"

namespace pultora {

// Looked up at every call and returned by value, so a changed table entry takes effect with the
// next command.
QByteArray CommLinkCommands::FeatureCode(FeatureKey key) const { return m_comm.FeatureCodes[key]; }
void CommLinkCommands::Waehle_Nummer(const QByteArray& number) { m_comm.commands.Waehle_Nummer(number); }
void CommLinkCommands::Sende_Wahl(const QByteArray& number) { m_comm.sender.Sende_Wahl(number); }
// Only stores the number in the shared protocol state; this call sends nothing.
void CommLinkCommands::setPickupNumber(const QByteArray& number) { m_comm.state.PickupNumber = number; }
void CommLinkCommands::Sende_Wahl_Check(const QByteArray& code) { m_comm.sender.Sende_Wahl_Check(code); }
void CommLinkCommands::Sende_Transfer() { m_comm.commands.Sende_Transfer(); }
void CommLinkCommands::Sende_Return() { m_comm.commands.Sende_Return(); }
void CommLinkCommands::Sende_Halten() { m_comm.commands.Sende_Halten(); }
void CommLinkCommands::Sende_Trennen() { m_comm.commands.Sende_Trennen(); }
void CommLinkCommands::Sende_Update_Req() { m_comm.commands.Sende_Update_Req(); }
void CommLinkCommands::Sende_Charge_Req() { m_comm.commands.Sende_Charge_Req(); }
void CommLinkCommands::Sende_Att_Cmd(const QByteArray& code) { m_comm.commands.Sende_Att_Cmd(code); }
void CommLinkCommands::Sende_Parken() { m_comm.keypad.Sende_Parken(); }
void CommLinkCommands::Sende_Umlegen(const QByteArray& number) { m_comm.keypad.Sende_Umlegen(number); }
void CommLinkCommands::Sende_Info(const QByteArray& number, const QByteArray& text)
{
    m_comm.keypad.Sende_Info(number, text);
}
void CommLinkCommands::Sende_Umleitung() { m_comm.keypad.Sende_Umleitung(); }
void CommLinkCommands::Sende_Nachtschaltung() { m_comm.keypad.Sende_Nachtschaltung(); }
void CommLinkCommands::Umleitung_Tln(const QByteArray& number, int mode) { m_comm.keypad.Umleitung_Tln(number, mode); }
void CommLinkCommands::DND_Aus_Tln(const QByteArray& number) { m_comm.keypad.DND_Aus_Tln(number); }
// The one command here that does not go through m_comm.
void CommLinkCommands::show_tln_Status(int mode, const QByteArray& group) { m_ports.show_tln_Status(mode, group); }

} // namespace pultora
