#pragma once
// The telephone system's ports by port index 0..2000 (the console's PortTable).
#include "console/link/LinkError.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace pultora {

// LineState codes of a port, as Port_Rec.Status, "SI" lines and NetState.idx carry them.
namespace LineState {
constexpr int16_t Unknown = 0;
constexpr int16_t Idle = 1;
constexpr int16_t Called = 2;
constexpr int16_t InternalBusy = 3;
constexpr int16_t ExternalBusy = 4;
constexpr int16_t NoChange = 5;
constexpr int16_t Forwarded = 6;
constexpr int16_t Called7 = 7;
constexpr int16_t DoNotDisturb = 8;
constexpr int16_t OwnPicture = 80;
} // namespace LineState

struct Port_Rec {
    QByteArray Nummer;  // extension number; empty = free index
    QByteArray Name;
    int16_t Flag = 0;   // -1 when the port table file gave a third piece
    int16_t Typ = 0;    // 3 = door station
    int16_t Status = 0; // LineState
};

class PortRecords {
public:
    static constexpr int First = 0;
    static constexpr int Last = 2000;
    static bool inRange(int64_t index) { return index >= First && index <= Last; }

    PortRecords() : m_ports(Last + 1) {}

    // Entry of a port index; outside 0..2000 raises LinkError::outOfRange().
    Port_Rec& at(int64_t index)
    {
        if (!inRange(index))
            throw LinkError::outOfRange();
        return m_ports[size_t(index)];
    }
    const Port_Rec& at(int64_t index) const { return const_cast<PortRecords*>(this)->at(index); }

    // Empties number and name of every entry; type, flag and line state stay.
    void Clear_Portlist();

    // True when some entry holds exactly this number (whole text, case-sensitive).
    bool Is_Port_Nummer(const QByteArray& number) const;

private:
    std::vector<Port_Rec> m_ports;
};

} // namespace pultora
