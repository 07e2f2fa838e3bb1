#pragma once
// The calls by the telephone system's call reference 0..550 (the console's CallTable).
// Entries are never cleared: a later report of the same reference overwrites them.
#include "console/protocol/LinkError.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace pultora {

struct Call_Rec {
    QByteArray Nummer;     // the other party's number
    QByteArray Name;       // the other party's name
    QByteArray PortNummer; // the extension the call is offered at or meant for
    QByteArray PortName;
    int16_t Status = 0;    // LineState of that port when the call was set up
    int16_t State = 0;     // 1 alerting, 2 set up, 0 never filled
    // The operator's hold or park text as typed: it is only shown in the call
    // bar, never sent, so it keeps letters Windows-1252 has not.
    QString ParkText;
};

class CallRecords {
public:
    static constexpr int First = 0;
    static constexpr int Last = 550;
    static bool inRange(int64_t ref) { return ref >= First && ref <= Last; }

    CallRecords() : m_calls(Last + 1) {}

    // Entry of a call reference; outside 0..550 raises LinkError::outOfRange().
    Call_Rec& at(int64_t ref)
    {
        if (!inRange(ref))
            throw LinkError::outOfRange();
        return m_calls[size_t(ref)];
    }
    const Call_Rec& at(int64_t ref) const { return const_cast<CallRecords*>(this)->at(ref); }

private:
    std::vector<Call_Rec> m_calls;
};

} // namespace pultora
