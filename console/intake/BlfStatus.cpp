#include "console/intake/BlfStatus.h"

#include "console/intake/BlfPainter.h"
#include "console/netstate/NetStateRecorder.h"
#include "console/protocol/ConsoleState.h"

namespace pultora {

bool BlfStatus::Show_BLF_Status(const QByteArray& number, int16_t state, int16_t speedOnly,
                                int16_t record)
{
    if (record == 1)
        m_netState.record(number, state);
    if (state != LineState::NoChange && m_painter)
        m_painter->PaintBlfState(number, state, speedOnly == 1);
    return true;
}

void BlfStatus::Refresh_BLF_Tasten()
{
    // Recorded as one batch, so it goes into the file with one rewrite.
    QList<QPair<QByteArray, int>> states;
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const Port_Rec& p = m_state.PortTable.at(i);
        if (!p.Nummer.isEmpty())
            states.append({p.Nummer, p.Status});
    }
    if (!states.isEmpty())
        m_netState.record(states);
    for (const auto& [number, state] : states)
        Show_BLF_Status(number, int16_t(state), 0, 0);
}

void BlfStatus::Refresh_BLF_Status()
{
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        // Copied: the events below may change the table.
        const QByteArray number = m_state.PortTable.at(i).Nummer;
        const int16_t state = m_state.PortTable.at(i).Status;
        // A port whose number no control shows has nothing to paint, and
        // skipping it takes no time worth an event pass.
        if (number.isEmpty() || !m_painter || !m_painter->showsNumber(number))
            continue;
        Show_BLF_Status(number, state, 0, 0);
        m_refreshEvents.pass();
    }
}

} // namespace pultora
