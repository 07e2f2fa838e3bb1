#include "console/intake/TlnStatus.h"

#include "console/core/Conversions.h"
#include "console/netstate/NetStateRecorder.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/LinkServices.h"

#include <optional>

namespace pultora {

QByteArray TlnStatus::StateText(int state) const
{
    switch (state) {
    case 0:
    case 1: return m_services.lese_Sprache(92039);
    case 2: return m_services.lese_Sprache(3025);
    case 3: return m_services.lese_Sprache(3023);
    case 4: return m_services.lese_Sprache(3024);
    case 6: return m_services.lese_Sprache(3026);
    case 8: return m_services.lese_Sprache(3027);
    default: return m_services.lese_Sprache(92040);
    }
}

bool TlnStatus::FindTlnStatus(const QByteArray& number, QByteArray& name, QByteArray& stateText)
{
    if (number.isEmpty())
        return false;
    // Pending events run once, as they used to between the entries of a walk
    // over the table: a message handled meanwhile may change the table, and
    // the lookup after them sees that change.
    m_services.DoEvents();
    std::optional<int> state;
    if (const int at = m_state.PortTable.firstWithNumber(number); at >= 0) {
        const Port_Rec& p = m_state.PortTable.at(at);
        state = p.Status;
        name = p.Name;
    }
    if (!state) {
        const QByteArray recorded = m_netState.read(number);
        if (!recorded.isEmpty())
            state = ValInt(recorded);
    }
    if (!state)
        return false;
    stateText = StateText(*state);
    return true;
}

} // namespace pultora
