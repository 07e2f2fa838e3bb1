#pragma once
// The feature messages of the telephone system (feature list, feature data and
// the indicator messages) and the feature indicators Lm_Pic of the main window.
// Each handler takes the whole received message, marker at position 1.
#include <QByteArray>

namespace pultora {

class FeatureCodes;
class LinkServices;
class OperatorView;
class Sender;
struct ConsoleState;

// Indicator codes of Show_LM_Icon.
namespace Indicator {
constexpr int NightService = 9000;   // Lm_Pic(5)
constexpr int Forwarding = 9001;     // Lm_Pic(2)
constexpr int CallWaitTone = 9002;   // Lm_Pic(8), remembered in Setup/UseTon
constexpr int Clir = 9003;           // Lm_Pic(3), remembered in Setup/Secret
constexpr int Charge = 9004;         // Lm_Pic(4)
constexpr int SilentCall = 9005;     // Lm_Pic(9), remembered in Setup/UseRinger
constexpr int Callback = 9009;       // Lm_Pic(0)
constexpr int ReceivedInfo = 9010;   // Lm_Pic(1)
} // namespace Indicator

class FeatureMessages {
public:
    FeatureMessages(ConsoleState& state, FeatureCodes& codes, Sender& sender,
                    LinkServices& services, OperatorView*& view)
        : m_state(state), m_codes(codes), m_sender(sender), m_services(services), m_view(view) {}

    // 7E/0F: one block of ten feature codes into the table and section Lm_Code.
    // Catches its errors (error record, source "Make_Feature_list").
    void Make_Feature_list(const QByteArray& message);
    // 7E/0D: own port index and number, system text, feature indicators.
    // Catches its errors (error record, source "Make_Feature_Data").
    void Make_Feature_Data(const QByteArray& message);
    // 7E/07: callback indicator. Skips what fails.
    void Make_Lm_07(const QByteArray& message);
    // 7E/10: accepted and dropped.
    void Make_GroupList(const QByteArray& message);
    // 7E/11: received-info indicator. A short message raises LinkError to the dispatch.
    void Make_Lm_17(const QByteArray& message);
    // 7E/14: charge indicator. Skips what fails.
    void Make_Lm_20(const QByteArray& message);
    // 7E/16: conference indicator from the last byte. Skips what fails.
    void Make_Lm_22(const QByteArray& message);
    // 7E/17: one feature switched on or off. Skips what fails.
    void Make_Lm_Feature(const QByteArray& message);

    // Shows or hides the indicator of a code and remembers the three stored states.
    void Show_LM_Icon(int code, bool on);
    // Shows the indicators whose bits are "1" in the two Dec_to_Bin texts of 7E/0D.
    void Make_Feature_Bits(const QByteArray& bits1, const QByteArray& bits2);
    // Sends the remembered feature states, once per run (per object).
    void Sende_LM_Status();

private:
    void setPic(int index, bool visible);

    ConsoleState& m_state;
    FeatureCodes& m_codes;
    Sender& m_sender;
    LinkServices& m_services;
    OperatorView*& m_view;
    bool m_statusSent = false;
};

} // namespace pultora
