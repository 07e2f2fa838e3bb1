#pragma once
// The console's own call-control functions: one attendant message (7E, sub-id,
// length, payload) each, its sub-id taken from the feature-code table. Commands
// check the console state first, send through Sende_Tarnel and never wait for an
// answer; the system's reports change the state afterwards.
#include <QByteArray>
#include <cstdint>

namespace pultora {

class FeatureCodes;
class LinkServices;
class OperatorView;
class Sender;
struct ConsoleState;

class AttendantCommands {
public:
    AttendantCommands(ConsoleState& state, FeatureCodes& codes, Sender& sender,
                      LinkServices& services, OperatorView*& view)
        : m_state(state), m_codes(codes), m_sender(sender), m_services(services), m_view(view) {}

    void Sende_Annehmen(int callRef); // 7E c 02 hi lo
    void Sende_Trennen();             // 7E c 00, not while a call is offered (state 3)
    void Sende_Rueckfrage();          // 7E c 00, only while connected (state 4)
    void Sende_Makeln();              // 7E c 02 hi lo of the held call
    void Sende_Halten();              // 7E c 00, connected and nothing held; may ask a hold text
    void Sende_Update_Req();          // empties the port table, 7E c 07 00
    void Sende_Charge_Req();          // 7E c 00 00 00
    void Sende_Give_Line();           // 7E c 00 00
    void Sende_Transfer();            // 7E c 00, not while idle
    void Sende_Return();              // 7E c 02 FF FF, not while idle
    void Sende_Att_Cmd(const QByteArray& code); // 7E c 00, c = leading number of the code
    void Sende_Att_End();             // 7E 06 01

    // The operator's dialling of a number: consultation first while connected,
    // then the number's dialling form en bloc. An empty number does nothing.
    void Waehle_Nummer(const QByteArray& number);

    // The hold text question of the hold and park commands (Sonstiges/HoldText 1):
    // stores the answer as ParkText of the call that is current when it closes.
    void Ask_Hold_Text();

private:
    // The sub-id byte of an entry: a default replaces an entry that is not a number
    // or lies below the threshold. False (with an error record and a beep) when the value is no byte.
    bool subIdWithDefault(int key, int def, int threshold, const char* source, char& subId);
    // For commands without a default: beep on an entry that is 255 or not a number.
    bool subIdOrBeep(int key, const char* source, char& subId);
    // A command refused for a code that is no byte: error record and beep.
    void refuseEntry(const char* source, const QByteArray& detail);
    // A call reference as its two bytes; false when the utility library could not make them.
    bool callRefBytes(int16_t callRef, int16_t& high, int16_t& low);
    void send(char subId, const QByteArray& rest);

    ConsoleState& m_state;
    FeatureCodes& m_codes;
    Sender& m_sender;
    LinkServices& m_services;
    OperatorView*& m_view;
};

} // namespace pultora
