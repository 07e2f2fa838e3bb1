/*
 * Finds the name and the state text of an extension number. The port table is searched first, and
 * the recorded state file is asked only when no entry matches. The code found is then turned into
 * text in the console's language.
 */
#include "console/link/TlnStatus.h"

#include "console/core/Conversions.h"
#include "console/link/ConsoleState.h"
#include "console/link/LinkServices.h"
#include "console/link/NetStateFile.h"

#include <optional>

namespace pultora {

QByteArray TlnStatus::StateText(int state) const
{
    // Codes without a case of their own, such as 5 or 7, get the default text.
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
    // Free table entries have an empty number and would otherwise match here.
    if (number.isEmpty())
        return false;
    std::optional<int> state;
    // By index: the events that run between entries may change the table.
    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const Port_Rec& p = m_state.PortTable.at(i);
        // The first match wins. Only this branch sets name; a state from the file leaves the
        // caller's name as it was.
        if (p.Nummer == number) {
            state = p.Status;
            name = p.Name;
            break;
        }
        m_services.DoEvents();
    }
    // The optional tells "not found" from state 0, which is a valid result.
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
