/*
 * Decodes call messages and carries them into the call table, the call bar, the redial list and
 * the statistics. Setup, alert and connect fill the record of a call reference; alert, connect and
 * the change of connection also set the current reference, which a disconnect of that call and
 * attendant states 0 and 3 clear. Attendant state 4 reads these references and records to fill the
 * status labels and the speed button, so it shows what the earlier messages left there.
 */
#include "console/intake/CallMessages.h"

#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "console/core/Conversions.h"
#include "console/intake/BlfStatus.h"
#include "console/intake/CallBarEntries.h"
#include "console/protocol/ConsoleState.h"
#include "console/intake/HandlerGuard.h"
#include "console/intake/IntakeHooks.h"
#include "console/protocol/MessageFields.h"
#include "console/intake/SetupTimers.h"
#include "console/intake/StatisticsFile.h"
#include "console/intake/TlnStatus.h"

namespace pultora {

namespace {
constexpr int kNone = 65535;
constexpr int kSetupLength = 25;
constexpr int kFieldBytes = 16;
constexpr int kPickupIndicator = 7;
const QByteArray kFF(1, '\xFF');

// readParty fills one half only: the number for kind 1, the name for any other kind. The callers
// complete the rest from the port table.
struct Party {
    QByteArray number;
    QByteArray name;
};

// The number-or-name field: kind 1 carries packed digits, any other kind a text
// ending at the first FF. Fewer bytes than the field's size are taken as they are.
Party readParty(const MessageFields& m, int kind, int fieldPosition)
{
    const QByteArray field = m.mid(fieldPosition, kFieldBytes);
    if (kind == 1)
        return {BCD_to_Nummer(field), {}};
    return {{}, Get_Piece(field, kFF, 1)};
}

// Has to match the key Add_Call_List builds, or removals miss the entry: reference 7 gives "A7" in
// both.
QByteArray callKey(int ref)
{
    return "A" + QByteArray::number(ref);
}
} // namespace

void CallMessages::Make_Setup(const QByteArray& message)
{
    runHandler(m_services, "Make_Setup", message, [&] {
        const MessageFields m(message);
        if (m.b(4) != kSetupLength) {
            m_services.Write_ErrorLog({"0: ", "Make_Setup", HexText(message)});
            return;
        }
        const int ref = m.word(5);
        const int portA = m.word(7);
        const int portB = m.word(9);
        const int kind = m.b(11);
        const int callType = m.b(28);
        Party party = readParty(m, kind, 12);
        // The port table only fills gaps: packed digits keep their number and take the port's
        // name, a text keeps its name and takes the port's number.
        if (PortRecords::inRange(portA)) {
            const Port_Rec& a = m_state.PortTable.at(portA);
            if (party.number.isEmpty())
                party.number = a.Nummer;
            if (party.name.isEmpty())
                party.name = a.Name;
        }
        QByteArray portNumber;
        QByteArray portName;
        if (PortRecords::inRange(portB)) {
            portNumber = m_state.PortTable.at(portB).Nummer;
            portName = m_state.PortTable.at(portB).Name;
        }
        // Reference 65535 has no record to fill, but its call is still passed to the bar and the
        // statistics.
        if (ref != kNone) {
            Call_Rec& call = m_state.CallTable.at(ref);
            call.Nummer = party.number;
            call.Name = party.name;
            call.PortNummer = portNumber;
            call.PortName = portName;
            call.State = 2;
            // Show_Connection later paints the speed button from this copy, so a change of the
            // port's state after the setup is not seen there.
            if (PortRecords::inRange(portB))
                call.Status = m_state.PortTable.at(portB).Status;
        }
        QByteArray foundName;
        QByteArray stateText;
        m_tln.FindTlnStatus(portNumber, foundName, stateText);
        m_callBar.Add_Call_List(ref, callType, party.number, party.name, portNumber, portName,
                                stateText);
        m_statistics.Schreibe_Statistik(callType, party.number, party.name, portNumber);
        if (m_hooks.window)
            m_hooks.window->callBar().refresh();
    });
}

// Makes the reported call the current one and overwrites its record, unlike Make_Connect, which
// leaves a filled record as it is.
void CallMessages::Make_Alert(const QByteArray& message)
{
    runHandler(m_services, "Make_Alert", message, [&] {
        const MessageFields m(message);
        const int ref = m.word(5);
        const int portA = m.word(7);
        const int portB = m.word(9);
        const int kind = m.b(11);
        Party party = readParty(m, kind, 12);
        m.last();
        QByteArray portNumber;
        QByteArray portName;
        if (PortRecords::inRange(portB)) {
            portNumber = m_state.PortTable.at(portB).Nummer;
            portName = m_state.PortTable.at(portB).Name;
        }
        // Only an empty digits field falls back to port A, and then for number and name together;
        // a text field leaves the number empty.
        if (kind == 1 && party.number.isEmpty() && PortRecords::inRange(portA)) {
            party.number = m_state.PortTable.at(portA).Nummer;
            party.name = m_state.PortTable.at(portA).Name;
        }
        if (!party.number.isEmpty()) {
            m_callBar.Add_Wahlwiederholung(party.number);
            if (m_state.HeldCallRef != kNone)
                m_statistics.Statistik_Verbindung(m_state.CallTable.at(m_state.HeldCallRef).Nummer,
                                                  party.number);
        }
        m_state.CurrentCallRef = ref;
        Call_Rec& call = m_state.CallTable.at(ref);
        call.Nummer = party.number;
        call.Name = party.name;
        call.PortNummer = portNumber;
        call.PortName = portName;
        // State 1 keeps Show_Connection from showing the speed button, which it does for state 2
        // alone.
        call.State = 1;
        m_state.TransferPending = false;
    });
}

void CallMessages::Make_Connect(const QByteArray& message)
{
    runHandler(m_services, "Make_Connect", message, [&] {
        const MessageFields m(message);
        const int ref = m.word(5);
        Call_Rec& call = m_state.CallTable.at(ref);
        // A record that already has a name or number stays as it is; the message then only moves
        // the current reference and hides the indicator.
        if (call.Name.isEmpty() && call.Nummer.isEmpty()) {
            const int portA = m.word(7);
            const int portB = m.word(9);
            // Kind and field sit one byte further on than in setup and alert: 12 and 13 instead of
            // 11 and 12.
            const int kind = m.b(12);
            const QByteArray field = m.mid(13, kFieldBytes);
            Party party;
            if (PortRecords::inRange(portA)) {
                party.number = m_state.PortTable.at(portA).Nummer;
                party.name = m_state.PortTable.at(portA).Name;
            }
            // A text replaces the port's name even when it is empty, whereas packed digits count
            // only if the port gave no number.
            if (kind != 1)
                party.name = Get_Piece(field, kFF, 1);
            else if (party.number.isEmpty())
                party.number = BCD_to_Nummer(field);
            QByteArray portNumber;
            QByteArray portName;
            if (PortRecords::inRange(portB)) {
                portNumber = m_state.PortTable.at(portB).Nummer;
                portName = m_state.PortTable.at(portB).Name;
            }
            const QByteArray pickup = m_state.PickupNumber;
            // Without a port B the pickup number takes its place in the record, so Show_Connection
            // can later show it as the port.
            if (portB == kNone && !pickup.isEmpty()) {
                if (m_hooks.window) {
                    m_hooks.window->setSpeedButtonCaption(pickup);
                    m_hooks.window->setSpeedButtonVisible(true);
                }
                portNumber = pickup;
            }
            call.Nummer = party.number;
            call.Name = party.name;
            call.PortNummer = portNumber;
            call.PortName = portName;
            if (!pickup.isEmpty())
                call.State = 2;
        }
        m_state.CurrentCallRef = ref;
        if (m_hooks.window)
            m_hooks.window->setIndicatorVisible(kPickupIndicator, false);
    });
}

void CallMessages::Make_Disconnect(const QByteArray& message)
{
    runHandler(m_services, "Make_Disconnect", message, [&] {
        const MessageFields m(message);
        const int ref = m.word(5);
        if (m.b(7) != 0)
            return;
        // Each reference is cleared only if it names the ended call: with 5 current and 8 held,
        // the end of 8 leaves 5 current.
        if (m_state.CurrentCallRef == ref)
            m_state.CurrentCallRef = ConsoleState::NoCurrentCall;
        if (m_state.HeldCallRef == ref)
            m_state.HeldCallRef = ConsoleState::NoHeldCall;
        m_callBar.Remove_Bar_Entry(callKey(ref), 1);
    });
}

void CallMessages::Make_ChangeCon(const QByteArray& message)
{
    runHandler(m_services, "Make_ChangeCon", message, [&] {
        const MessageFields m(message);
        const int held = m.word(5);
        const int current = m.word(7);
        m.b(9);
        m_state.CurrentCallRef = current;
        m_state.HeldCallRef = held;
        m_callBar.Remove_Bar_Entry(callKey(current), 1);
    });
}

// The position comes as packed digits in three bytes, whereas Make_Park_MSG reads it from one
// byte; both end in Show_Park_Entry, where a zero flag removes the entry.
void CallMessages::Make_Hold_Msg(const QByteArray& message)
{
    runHandler(m_services, "Make_Hold_Msg", message, [&] {
        const MessageFields m(message);
        const int position = ValInt(BCD_to_Nummer(m.field(5, 3)));
        m_callBar.Show_Park_Entry(position, m.b(8));
    });
}

void CallMessages::Make_Park_MSG(const QByteArray& message)
{
    runHandler(m_services, "Make_Park_MSG", message, [&] {
        const MessageFields m(message);
        const int position = m.b(5);
        m_callBar.Show_Park_Entry(position, m.b(6));
    });
}

// Setup requests stop whatever the code is; only code 0 also ends the busy pointer.
void CallMessages::Make_Attendant_Ack(const QByteArray& message)
{
    if (m_hooks.timers)
        m_hooks.timers->StopSetupRequests();
    // A short acknowledgement has no code to refuse with: it reads as code 0,
    // so the pointer of the link start does not stay busy for good.
    const MessageFields m(message);
    const int code = m.has(5) ? m.b(5) : 0;
    if (code == 0 && m_hooks.window)
        m_hooks.window->setBusyPointer(false);
}

// Stores the state whatever its value, but acts on three: 0 and 3 clear the labels and both
// references, 4 shows the connection. State 0 also opens the parked group and hides the speed
// button.
void CallMessages::Make_Attendant_Status(int16_t state)
{
    runRecorded(m_services, "Make_Attendant_Status", " " + QByteArray::number(state), [&] {
        ConsoleWindow* w = m_hooks.window;
        m_state.AttendantState = state;
        if (state == 0) {
            m_state.TransferPending = false;
            if (w) {
                for (int line = 0; line < 3; ++line)
                    w->setStatusLabel(line, QByteArray());
            }
            m_state.CurrentCallRef = ConsoleState::NoCurrentCall;
            m_state.HeldCallRef = ConsoleState::NoHeldCall;
            m_callBar.Open_Bar_Group2();
            if (w) {
                w->setSpeedButtonVisible(false);
                w->setIndicatorVisible(kPickupIndicator, false);
            }
        } else if (state == 3) {
            if (w) {
                for (int line = 0; line < 3; ++line)
                    w->setStatusLabel(line, QByteArray());
            }
            m_state.CurrentCallRef = ConsoleState::NoCurrentCall;
            m_state.HeldCallRef = ConsoleState::NoHeldCall;
        } else if (state == 4) {
            Show_Connection();
            m_state.TransferPending = false;
        }
    });
}

void CallMessages::Show_Connection()
{
    ConsoleWindow* w = m_hooks.window;
    const int32_t current = m_state.CurrentCallRef;
    if (current >= 0 && current < kNone) {
        // A copy, so the port reference below stays valid whatever the painting does to the table.
        const Call_Rec call = m_state.CallTable.at(current);
        if (w) {
            w->setStatusLabel(0, call.Nummer + " " + call.Name);
            w->setStatusLabel(2, call.PortNummer + " " + call.PortName);
        }
        const QByteArray& port = call.PortNummer;
        // The button is for a port that is neither the console's own number nor the caller's. Such
        // a port leaves the button as it was unless the call is in state 2; any other port hides
        // it.
        if (!port.isEmpty() && port != m_state.OwnNumber && port != call.Nummer) {
            if (call.State == 2) {
                // The caption comes first: the painter colours the button only when its caption is
                // the number.
                if (w)
                    w->setSpeedButtonCaption(port);
                m_blf.Show_BLF_Status(port, call.Status, 1, 0);
                if (w)
                    w->setSpeedButtonVisible(true);
            }
        } else if (w) {
            w->setSpeedButtonVisible(false);
        }
    }
    // Every held reference is shown, 0 and 1 included.
    const int32_t held = m_state.HeldCallRef;
    QByteArray heldLine;
    if (held >= 0 && held < kNone) {
        const Call_Rec& call = m_state.CallTable.at(held);
        heldLine = call.Nummer + " " + call.Name;
    }
    // Written even without a held call, so the line of an earlier one is cleared; labels 0 and 2
    // stay untouched without a current call.
    if (w)
        w->setStatusLabel(1, heldLine);
}

} // namespace pultora
