#pragma once
// Line states on the BLF keys and the speed button: every report records the
// state when asked and hands the paint to the BlfPainter (the BLF pages) when
// one is set.
#include "console/core/StepEvents.h"

#include <QByteArray>
#include <cstdint>

namespace pultora {

class BlfPainter;
class NetStateRecorder;
struct ConsoleState;

class BlfStatus {
public:
    BlfStatus(ConsoleState& state, NetStateRecorder& netState, BlfPainter*& painter)
        : m_state(state), m_netState(netState), m_painter(painter) {}

    // record 1 first records the state for NetState.idx (read back at once,
    // written to the file within a quarter second); speedOnly 1 paints the
    // speed button only; state 5 (no change) paints nothing. The result is not used.
    bool Show_BLF_Status(const QByteArray& number, int16_t state, int16_t speedOnly, int16_t record);
    // Every numbered port-table entry's state: recorded and painted.
    void Refresh_BLF_Tasten();
    // Every numbered port-table entry's state painted, nothing recorded;
    // entries whose number no control shows are passed over; pending events
    // run after every entry painted (the posted ones at each, a full round of
    // the event loop at most once per few milliseconds).
    void Refresh_BLF_Status();

private:
    ConsoleState& m_state;
    NetStateRecorder& m_netState;
    BlfPainter*& m_painter;
    StepEvents m_refreshEvents;
};

} // namespace pultora
