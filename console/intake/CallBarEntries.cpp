/*
 * Turns reported calls into entries of the window's call bar and keeps group headers, park slots
 * and the redial menu in step. Entries are found again by key, so adding first removes an entry
 * with the same key; the header is written after that because it shows the entry count. Without a
 * window the bar steps are skipped, while Show_Park_Entry still updates the park slots and the
 * hold index.
 */
#include "console/intake/CallBarEntries.h"

#include "console/core/CallBar.h"
#include "console/core/ConsoleWindow.h"
#include "console/core/Conversions.h"
#include "console/protocol/ConsoleState.h"
#include "console/intake/IntakeHooks.h"
#include "console/protocol/LinkServices.h"
#include "platform/codepage/Cp1252.h"

namespace pultora {

namespace {
constexpr int kCalls = 1;
constexpr int kParked = 2;
constexpr int kParkedIcon = 9;
constexpr int kHeldIcon = 10;
constexpr int kLastParkPosition = 10;
constexpr int kRedialSlots = 11; // WW0..WW10; only WW0..WW9 are written
} // namespace

CallBar* CallBarEntries::bar() const
{
    return m_hooks.window ? &m_hooks.window->callBar() : nullptr;
}

// Reads the count from the bar at the time of the call, so it has to run after the entry was added
// or removed. With three calls the header is text 1000 followed by " - 3".
void CallBarEntries::setHeader(int group)
{
    if (CallBar* b = bar()) {
        const int text = group == kCalls ? 1000 : 1001;
        b->setGroupHeader(group, m_services.lese_Sprache(text) + " - "
                                     + QByteArray::number(b->entryCount(group)));
    }
}

int CallBarEntries::CallTypeIcon(int callType) const
{
    static const CallIcons builtIn;
    const CallIcons& i = m_hooks.icons ? *m_hooks.icons : builtIn;
    switch (callType) {
    case 0: return i.Call_Extern;
    case 1: return i.Call_Intern;
    case 2: return i.Other_Call;
    case 3: return i.Dor_Call;
    case 4: return 2;
    case 5: return i.Recall_Extern;
    case 6: return i.Recall_Intern;
    case 7: return i.Forw_Extern;
    case 8: return i.Forw_Intern;
    case 9: return i.Recall_Intern;
    case 10: return i.Recall_Extern;
    case 11: return i.Vip_Call;
    default: return i.Other_Call;
    }
}

void CallBarEntries::Add_Call_List(int32_t callRef, int callType, const QByteArray& number,
                                   const QByteArray& name, const QByteArray& portNumber,
                                   const QByteArray& portName, const QByteArray& statusText)
{
    int icon = CallTypeIcon(callType);
    // The VIP icon needs phone book type 3 and a match on the number; the type is tested first, so
    // with another type no search is made here.
    if (m_hooks.PhoneBookType && m_hooks.PhoneBookType() == 3 && m_hooks.Dao_findPhoneNumber
        && m_hooks.Dao_findPhoneNumber(number))
        icon = CallTypeIcon(11);
    const QByteArray key = "A" + QByteArray::number(callRef);
    Remove_Bar_Entry(key, kCalls);
    QByteArray text = number + " - " + name;
    if (portNumber != m_state.OwnNumber)
        text += " --> " + portNumber + " - " + portName + " - " + statusText;
    if (CallBar* b = bar()) {
        b->addEntry(kCalls, key, codepage::fromWindows1252(text), icon);
        b->openGroup(kCalls, true);
        setHeader(kCalls);
    }
    if (ValInt(m_services.GetSetting(setting::Sonstiges::Show)) == 1 && m_hooks.window)
        m_hooks.window->bringToFront();
}

int CallBarEntries::Remove_Bar_Entry(const QByteArray& key, int group)
{
    CallBar* b = bar();
    if (!b)
        return 0;
    const int count = b->entryCount(group);
    // Entries count from 1. The loop ends at the first match, because a removal changes the entry
    // count it was started with.
    for (int i = 1; i <= count; ++i) {
        if (b->entryKey(group, i) == key) {
            b->removeEntry(group, i);
            setHeader(kCalls);
            return 1;
        }
    }
    return 0;
}

void CallBarEntries::Show_Park_Entry(int position, int shown)
{
    const QByteArray key = "P" + QByteArray::number(position);
    const bool slot = position >= 0 && position <= kLastParkPosition;
    if (shown == 0) {
        Remove_Bar_Entry(key, kParked);
        if (slot)
            m_state.Park_Slots[size_t(position)] = false;
        // Remove_Bar_Entry renews only the calls header, so the parked count is written here.
        setHeader(kParked);
        return;
    }
    Call_Rec call;
    // HoldCallIndex wins over CurrentCallRef and is used up by one report; the next report falls
    // back to the current call unless the index is set again.
    if (m_state.HoldCallIndex != ConsoleState::NoHoldIndex) {
        call = m_state.CallTable.at(m_state.HoldCallIndex);
        m_state.HoldCallIndex = ConsoleState::NoHoldIndex;
    } else {
        call = m_state.CallTable.at(m_state.CurrentCallRef);
    }
    // The system's number and name are Windows-1252; the hold text is as typed.
    QString text = codepage::fromWindows1252(call.Nummer + " " + call.Name + " ");
    if (!call.ParkText.isEmpty())
        text += QStringLiteral(" -> ") + call.ParkText;
    if (m_hooks.window && m_hooks.window->speedButtonVisible())
        text += codepage::fromWindows1252(" --> " + m_hooks.window->speedButtonCaption());
    int icon = kHeldIcon;
    // Position 3 gets icon 9 and marks slot 3; position 12 keeps icon 10 and marks no slot.
    if (position <= kLastParkPosition) {
        icon = kParkedIcon;
        if (slot)
            m_state.Park_Slots[size_t(position)] = true;
    }
    // A key stays unique in its group: a repeated report replaces the entry.
    Remove_Bar_Entry(key, kParked);
    if (CallBar* b = bar())
        b->addEntry(kParked, key, text, icon);
    setHeader(kParked);
}

void CallBarEntries::Open_Bar_Group2()
{
    if (CallBar* b = bar(); b && b->entryCount(kParked) > 0)
        b->openGroup(kParked, true);
}

void CallBarEntries::Add_Wahlwiederholung(const QByteArray& number)
{
    ConsoleWindow* w = m_hooks.window;
    if (!w)
        return;
    if (Redial_Pos < 1)
        Redial_Pos = 0;
    // A number already in the list keeps its place, and neither the position nor the captions
    // change.
    for (int i = 0; i < kRedialSlots; ++i) {
        if (w->menuCaption("WW" + QByteArray::number(i)) == number)
            return;
    }
    // After ten numbers have filled WW0 to WW9 the position is 10; the eleventh goes to WW0, over
    // the oldest, and leaves the position at 1.
    if (Redial_Pos >= 10)
        Redial_Pos = 0;
    w->setMenuCaption("WW" + QByteArray::number(Redial_Pos), number);
    ++Redial_Pos;
    for (int i = 0; i < kRedialSlots; ++i) {
        const QByteArray key = "WW" + QByteArray::number(i);
        w->setMenuVisible(key, !w->menuCaption(key).isEmpty());
    }
}

} // namespace pultora
