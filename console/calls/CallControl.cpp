/*
 * Turns the operator's keys and choices in the call bar into telephone commands. Form_KeyPress
 * takes characters and Form_KeyUp takes function keys; both hand the space bar to space(), which
 * opens the dial question or, when AttendantState is 3, answers the first call in the bar. Key
 * arguments are references: a handler sets the key to 0 when it has used it and leaves it
 * unchanged otherwise.
 */
#include "console/calls/CallControl.h"

#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "console/core/Conversions.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkServices.h"

#include <exception>

namespace pultora {

namespace {
// Group numbers of the call bar: waiting calls and parked calls.
constexpr int kCalls = 1;
constexpr int kParked = 2;
constexpr int kLastParkPosition = 10;
constexpr int kFunctionKeyBase = 111; // F2 - 111 = 2
constexpr int kTextMode = 1;
constexpr int kDialTop = 500;
constexpr int kDialLeft = 100;

// Each statement of the handlers is skipped when it fails; the commands
// write their own error records.
template <typename F>
void skipFailure(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}
} // namespace

// Null as long as no window is set, so callers check the result before using it.
CallBar* CallControl::bar() const
{
    return window ? &window->callBar() : nullptr;
}

// Drops the leading letter and reads at most six characters after it: "A17" gives 17.
int CallControl::keyNumber(const QByteArray& key)
{
    return ValInt(key.mid(1, 6));
}

void CallControl::removeEntry(const QByteArray& key, int group)
{
    m_Remove_Bar_Entry(key, group);
}

void CallControl::answerCall()
{
    // While a call is held no other is answered; Bar_Main_EntryChosen keeps the same rule.
    if (m_comm.state.HeldCallRef != ConsoleState::NoHeldCall)
        return;
    CallBar* b = bar();
    if (!b)
        return;
    const QByteArray key = b->groupKey(kCalls);
    if (key.isEmpty())
        return;
    const int ref = keyNumber(key);
    // The two steps are guarded separately, so the call is still accepted when removing its entry
    // fails.
    skipFailure([&] { removeEntry("A" + QByteArray::number(ref), kCalls); });
    skipFailure([&] { m_comm.commands.Sende_Annehmen(ref); });
}

void CallControl::Bar_Main_EntryChosen(int group, const QByteArray& key)
{
    const int number = keyNumber(key);
    if (group == kCalls) {
        if (m_comm.state.HeldCallRef != ConsoleState::NoHeldCall)
            return;
        skipFailure([&] { m_comm.commands.Sende_Annehmen(number); });
        skipFailure([&] { removeEntry("A" + QByteArray::number(number), kCalls); });
    } else if (group == kParked) {
        const QByteArray position = QByteArray::number(number);
        // Positions up to 10 are fetched with 1 as the second argument, higher ones with 2:
        // position 10 gives 1, position 11 gives 2.
        skipFailure([&] { m_comm.keypad.Hole_Geparkt(position, number <= kLastParkPosition ? 1 : 2); });
    }
}

// Sets key to 0 when the space bar was used. In state 3 with no waiting call the key is kept.
void CallControl::space(int16_t& key)
{
    ConsoleState& s = m_comm.state;
    skipFailure([&] {
        m_comm.services.Trace_Out("KUV Space", " Status:" + QByteArray::number(s.AttendantState)
                                                   + " Rufnr:" + s.OwnNumber, kTextMode);
    });
    if (s.AttendantState != 3) {
        key = 0;
        skipFailure([&] { dialDialog(); });
        return;
    }
    CallBar* b = bar();
    if (!b || b->entryCount(kCalls) < 1)
        return; // left to the focused control
    key = 0;
    QByteArray first;
    skipFailure([&] { first = b->entryKey(kCalls, 1); });
    Bar_Main_EntryChosen(kCalls, first);
}

void CallControl::dialDialog()
{
    LinkServices& services = m_comm.services;
    InputRequest request;
    request.prompt = services.lese_Sprache(1022);
    request.title = services.lese_Sprache(1007);
    // The question opens 500 below and 100 right of the main window's corner: a main window at top
    // 3000, left 2000 gives 3500 and 2100. Without a geometry the request keeps its default place.
    if (MainGeometry) {
        if (const auto main = MainGeometry()) {
            request.top = main->top + kDialTop;
            request.left = main->left + kDialLeft;
        }
    }
    request.caption1 = services.lese_Sprache(1024);
    request.caption2 = services.lese_Sprache(1025);
    // Calls and reports go on while the operator types; the number is dialled all the same.
    const QByteArray number = services.Show_Input(request);
    // An empty answer dials nothing.
    if (!number.isEmpty())
        m_comm.commands.Waehle_Nummer(number);
}

void CallControl::Form_KeyPress(int16_t& KeyAscii)
{
    const int c = KeyAscii;
    if ((c >= '0' && c <= '9') || c == '*' || c == '#') {
        // The key is cleared before the command runs, so it counts as used even if sending fails.
        KeyAscii = 0;
        skipFailure([&] { m_comm.sender.Sende_Ziffern(QByteArray(1, char(c))); });
        return;
    }
    switch (c) {
    case '+':
        KeyAscii = 0;
        skipFailure([&] { m_comm.commands.Sende_Transfer(); });
        return;
    case '-':
        KeyAscii = 0;
        skipFailure([&] { m_comm.commands.Sende_Trennen(); });
        return;
    case ',':
        KeyAscii = 0;
        skipFailure([&] { m_comm.commands.Sende_Rueckfrage(); });
        return;
    case '/':
        KeyAscii = 0;
        skipFailure([&] { m_comm.commands.Sende_Return(); });
        return;
    case SpaceKey:
        space(KeyAscii);
        return;
    default:
        return;
    }
}

// True for the keys that start a command in Form_KeyPress; digits, '*' and '#' are sent as dialled
// characters and give false.
bool CallControl::HeldIsOneCommand(int16_t KeyAscii)
{
    return KeyAscii == SpaceKey || KeyAscii == '+' || KeyAscii == '-' || KeyAscii == ',' || KeyAscii == '/';
}

void CallControl::Form_KeyUp(int16_t& KeyCode, int16_t& Shift)
{
    if (Shift == CtrlOnly)
        return;
    if (KeyCode == SpaceKey) {
        // space() works on a copy, because KeyCode is cleared here whether or not the key was
        // used.
        int16_t key = SpaceKey;
        space(key);
        KeyCode = 0;
        return;
    }
    const int f = KeyCode - kFunctionKeyBase;
    int element = 0;
    for (int i = 2; i <= 12; ++i) {
        // m_keycodes holds the function key number for each command. If element 5 holds 8, F8 (119
        // - 111 = 8) runs Sende_Halten. When two elements share a key, the lower one wins.
        if (m_keycodes[size_t(i)] == f) {
            element = i;
            break;
        }
    }
    if (element == 0)
        return;
    Comm& c = m_comm;
    if (element == 10 && c.state.AttendantState == 0)
        return; // no call to set a callback on: the key stays unused
    // Cleared only now, so function keys without a command pass on unchanged.
    KeyCode = 0;
    switch (element) {
    case 2: answerCall(); break;
    case 3: c.commands.Sende_Trennen(); break;
    case 4: c.commands.Sende_Transfer(); break;
    case 5: c.commands.Sende_Halten(); break;
    case 6: c.keypad.Sende_Parken(); break;
    case 7: c.commands.Sende_Return(); break;
    case 8: c.commands.Sende_Makeln(); break;
    case 9: c.keypad.Sende_Umleitung(); break;
    case 10: c.sender.Sende_Wahl_Check(c.FeatureCodes[K13_FEAT_CALLBACK_SET]); break;
    case 11: c.sender.Sende_Wahl_Check(c.FeatureCodes[K38_FEAT_MUTE_ON]); break;
    case 12: c.commands.Sende_Rueckfrage(); break;
    }
}

} // namespace pultora
