/*
 * Carries out telephone features by sending key presses and dial codes in a fixed order. The
 * public methods first check that the input and the needed feature code exist, and often beep when
 * the code is empty. Requests for another extension divide on the port table: a known number is
 * dialled here, an unknown one goes to the console server as a text line. The Direkt variants take
 * such requests, check their characters and share the dial helpers with the operator's own
 * requests. Pauses process events, so console state can change in the middle of a sequence.
 */
#include "console/protocol/KeypadFeatures.h"

#include "console/core/Conversions.h"
#include "console/protocol/AttendantCommands.h"
#include "console/protocol/ConsoleState.h"
#include "console/protocol/FeatureCodes.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/OperatorView.h"
#include "console/protocol/Sender.h"
#include "console/protocol/ServerLineSender.h"
#include "console/protocol/TextRefusals.h"

#include <cmath>

namespace pultora {

namespace {
constexpr int kPressOnly = 1;
constexpr int kPressRelease = 2;
constexpr int kMaxInfoLength = 24;
constexpr int kServerNumberWidth = 8;
constexpr double kTransferWait = 2.0;
constexpr double kTransferStep = 0.05;
} // namespace

// Returns a reference to the live table entry, not a copy. An empty result means that the code is
// not known.
const QByteArray& KeypadFeatures::code(int key) const
{
    return m_codes[FeatureKey(key)];
}

// Without a view or a toolbar geometry the request keeps its own position. With top 10, height 24,
// left 300 and width 80, the dialog goes to top 22, left 220.
void KeypadFeatures::toolbarPlace(InputRequest& request) const
{
    // Next to the toolbar: its top plus half its height, its left less its width.
    if (!m_view)
        return;
    if (const auto bar = m_view->ToolbarGeometry()) {
        request.top = int(std::nearbyint(bar->top + bar->height / 2.0));
        request.left = bar->left - bar->width;
    }
}

// Without a server the line is dropped silently.
void KeypadFeatures::sendServerLine(const QByteArray& line)
{
    if (m_server)
        m_server->send_BLFInfo(line);
}

void KeypadFeatures::setBusy(bool busy)
{
    if (m_view)
        m_view->SetBusyPointer(busy);
}

// An empty text passes, so callers that need a number must test for emptiness themselves.
bool KeypadFeatures::isDialText(const QByteArray& text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '*' || c == '#'))
            return false;
    }
    return true;
}

// Returns true when the text was refused, and the caller must then stop. The text is logged as
// hex, so unprintable characters stay readable in the record.
bool KeypadFeatures::refuseForeign(const char* source, const QByteArray& text)
{
    if (isDialText(text))
        return false;
    m_services.Write_ErrorLog({"5: Not a dial number", source, HexText(text)});
    m_services.Beep();
    return true;
}

// The dialling that follows the service key press, shared by the operator's own
// requests and those carried out for another console.
void KeypadFeatures::dialForwardingOff(const QByteArray& number)
{
    m_sender.Sende_Wahl(code(K53_FEAT_ASSOCIATED_SERVICES));
    m_sender.Sende_Wahl(number);
    m_sender.Sende_Wahl(code(K03_FEAT_CFU_OFF));
}

// The caller must have pressed the service key and checked the associated-services code. The "1"
// joins the forwarding code in one dial string, and the OK key closes the entry after the
// destination.
void KeypadFeatures::dialForwardingOn(const QByteArray& number, const QByteArray& destination)
{
    m_sender.Sende_Wahl(code(K53_FEAT_ASSOCIATED_SERVICES));
    m_sender.Sende_Wahl(number);
    m_sender.Sende_Wahl(code(K02_FEAT_CFU_ON) + "1");
    m_sender.Sende_Wahl(destination);
    m_sender.Sende_Taste(m_services.KeyOK(), kPressOnly);
}

void KeypadFeatures::dialDndOff(const QByteArray& number)
{
    m_sender.Sende_Wahl(code(K53_FEAT_ASSOCIATED_SERVICES));
    m_sender.Sende_Wahl(number);
    m_sender.Sende_Wahl(code(K55_glb_FEAT_DND_OFF));
}

// Needs attendant state 4 and a number, otherwise it returns without a beep.
void KeypadFeatures::Sende_Umlegen(const QByteArray& number)
{
    if (m_state.AttendantState != 4 || number.isEmpty())
        return;
    // Set before dialling, so that a report arriving during the dialling can already clear it.
    m_state.TransferPending = true;
    m_commands.Waehle_Nummer(number);
    // The alerting report of the dialled party, or state 0 or 4, ends the wait early.
    m_services.DoEvents();
    // Waits in steps of 0.05 s because each Warte processes events, and those can clear the flag.
    // The release below follows whether the flag was cleared or the 2 s ran out.
    for (double waited = 0; m_state.TransferPending && waited < kTransferWait;
         waited += kTransferStep)
        m_services.Warte(kTransferStep);
    m_commands.Sende_Trennen();
}

