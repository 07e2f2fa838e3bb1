/*
 * Builds the short attendant messages and hands them to the sender. A command that depends on the
 * console state checks it first, then takes its sub-id byte from the feature-code table, with or
 * without a default, and adds a fixed tail or the two bytes of a call reference. A command whose
 * sub-id is refused sends no message of its own. The hold command also runs a dialog, during which
 * the shared state can change, so what it needs from before is saved first.
 */
#include "console/protocol/AttendantCommands.h"

#include "console/core/Conversions.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/FeatureCodes.h"
#include "console/protocol/LinkError.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"
#include "console/protocol/Sender.h"

#include <cmath>
#include <optional>

namespace pultora {

namespace {

constexpr char kAttendant = 0x7E;

// The numeric value of an entry when the whole entry (blanks aside) is a number.
std::optional<double> entryNumber(const QByteArray& entry)
{
    const QByteArray t = entry.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // In the default rounding mode a half goes to the even neighbour: "2.5" gives 2, "3.5" gives
    // 4.
    return std::nearbyint(v);
}

bool fitsByte(double v) { return v >= 0 && v <= 255; }

// The utility library writes bytes only: a value that is still no byte after
// the call means it could not be called.
constexpr int16_t kNoByte = -1;

} // namespace

bool AttendantCommands::callRefBytes(int16_t callRef, int16_t& high, int16_t& low)
{
    // Its binder has written the error record; a command without its call
    // reference would address call 0, so it is not sent.
    m_services.MAKE_WEG_ID(callRef, high, low);
    return fitsByte(high) && fitsByte(low);
}

void AttendantCommands::refuseEntry(const char* source, const QByteArray& detail)
{
    // A sub-id that is no byte would go out as a message without content. The
    // operator hears the refusal as every other refused command.
    m_services.Write_ErrorLog({LinkError::overflow().text(), source, detail});
    m_services.Beep();
}

namespace {
QByteArray entryDetail(int key, const QByteArray& entry)
{
    // Key 43 with the entry 300 gives "43_FEAT_TOGGLE=300", so the error record names both the
    // setting and its value.
    return QByteArray(FeatureCodes::info(FeatureKey(key)).name) + '=' + entry;
}
} // namespace

bool AttendantCommands::subIdWithDefault(int key, int def, int threshold, const char* source,
                                         char& subId)
{
    // This is a reference into the shared table: a default put in below stays there, and later
    // readers see it until the codes are loaded again.
    QByteArray& entry = m_codes[FeatureKey(key)];
    const std::optional<double> v = entryNumber(entry);
    // With default 4 and threshold 1, an empty entry, "abc", "0" and "-3" all become "4". "300"
    // passes this test and is refused further down, so a number that is too large is reported and
    // not replaced.
    if (!v || *v < threshold)
        entry = QByteArray::number(def);
    // Read a second time because the entry may just have been replaced.
    const double value = entryNumber(entry).value_or(def);
    if (!fitsByte(value)) {
        refuseEntry(source, entryDetail(key, entry));
        return false;
    }
    subId = char(int(value));
    return true;
}

bool AttendantCommands::subIdOrBeep(int key, const char* source, char& subId)
{
    // Read only: unlike subIdWithDefault, this leaves the table as it is, so an unusable entry
    // beeps again on the next try.
    const QByteArray& entry = m_codes[FeatureKey(key)];
    const std::optional<double> v = entryNumber(entry);
    // 255 fits a byte but is treated like a missing code, so it has to be caught before the byte
    // test. It only beeps, while 256 or -1 goes on to the error record.
    if (!v || *v == 255) {
        m_services.Beep();
        return false;
    }
    if (!fitsByte(*v)) {
        refuseEntry(source, entryDetail(key, entry));
        return false;
    }
    subId = char(int(*v));
    return true;
}

void AttendantCommands::send(char subId, const QByteArray& rest)
{
    // The tail is appended unchanged, so the caller supplies every byte that follows the sub-id.
    QByteArray message;
    message.append(kAttendant);
    message.append(subId);
    message.append(rest);
    m_sender.Sende_Tarnel(message);
}

void AttendantCommands::Sende_Annehmen(int callRef)
{
    char c;
    // Threshold 0 lets a stored 0 stand as a valid sub-id here; the other commands with a default
    // use 1 and replace it.
    if (!subIdWithDefault(K40_FEAT_CALL_ANSWER, 0, 0, "Sende_Annehmen", c))
        return;
    // The reference travels as a 16-bit integer; one that does not fit is no call.
    if (callRef < INT16_MIN || callRef > INT16_MAX)
        return;
    int16_t hi = kNoByte, lo = kNoByte;
    if (!callRefBytes(int16_t(callRef), hi, lo))
        return;
    send(c, QByteArray("\x02", 1) + char(hi) + char(lo));
}

void AttendantCommands::Sende_Trennen()
{
    if (m_state.AttendantState == 3)
        return;
    char c;
    // The explicit size keeps the zero byte. Built from the literal alone, the array would end
    // before it and be empty.
    if (subIdWithDefault(K41_FEAT_FEAT_DISC, 1, 1, "Sende_Trennen", c))
        send(c, QByteArray("\x00", 1));
}

void AttendantCommands::Sende_Rueckfrage()
{
    if (m_state.AttendantState != 4)
        return;
    char c;
    if (subIdWithDefault(K42_FEAT_CONSULTATION, 2, 1, "Sende_Rueckfrage", c))
        send(c, QByteArray("\x00", 1));
}

void AttendantCommands::Sende_Makeln()
{
    // Three cases leave here without a message: no held call ends silently, reference 0 beeps, and
    // a value beyond 16 bits ends silently. The "none" value 65535 would not fit int16_t either.
    const int held = m_state.HeldCallRef;
    if (held == ConsoleState::NoHeldCall)
        return;
    if (held == 0) {
        m_services.Beep();
        return;
    }
    if (held < INT16_MIN || held > INT16_MAX)
        return;
    int16_t hi = kNoByte, lo = kNoByte;
    if (!callRefBytes(int16_t(held), hi, lo))
        return;
    char c;
    if (subIdOrBeep(K43_FEAT_TOGGLE, "Sende_Makeln", c))
        send(c, QByteArray("\x02", 1) + char(hi) + char(lo));
}

void AttendantCommands::Sende_Halten()
{
    if (m_state.AttendantState != 4 || m_state.HeldCallRef != ConsoleState::NoHeldCall) {
        m_services.Beep();
        return;
    }
    char c;
    if (!subIdWithDefault(K44_FEAT_CFEAT_HOLD_ON, 4, 1, "Sende_Halten", c))
        return;
    // Built before the question: reports during the dialog do not change it.
    QByteArray message;
    message.append(kAttendant);
    message.append(c);
    message.append('\0');
    // Noted before the question, because a report handled during the dialog can change
    // CurrentCallRef, and the message belongs to the call that was current when hold was pressed.
    m_state.HoldCallIndex = m_state.CurrentCallRef;
    Ask_Hold_Text();
    // Sent only after the dialog has closed, so the hold takes effect no earlier than the
    // operator's answer.
    m_sender.Sende_Tarnel(message);
}

void AttendantCommands::Ask_Hold_Text()
{
    // If the setting is not 1, this empty text is still stored below. It replaces what an earlier
    // call with the same reference left behind, since call entries are never cleared.
    QString text;
    if (Val(m_services.GetSetting(setting::Sonstiges::HoldText)) == 1) {
        InputRequest request;
        request.prompt = m_services.lese_Sprache(3056);
        // m_view refers to the console's own pointer, which can be null or change while this
        // object lives, so it is tested at each use.
        request.title = m_view ? m_view->MainTitle() : QByteArray();
        // CurrentCallRef is -1 when there is no call, and at() would throw for it; the dialog then
        // opens without a default text.
        if (CallRecords::inRange(m_state.CurrentCallRef))
            request.defaultTextTyped = m_state.CallTable.at(m_state.CurrentCallRef).ParkText;
        request.caption1 = m_services.lese_Sprache(1024);
        request.caption2 = m_services.lese_Sprache(1025);
        text = m_services.Show_InputText(request);
    }
    // The call that is current now: the dialog let the system's reports run.
    if (CallRecords::inRange(m_state.CurrentCallRef))
        m_state.CallTable.at(m_state.CurrentCallRef).ParkText = text;
}

void AttendantCommands::Sende_Update_Req()
{
    m_state.PortTable.Clear_Portlist();
    if (m_view)
        m_view->SetStatusB(m_services.lese_Sprache(1030));
    char c;
    if (subIdWithDefault(K47_FEAT_XCONT_UPDATE_REQ, 7, 1, "Sende_Update_Req", c))
        send(c, QByteArray("\x07\x00", 2));
}

void AttendantCommands::Sende_Charge_Req()
{
    char c;
    if (subIdWithDefault(K48_FEAT_XCONT_CHARGE_REQ, 8, 1, "Sende_Charge_Req", c))
        send(c, QByteArray("\x00\x00\x00", 3));
}

void AttendantCommands::Sende_Give_Line()
{
    char c;
    if (subIdOrBeep(K49_FEAT_XCONT_GIVE_LINE, "Sende_Give_Line", c))
        send(c, QByteArray("\x00\x00", 2));
}

void AttendantCommands::Sende_Transfer()
{
    if (m_state.AttendantState == 0)
        return;
    char c;
    if (subIdWithDefault(K51_FEAT_XCONT_TRANSFER, 11, 1, "Sende_Transfer", c))
        send(c, QByteArray("\x00", 1));
}

void AttendantCommands::Sende_Return()
{
    if (m_state.AttendantState == 0)
        return;
    char c;
    if (subIdWithDefault(K52_FEAT_FEAT_XCONT_RETURN, 12, 1, "Sende_Return", c))
        send(c, QByteArray("\x02\xFF\xFF", 3));
}

void AttendantCommands::Sende_Att_Cmd(const QByteArray& code)
{
    if (code.isEmpty()) {
        m_services.Beep();
        return;
    }
    // Only the number at the front counts, so "12A" gives sub-id 12, whereas a table entry must be
    // a number as a whole.
    const double v = std::nearbyint(Val(code));
    if (!fitsByte(v)) {
        refuseEntry("Sende_Att_Cmd", code);
        return;
    }
    send(char(int(v)), QByteArray("\x00", 1));
}

void AttendantCommands::Sende_Att_End()
{
    m_sender.Sende_Tarnel(QByteArray("\x7E\x06\x01", 3));
}

void AttendantCommands::Waehle_Nummer(const QByteArray& number)
{
    if (number.isEmpty())
        return;
    // The number follows without waiting for the system to report the consultation, so the order
    // of the two sends is what puts the consultation first.
    if (m_state.AttendantState == 4)
        Sende_Rueckfrage();
    m_sender.Sende_Wahl(m_services.CHANGE_TEL_FORMAT(number, 1));
}

} // namespace pultora
