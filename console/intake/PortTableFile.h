#pragma once
// The port table file PULTOVPL.cfg: section "Portlist" (port index = number,
// character 127, name) and "Doorlist" (Total and 1..Total, the door stations).
#include <QString>

namespace pultora {

class LinkServices;
struct ConsoleState;

class PortTableFile {
public:
    static constexpr char Separator = '\x7F';

    PortTableFile(ConsoleState& state, LinkServices& services, QString path)
        : m_state(state), m_services(services), m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // Numbers and names of every index from the file (a missing key empties
    // the entry, a third piece sets Flag), an event pass after each index
    // (DoEventsStep: the posted events every time, a full round once per few
    // milliseconds); then OwnNumber from the entry of OwnPortIndex. A missing
    // or unreadable file gives an empty table.
    void Load_Portlist();

    // Writes every numbered entry and the door stations into a new file and
    // renames it into place, so the old table stays whole until the new one
    // is complete; with no numbered entry it removes the file instead. Clears
    // PortTableReceived when done; on failure writes an error record and
    // keeps the old file.
    bool Save_Portlist();

private:
    ConsoleState& m_state;
    LinkServices& m_services;
    QString m_path;
};

} // namespace pultora
