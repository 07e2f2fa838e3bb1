/*
 * Turns received feature messages into dial codes in the shared table and the settings store, port
 * data in the console state, and indicators on the main window. Several handlers go through
 * Show_LM_Icon, which also stores the states it must remember, while others set their picture
 * directly. Sende_LM_Status works the other way: it reads those stored states and dials the
 * matching on or off codes from the table. The table must therefore be filled before its first
 * call, because later calls do nothing.
 */
#include "console/protocol/FeatureMessages.h"

#include "console/core/Conversions.h"
#include "console/protocol/Codecs.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/FeatureCodes.h"
#include "console/protocol/LinkError.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/MessageError.h"
#include "console/protocol/MessageFields.h"
#include "console/protocol/OperatorView.h"
#include "console/protocol/Sender.h"

#include <utility>
#include <vector>

namespace pultora {

namespace {
constexpr int kFirstSlot = 7; // slot 1 is b7-8, slot 10 b25-26
const QByteArray kOn = "1";
const QByteArray kOff = "0";
} // namespace

// The view is held as a reference to a pointer, so each call sees its current value. While it is
// null the change is dropped.
void FeatureMessages::setPic(int index, bool visible)
{
    if (m_view)
        m_view->SetLmPic(index, visible);
}

// Scans the whole key table and takes the entries whose block equals byte 5, so a block number
// that no entry names changes nothing.
void FeatureMessages::Make_Feature_list(const QByteArray& message)
{
    try {
        const MessageFields m(message);
        const int block = m.b(5);
        std::vector<std::pair<FeatureKey, QByteArray>> decoded;
        for (int k = 0; k < FeatureKeyCount; ++k) {
            const FeatureKeyInfo& info = FeatureCodes::info(FeatureKey(k));
            if (info.block != block)
                continue;
            // A slot is two bytes wide: slot 3 gives 7 + (3 - 1) * 2 = 11 and covers bytes 11 and
            // 12. A numeric slot uses only the first of them.
            const int pos = kFirstSlot + (info.slot - 1) * 2;
            const QByteArray value = info.numeric ? QByteArray::number(m.b(pos))
                                                  : BCD2_to_Text(m.field(pos, 2));
            if (info.kept)
                m_codes[FeatureKey(k)] = value;
            // Keys that are not kept are collected too, since the store is the only place they go.
            decoded.emplace_back(FeatureKey(k), value);
        }
        // The store is written only once the whole block decoded.
        for (const auto& [key, value] : decoded)
            m_services.SaveSetting(FeatureCodes::Section, FeatureCodes::info(key).name, value);
    } catch (const LinkError& e) {
        Write_MessageError(m_services, e, "Make_Feature_list", message);
    }
}

void FeatureMessages::Make_Feature_Data(const QByteArray& message)
{
    try {
        const MessageFields m(message);
        m_state.OwnPortIndex = m.word(5);
        const QByteArray index = QByteArray::number(m_state.OwnPortIndex);
        m_services.SaveSetting(setting::Setup::AttendantPort, index);
        // The message carries only the port index; the number is piece 1 of that index's entry in
        // the local port file, split at 0x7F.
        m_state.OwnNumber = Get_Piece(m_services.ReadPortFile("Portlist", index), "\x7f", 1);
        // The remaining fields are read before any indicator changes, so a message too short for
        // them leaves the indicators as they were.
        const int callbacks = m.b(9);
        const QByteArray bits1 = Dec_to_Bin(m.b(11));
        const QByteArray bits2 = Dec_to_Bin(m.b(12));
        m_state.SystemText = m.mid(13, 13);
        Make_Feature_Bits(bits1, bits2);
        if (callbacks > 0)
            Show_LM_Icon(Indicator::Callback, true);
    } catch (const LinkError& e) {
        Write_MessageError(m_services, e, "Make_Feature_Data", message);
    }
}

// Only switches indicators on: a "0" leaves its indicator unchanged. For example, bits1 "10001000"
// has characters 1 and 5 set and shows 9000 and 9001, which are Lm_Pic(5) and Lm_Pic(2).
void FeatureMessages::Make_Feature_Bits(const QByteArray& bits1, const QByteArray& bits2)
{
    // Character positions 1..8 of the texts, bit 0x80 first.
    struct Bit {
        int text; // 1 or 2
        int character;
        int code;
    };
    static constexpr Bit kBits[] = {
        {1, 1, 9000}, {1, 5, 9001}, {1, 8, 9002}, {1, 6, 9003}, {2, 1, 9004},
        {1, 3, 9005}, {1, 2, 9006}, {1, 4, 9007}, {2, 8, 9008},
    };
    for (const Bit& bit : kBits) {
        const QByteArray& text = bit.text == 1 ? bits1 : bits2;
        if (text.size() >= bit.character && text.at(bit.character - 1) == '1')
            Show_LM_Icon(bit.code, true);
    }
}

// The stored states are written even without a view, so Sende_LM_Status can still use them.
void FeatureMessages::Show_LM_Icon(int code, bool on)
{
    const QByteArray state = on ? kOn : kOff;
    switch (code) {
    case Indicator::NightService: setPic(5, on); break;
    case Indicator::Forwarding: setPic(2, on); break;
    case Indicator::CallWaitTone:
        m_services.SaveSetting(setting::Setup::UseTon, state);
        setPic(8, on);
        break;
    case Indicator::Clir:
        setPic(3, on);
        m_services.SaveSetting(setting::Setup::Secret, state);
        break;
    case Indicator::Charge: setPic(4, on); break;
    case Indicator::SilentCall:
        m_services.SaveSetting(setting::Setup::UseRinger, state);
        setPic(9, on);
        break;
    case Indicator::Callback: setPic(0, on); break;
    case Indicator::ReceivedInfo: setPic(1, on); break;
    default: break; // 9006..9008 and unknown codes show nothing
    }
}

void FeatureMessages::Make_Lm_07(const QByteArray& message)
{
    const MessageFields m(message);
    if (m.has(7))
        setPic(0, m.b(7) > 0);
}

void FeatureMessages::Make_GroupList(const QByteArray&) {}

void FeatureMessages::Make_Lm_17(const QByteArray& message)
{
    Show_LM_Icon(Indicator::ReceivedInfo, MessageFields(message).b(7) > 0);
}

void FeatureMessages::Make_Lm_20(const QByteArray& message)
{
    const MessageFields m(message);
    if (m.has(7))
        setPic(4, m.b(7) != 0);
}

// The last byte must exceed 2: a value of 3 shows the picture, 2 hides it.
void FeatureMessages::Make_Lm_22(const QByteArray& message)
{
    const MessageFields m(message);
    if (m.size() > 0)
        setPic(7, m.last() > 2);
}

// Byte 9 names both the feature and its new state, in neighbouring on and off values such as 26
// and 27. Other values are ignored.
void FeatureMessages::Make_Lm_Feature(const QByteArray& message)
{
    const MessageFields m(message);
    if (!m.has(9))
        return;
    switch (m.b(9)) {
    case 1: Show_LM_Icon(Indicator::Forwarding, true); break;
    case 2: Show_LM_Icon(Indicator::Forwarding, false); break;
    case 5: Show_LM_Icon(Indicator::NightService, true); break;
    case 6: Show_LM_Icon(Indicator::NightService, false); break;
    case 26: Show_LM_Icon(Indicator::Clir, true); break;
    case 27: Show_LM_Icon(Indicator::Clir, false); break;
    case 28: Show_LM_Icon(Indicator::CallWaitTone, true); break;
    case 29: Show_LM_Icon(Indicator::CallWaitTone, false); break;
    case 30: Show_LM_Icon(Indicator::SilentCall, true); break;
    case 31: Show_LM_Icon(Indicator::SilentCall, false); break;
    default: break;
    }
}

void FeatureMessages::Sende_LM_Status()
{
    if (m_statusSent)
        return;
    // Set before the sending starts, so a call arriving meanwhile returns at once.
    m_statusSent = true;
    // All four settings are read before the first send, so an indicator message that rewrites one
    // meanwhile cannot alter this round.
    const bool tone = Val(m_services.GetSetting(setting::Setup::UseTon)) == 1;
    const bool ringer = Val(m_services.GetSetting(setting::Setup::UseRinger)) == 1;
    const bool secret = Val(m_services.GetSetting(setting::Setup::Secret)) == 1;
    const bool nightOff = Val(m_services.GetSetting(setting::Setup::NightOff)) == 1;
    m_sender.Sende_Wahl_Check(m_codes[tone ? K29_FEAT_SCW_ON : K30_FEAT_SCW_OFF]);
    m_sender.Sende_Wahl_Check(m_codes[ringer ? K31_FEAT_SILENT_CALL_ON : K32_FEAT_SILENT_CALL_OFF]);
    m_sender.Sende_Wahl_Check(m_codes[secret ? K27_FEAT_CLIR_ON : K28_FEAT_CLIR_OFF]);
    // Night service is only ever switched off here; there is no counterpart that switches it on.
    if (nightOff && !m_codes[K07_FEAT_NS_OFF].isEmpty())
        m_sender.Sende_Wahl_Check(m_codes[K07_FEAT_NS_OFF]);
}

} // namespace pultora