// The code is checked before the dialog opens, so the operator is not asked for a destination that
// could not be dialled. A cancelled dialog changes nothing.
void KeypadFeatures::Sende_Umleitung()
{
    if (code(K02_FEAT_CFU_ON).isEmpty()) {
        m_services.Beep();
        return;
    }
    QByteArray destination = m_services.GetSetting(setting::Setup::Forward);
    if (destination.isEmpty()) {
        InputRequest request;
        request.prompt = m_services.lese_Sprache(1022);
        request.title = m_services.lese_Sprache(2032);
        toolbarPlace(request);
        request.caption1 = m_services.lese_Sprache(1024);
        request.caption2 = m_services.lese_Sprache(1025);
        destination = m_services.Show_InputForSystem(request, TargetNotStored(request.title, "forwarding target"));
        if (destination.isEmpty())
            return;
        // Once stored, the destination is used by later calls without asking again.
        m_services.SaveSetting(setting::Setup::Forward, destination);
        if (m_view)
            m_view->SetMenuCaption("umltgziel", destination);
    }
    setBusy(true);
    const int ks = m_services.KeyService();
    const int ok = m_services.KeyOK();
    m_sender.Sende_Taste(ks, kPressRelease);
    m_sender.Sende_Wahl_Check(code(K02_FEAT_CFU_ON));
    m_sender.Sende_Ziffern("1");
    m_sender.Sende_Wahl(destination);
    m_sender.Sende_Taste(ok, kPressRelease);
    setBusy(false);
}

// Modes other than 0 and 1 do nothing. In mode 1 the destination is asked for before the port
// table decides between dialling and the server line.
void KeypadFeatures::Umleitung_Tln(const QByteArray& number, int mode)
{
    if (code(K53_FEAT_ASSOCIATED_SERVICES).isEmpty() || number.isEmpty()) {
        m_services.Beep();
        return;
    }
    const int ks = m_services.KeyService();
    if (mode == 0) {
        if (m_state.PortTable.Is_Port_Nummer(number)) {
            m_sender.Sende_Taste(ks, kPressOnly);
            dialForwardingOff(number);
        } else {
            sendServerLine("UA;" + number);
        }
    } else if (mode == 1) {
        InputRequest request;
        request.prompt = m_services.lese_Sprache(1022);
        request.title = m_view ? m_view->MainTitle() : QByteArray();
        request.caption1 = m_services.lese_Sprache(1024);
        request.caption2 = m_services.lese_Sprache(1025);
        const QByteArray destination =
            m_services.Show_InputForSystem(request, TargetNotStored(request.title, "forwarding target"));
        if (destination.isEmpty())
            return;
        if (m_state.PortTable.Is_Port_Nummer(number)) {
            m_sender.Sende_Taste(ks, kPressOnly);
            dialForwardingOn(number, destination);
        } else if (number.size() > kServerNumberWidth) {
            // The destination follows the number without a separator: a longer
            // number would run into it at the other consoles.
            m_services.Write_ErrorLog({"6Number longer than its field", "Err_send_BLFInfo", HexText(number)});
            m_services.Beep();
        } else {
            // The number is padded to 8 characters so the destination starts at a fixed place:
            // "4711" and "25" give "UE;4711", four spaces, then "25". A number of exactly 8
            // characters gets no padding.
            sendServerLine("UE;" + number.leftJustified(kServerNumberWidth, ' ') + destination);
        }
    }
}

void KeypadFeatures::Umleitung_Tln_Direkt(const QByteArray& number, int mode,
                                          const QByteArray& destination)
{
    if (code(K53_FEAT_ASSOCIATED_SERVICES).isEmpty() || number.isEmpty()) {
        m_services.Beep();
        return;
    }
    // Both texts are checked before the first key press, so a refused request sends nothing to the
    // telephone.
    if (refuseForeign("Umleitung_Tln_Direkt", number)
        || refuseForeign("Umleitung_Tln_Direkt", destination))
        return;
    // An unknown extension ends the request here instead of going back to the server, so consoles
    // do not pass it around.
    if (!m_state.PortTable.Is_Port_Nummer(number))
        return;
    m_sender.Sende_Taste(m_services.KeyService(), kPressOnly);
    // Any other request leaves the service key press as the only message.
    if (mode == 0)
        dialForwardingOff(number);
    else if (mode == 1 && !destination.isEmpty())
        dialForwardingOn(number, destination);
}

void KeypadFeatures::DND_Aus_Tln(const QByteArray& number)
{
    if (code(K53_FEAT_ASSOCIATED_SERVICES).isEmpty() || number.isEmpty()) {
        m_services.Beep();
        return;
    }
    // Nothing follows the number in this line, so it needs neither padding nor a length limit.
    if (!m_state.PortTable.Is_Port_Nummer(number)) {
        sendServerLine("DA;" + number);
        return;
    }
    m_sender.Sende_Taste(m_services.KeyService(), kPressOnly);
    dialDndOff(number);
}

