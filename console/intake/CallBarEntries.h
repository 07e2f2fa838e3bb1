#pragma once
// Filling and emptying the call bar as the call messages report calls: group 1
// ("B1") holds the calls by "A" & call reference, group 2 ("B2") the parked
// (positions 1-10) and held (above 10) calls by "P" & position; the redial
// list of the menu bar ("WW0".."WW9").
#include <QByteArray>
#include <cstdint>

namespace pultora {

class CallBar;
class LinkServices;
struct ConsoleState;
struct IntakeHooks;

class CallBarEntries {
public:
    CallBarEntries(ConsoleState& state, LinkServices& services, IntakeHooks& hooks)
        : m_state(state), m_services(services), m_hooks(hooks) {}

    // The icon of a call type (the VIP test aside).
    int CallTypeIcon(int callType) const;

    void Add_Call_List(int32_t callRef, int callType, const QByteArray& number,
                       const QByteArray& name, const QByteArray& portNumber,
                       const QByteArray& portName, const QByteArray& statusText);
    // 1 when an entry with the key was removed from the group, else 0.
    int Remove_Bar_Entry(const QByteArray& key, int group);
    // shown 0 removes the position's entry; any other value shows it. Raises
    // LinkError when neither HoldCallIndex nor CurrentCallRef names a call.
    void Show_Park_Entry(int position, int shown);
    void Open_Bar_Group2();
    void Add_Wahlwiederholung(const QByteArray& number);

    int Redial_Pos = 0;

private:
    CallBar* bar() const;
    void setHeader(int group);

    ConsoleState& m_state;
    LinkServices& m_services;
    IntakeHooks& m_hooks;
};

} // namespace pultora
