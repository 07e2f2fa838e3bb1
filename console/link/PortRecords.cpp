#include "console/link/PortRecords.h"

namespace pultora {

void PortRecords::Clear_Portlist()
{
    for (Port_Rec& port : m_ports) {
        port.Nummer.clear();
        port.Name.clear();
    }
}

bool PortRecords::Is_Port_Nummer(const QByteArray& number) const
{
    for (const Port_Rec& port : m_ports) {
        // A free entry never matches, not even an empty number.
        if (!port.Nummer.isEmpty() && port.Nummer == number)
            return true;
    }
    return false;
}

} // namespace pultora