void KeypadFeatures::DND_Aus_Tln_Direkt(const QByteArray& number)
{
    if (code(K53_FEAT_ASSOCIATED_SERVICES).isEmpty() || number.isEmpty()) {
        m_services.Beep();
        return;
    }
    if (refuseForeign("DND_Aus_Tln_Direkt", number))
        return;
    if (!m_state.PortTable.Is_Port_Nummer(number))
        return;
    m_sender.Sende_Taste(m_services.KeyService(), kPressOnly);
    dialDndOff(number);
}

// A missing code beeps, while an empty door number returns silently. The code goes first and the
// number follows after a 0.3 s pause.
void KeypadFeatures::Sende_Tueroeffner(const QByteArray& doorNumber)
{
    if (code(K16_FEAT_OPEN_DOOR).isEmpty()) {
        m_services.Beep();
        return;
    }
    if (doorNumber.isEmpty())
        return;
    m_sender.Sende_Wahl(code(K16_FEAT_OPEN_DOOR));
    m_services.Warte(0.3);
    m_sender.Sende_Wahl(doorNumber);
}

// The order is service key, info code, number, text and OK key, with short pauses between some
// steps. An empty number returns silently, and an empty text opens the dialog.
void KeypadFeatures::Sende_Info(const QByteArray& number, const QByteArray& text)
{
    if (number.isEmpty())
        return;
    if (code(K21_FEAT_INFO_SEND).isEmpty()) {
        m_services.Beep();
        return;
    }
    QByteArray info = text;
    if (info.isEmpty()) {
        InputRequest request;
        request.prompt = m_services.lese_Sprache(1051);
        request.title = m_services.lese_Sprache(2019);
        toolbarPlace(request);
        request.caption1 = m_services.lese_Sprache(1024);
        request.caption2 = m_services.lese_Sprache(1025);
        request.maxLength = kMaxInfoLength;
        info = m_services.Show_InputForSystem(request, InfoTextNotSent(request.title));
        if (info.isEmpty())
            return;
    }
    // The dialog has its own limit, but a text passed in by the caller is cut only here.
    info.truncate(kMaxInfoLength);
    const int ks = m_services.KeyService();
    const int ok = m_services.KeyOK();
    m_sender.Sende_Taste(ks, kPressRelease);
    m_services.Warte(0.1);
    m_sender.Sende_Wahl(code(K21_FEAT_INFO_SEND));
    m_services.Warte(0.1);
    m_sender.Sende_Wahl(number);
    // A text that begins with a digit 1..9 is a predefined info text of the system.
    const char first = info.at(0);
    // Each character goes out as its own message behind a type byte, so "Hi" makes two sends. A
    // leading "0" counts as free text.
    if (!(first >= '1' && first <= '9')) {
        for (const char c : info)
            m_sender.Sende_Tarnel(QByteArray(1, Sender::TextType) + c);
    }
    m_services.Warte(0.1);
    m_sender.Sende_Taste(ok, kPressRelease);
}

void KeypadFeatures::Sende_Nachtschaltung()
{
    if (code(K06_FEAT_NS_ON).isEmpty()) {
        m_services.Beep();
        return;
    }
    const QByteArray destination = m_services.GetSetting(setting::Setup::Night);
    setBusy(true);
    m_sender.Sende_Wahl_Check(code(K06_FEAT_NS_ON));
    if (!destination.isEmpty())
        m_sender.Sende_Wahl(destination);
    else
        m_services.Warte(1.0);
    m_sender.Sende_Taste(m_services.KeyOK(), kPressRelease);
    setBusy(false);
}

// The position is trimmed first, so one made of blanks only returns without a beep.
void KeypadFeatures::Hole_Geparkt(const QByteArray& position, int kind)
{
    const QByteArray pos = position.trimmed();
    if (pos.isEmpty())
        return;
    const FeatureKey key = kind == 1 ? K10_FEAT_PARKING_OFF : K34_FEAT_COMMON_HOLD_OFF;
    if (code(key).isEmpty()) {
        m_services.Beep();
        return;
    }
    m_sender.Sende_Wahl(code(key));
    m_services.Warte(0.3);
    m_sender.Sende_Ziffern(pos);
}

void KeypadFeatures::Sende_Parken()
{
    int position = 1;
    // The range test comes first, so slot 11 is never read. With positions 1 and 2 taken the loop
    // stops at 3; with all ten taken it stops at 11.
    while (position <= 10 && m_state.Park_Slots[size_t(position)])
        ++position;
    // Parking needs attendant state 4 and no call already on hold.
    if (m_state.AttendantState != 4 || m_state.HeldCallRef != ConsoleState::NoHeldCall) {
        m_services.Beep();
        return;
    }
    // Every park position taken: there is no position to dial.
    if (position > 10) {
        m_services.Beep();
        return;
    }
    m_commands.Ask_Hold_Text();
    m_sender.Sende_Wahl(code(K09_FEAT_PARKING_ON));
    m_sender.Sende_Ziffern(QByteArray::number(position));
}

} // namespace pultora
