#pragma once
// The operator's call control from the keyboard and the call bar: answering
// with Space, a click or the answer function key, retrieving held and parked
// calls by a click, dialling digits and the call commands on the keypad signs
// and on the function keys of the keyboard table Keycodes.
//
// Each call of a handler is one key event and acts on it; which events of a
// key stroke reach the handlers (one action per stroke, however long the key
// is held) is for the windows that see the keys.
#include "console/protocol/OperatorView.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace pultora {

class CallBar;
class Comm;
class ConsoleWindow;

class CallControl {
public:
    static constexpr int16_t SpaceKey = 32;
    static constexpr int16_t CtrlOnly = 2;

    // Removes a call-bar entry by key from group 1 or 2 and puts the group
    // header right; 1 when one was removed.
    using BarEntryRemover = std::function<int(const QByteArray& key, int group)>;

    // keycodes: the keyboard table as start-up and the settings dialog load it.
    CallControl(Comm& comm, const std::array<short, 13>& keycodes, BarEntryRemover Remove_Bar_Entry)
        : m_comm(comm), m_keycodes(keycodes), m_Remove_Bar_Entry(std::move(Remove_Bar_Entry)) {}

    // The main window with the call bar; null: no call bar, nothing to answer.
    ConsoleWindow* window = nullptr;
    // The main window's place in twips: the dial dialog opens below its top left.
    std::function<std::optional<TwipsRect>()> MainGeometry;

    // The answer function key: the call that group 1 reports, unless a call is held.
    void answerCall();
    // A call-bar entry chosen (clicked, or the first call by Space).
    void Bar_Main_EntryChosen(int group, const QByteArray& key);
    // The main window's key events; a handler sets the key to 0 when it used it.
    void Form_KeyPress(int16_t& KeyAscii);
    // Space and the signs "+", "-", "," and "/" command the call rather than
    // type a digit: a held one is one command, as a held function key is; a
    // held digit goes on typing.
    static bool HeldIsOneCommand(int16_t KeyAscii);
    void Form_KeyUp(int16_t& KeyCode, int16_t& Shift);

private:
    CallBar* bar() const;
    void space(int16_t& key);
    void dialDialog();
    void removeEntry(const QByteArray& key, int group);
    static int keyNumber(const QByteArray& key);

    Comm& m_comm;
    const std::array<short, 13>& m_keycodes;
    BarEntryRemover m_Remove_Bar_Entry;
};

} // namespace pultora
