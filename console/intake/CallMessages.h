#pragma once
// The call-state messages of the telephone system (7E sub-ids 00, 01, 02, 03,
// 06, 0A, 0B, 2E) and the console state that the own port's reports set. They
// keep CallTable, the current and held call references, AttendantState, the
// status lines and the call bar in step. Each takes the whole message, marker
// at position 1, catches its errors (error record, source = its name) and
// drops the rest of the message.
#include <QByteArray>
#include <cstdint>

namespace pultora {

class BlfStatus;
class CallBarEntries;
class LinkServices;
class StatisticsFile;
class TlnStatus;
struct ConsoleState;
struct IntakeHooks;

class CallMessages {
public:
    CallMessages(ConsoleState& state, LinkServices& services, IntakeHooks& hooks,
                 CallBarEntries& callBar, StatisticsFile& statistics, TlnStatus& tln,
                 BlfStatus& blf)
        : m_state(state), m_services(services), m_hooks(hooks), m_callBar(callBar),
          m_statistics(statistics), m_tln(tln), m_blf(blf) {}

    void Make_Setup(const QByteArray& message);        // 7E/00: a call is offered
    void Make_Disconnect(const QByteArray& message);   // 7E/01
    void Make_Alert(const QByteArray& message);        // 7E/02: a dialled party rings
    void Make_Connect(const QByteArray& message);      // 7E/03
    void Make_ChangeCon(const QByteArray& message);    // 7E/06: current and held swap
    void Make_Hold_Msg(const QByteArray& message);     // 7E/0A
    void Make_Park_MSG(const QByteArray& message);     // 7E/0B
    void Make_Attendant_Ack(const QByteArray& message); // 7E/2E

    // The console state reported for the own port (also 0 at the window's load).
    void Make_Attendant_Status(int16_t state);
    // The current and the held call in the status lines, the speed button.
    // Raises LinkError for a reference between 551 and 65534.
    void Show_Connection();

private:
    ConsoleState& m_state;
    LinkServices& m_services;
    IntakeHooks& m_hooks;
    CallBarEntries& m_callBar;
    StatisticsFile& m_statistics;
    TlnStatus& m_tln;
    BlfStatus& m_blf;
};

} // namespace pultora
