/*
 * Turns port and line-state messages into port table entries and state displays, and answers
 * status questions for one number or a group. Port list messages store number and name by index;
 * the two indexed state messages later take the number from there, while the third carries its
 * number itself. A state for the own port's index goes to the call handlers as console state and
 * leaves the table alone. The status questions change nothing here and only look up and show.
 */
#include "console/intake/PortMessages.h"

#include "console/core/Conversions.h"
#include "console/core/StatusGroupSection.h"
#include "platform/prompt/Prompter.h"
#include "console/intake/BlfStatus.h"
#include "console/intake/CallMessages.h"
#include "console/protocol/ConsoleState.h"
#include "console/intake/HandlerGuard.h"
#include "console/intake/IntakeHooks.h"
#include "console/protocol/MessageFields.h"
#include "console/protocol/ServerLineSender.h"
#include "console/intake/StatusListView.h"
#include "console/intake/TlnStatus.h"

#include <QList>
#include <optional>

namespace pultora {

namespace {
const QByteArray kFF(1, '\xFF');

// Old-form line-state codes; nothing for a code that changes nothing.
std::optional<int16_t> oldFormState(const MessageFields& m)
{
    // Codes 1 and 2 both mean busy, and position 10 tells which kind: 5 gives InternalBusy, any
    // other value ExternalBusy. Position 10 is read for these two codes only, so a message with
    // code 0 or 3 may end before it.
    switch (m.b(8)) {
    case 0: return LineState::Idle;
    case 1:
    case 2: return m.b(10) == 5 ? LineState::InternalBusy : LineState::ExternalBusy;
    case 3: return LineState::Called;
    default: return std::nullopt;
    }
}
} // namespace

void PortMessages::Make_Portlist(const QByteArray& message)
{
    // Set outside the guarded body, so a message that fails to parse also counts as a received
    // port table.
    m_state.PortTableReceived = true;
    runHandler(m_services, "Make_Portlist", message, [&] {
        const MessageFields m(message);
        const int index = m.word(5);
        const int type = m.b(7);
        const QByteArray number = BCD_to_Nummer(m.mid(8, 4));
        const QByteArray name = Get_Piece(m.mid(12, 16), kFF, 1);
        // The fields are read and converted before the entry is touched, so an error in them
        // leaves the port as it was.
        Port_Rec& port = m_state.PortTable.at(index);
        if (type != 0) {
            port.Nummer = number;
            port.Name = name;
            port.Typ = int16_t(type);
        } else {
            // An empty number is what keeps later state messages from showing this port. Typ and
            // Status keep their last values.
            port.Nummer.clear();
            port.Name.clear();
        }
    });
}

void PortMessages::Make_Led_Old(const QByteArray& message)
{
    runHandler(m_services, "Make_Led_Old", message, [&] {
        const MessageFields m(message);
        const int index = m.word(5);
        // The own port has its state at position 7, the others at position 8; returning here keeps
        // the table and the BLF display out of it.
        if (index == m_state.OwnPortIndex) {
            m_calls.Make_Attendant_Status(int16_t(m.b(7)));
            return;
        }
        m.b(8);
        Port_Rec& port = m_state.PortTable.at(index);
        const std::optional<int16_t> state = oldFormState(m);
        // A code without a meaning here leaves both the stored status and the display as they
        // were.
        if (!state)
            return;
        port.Status = *state;
        // The number is passed as a copy, so the argument does not refer to the table entry while
        // the display code runs.
        if (!port.Nummer.isEmpty())
            m_blf.Show_BLF_Status(QByteArray(port.Nummer), *state, 0, 0);
    });
}

void PortMessages::Make_Led_Neu(const QByteArray& message)
{
    runHandler(m_services, "Make_Led_Neu", message, [&] {
        const MessageFields m(message);
        const int index = m.word(5);
        if (index == m_state.OwnPortIndex) {
            m_calls.Make_Attendant_Status(int16_t(m.b(7)));
            return;
        }
        const int16_t state = int16_t(m.b(8));
        Port_Rec& port = m_state.PortTable.at(index);
        // The status is stored even for a port without a number; only sending and showing need
        // one.
        port.Status = state;
        if (port.Nummer.isEmpty())
            return;
        const QByteArray number = port.Nummer;
        // State 2 of number 215 is sent as "SI2;215".
        if (m_server)
            m_server->send_BLFInfo("SI" + QByteArray::number(state) + ";" + number);
        m_blf.Show_BLF_Status(number, state, 0, 0);
    });
}

void PortMessages::Make_Led_NET(const QByteArray& message)
{
    runHandler(m_services, "Make_Led_NET", message, [&] {
        const MessageFields m(message);
        const int16_t state = int16_t(m.b(5));
        QByteArray number = BCD_to_Nummer(m.mid(10, m.size()));
        // Digits end at the first F: a converted "215F" becomes "215", and a text that begins with
        // F leaves nothing to show.
        const qsizetype filler = number.indexOf('F');
        if (filler >= 0)
            number.truncate(filler);
        if (!number.isEmpty())
            m_blf.Show_BLF_Status(number, state, 0, 0);
    });
}

void PortMessages::Make_StatusMsg(const QByteArray& number)
{
    QByteArray name;
    QByteArray stateText;
    // A number that is not found, or a missing prompter, ends the request without a message.
    if (!m_tln.FindTlnStatus(number, name, stateText) || !m_hooks.prompter)
        return;
    const QByteArray separator(51, '_');
    const QList<QByteArray> lines = {
        separator,
        QByteArray(),
        m_services.lese_Sprache(1032) + ": " + name,
        m_services.lese_Sprache_Section(1803, "Statistik") + ": " + number,
        QByteArray(),
        m_services.lese_Sprache(92041) + " " + stateText,
        separator,
    };
    const QByteArray prompt = lines.join("\r\n");
    m_hooks.prompter->MsgBox(prompt, Msg::OkOnly, m_services.lese_Sprache(92038));
}

void PortMessages::show_tln_Status(int mode, const QByteArray& group)
{
    // Mode 0 asks the operator for one number, and an empty answer ends it; every other mode lists
    // the members of the group.
    if (mode == 0) {
        InputRequest request;
        request.prompt = m_services.lese_Sprache(1022);
        request.title = m_services.lese_Sprache(92038);
        request.caption1 = m_services.lese_Sprache(1024);
        request.caption2 = m_services.lese_Sprache(1025);
        const QByteArray answer = m_services.Show_Input(request);
        if (!answer.isEmpty())
            Make_StatusMsg(answer);
        return;
    }
    if (m_hooks.statusList)
        m_hooks.statusList->OpenStatusList();
    const QByteArray section = StatusGroupSection(group);
    // An empty section name reads no settings at all, so the list stays without new rows. A gap in
    // the keys is skipped and not taken as the end: with 1 and 3 set, both are looked up.
    for (int key = 1; section.size() && key <= kStatusGroupMembers; ++key) {
        const QByteArray member = m_services.GetSetting(section, QByteArray::number(key));
        if (member.isEmpty())
            continue;
        QByteArray name;
        QByteArray stateText;
        // A member whose status is not found gets no row; the tabs part the row into name, number
        // and state.
        if (m_tln.FindTlnStatus(member, name, stateText) && m_hooks.statusList)
            m_hooks.statusList->AddStatusRow(name + '\t' + member + '\t' + stateText);
    }
}

} // namespace pultora
