#pragma once
// In which line state is an extension: the port table first, then the states
// other consoles reported (NetState.idx).
#include <QByteArray>

namespace pultora {

class LinkServices;
class NetStateRecorder;
struct ConsoleState;

class TlnStatus {
public:
    TlnStatus(ConsoleState& state, LinkServices& services, NetStateRecorder& netState)
        : m_state(state), m_services(services), m_netState(netState) {}

    // True when a state was found: stateText is then its language text and,
    // for a port-table match (the lowest index holding the number), name the
    // entry's name. Pending events run once before the table is looked up.
    // An empty number is never found.
    bool FindTlnStatus(const QByteArray& number, QByteArray& name, QByteArray& stateText);

    // The language text of a line state.
    QByteArray StateText(int state) const;

private:
    ConsoleState& m_state;
    LinkServices& m_services;
    NetStateRecorder& m_netState;
};

} // namespace pultora
