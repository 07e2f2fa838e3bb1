// The toolbar's function buttons: one command each, carried out by the
// console's attendant protocol; afterwards the main window has the focus
// unless the command did not run.
#include "console/toolbar/frm_toolbar.h"

#include "console/core/ConsoleCore.h"
#include "console/protocol/Comm.h"
#include "console/window/Geometry.h"
#include "console/window/frm_main.h"

#include <QMenu>
#include <cmath>
#include <exception>

namespace pultora {
namespace {

// Indicator positions as indicatorVisible() takes them; the click handler reads the present on or
// off state from there.
constexpr int kNumberSuppression = 3;   // Lm_Pic(3)
constexpr int kNightService = 5;        // Lm_Pic(5)
constexpr int16_t kIdle = 0;
constexpr int16_t kConnected = 4;

} // namespace

// Looks the code up under the feature key's number at each call, so a changed table entry takes
// effect with the next click. An exception from here ends in the catch of KuvLmButton_Click.
void frm_toolbar::dialCode(int featureKey)
{
    m_s.comm.sender.Sende_Wahl_Check(m_s.comm.FeatureCodes[FeatureKey(featureKey)]);
}

// Both calls are needed: setFocus alone only settles which widget gets the keys once its window
// becomes active, and activateWindow asks for that.
void frm_toolbar::focusMainWindow()
{
    frm_main& main = m_s.main;
    main.activateWindow();
    main.setFocus(Qt::OtherFocusReason);
}

// Runs the command for the button index, then decides about the focus. A command that throws is
// logged and still hands the focus over, because focusMain is cleared only by branches that finish
// normally.
void frm_toolbar::KuvLmButton_Click(int index)
{
    Comm& c = m_s.comm;
    const ConsoleState& state = c.state;
    bool focusMain = true;
    try {
        switch (index) {
        case 0: c.commands.Sende_Transfer(); break;
        case 1: c.commands.Sende_Trennen(); break;
        case 2: c.commands.Sende_Return(); break;
        case 3: c.commands.Sende_Rueckfrage(); break;
        case 4: c.commands.Sende_Makeln(); break;
        case 5: c.keypad.Sende_Parken(); break;
        case 6: c.commands.Sende_Halten(); break;
        // In the idle state no code is sent and the focus stays on the toolbar; in every other
        // state the callback code goes out.
        case 7:
            if (state.AttendantState == kIdle)
                focusMain = false;
            else
                dialCode(K13_FEAT_CALLBACK_SET);
            break;
        case 8: dialCode(K17_FEAT_CALL_INTR); break;
        case 9: c.commands.Sende_Give_Line(); break;
        case 10: dialCode(K35_FEAT_LINE_REL); break;
        case 11:
            if (state.AttendantState == kConnected)
                dialCode(K04_FEAT_CONF_ON);
            else
                focusMain = false;
            break;
        case 12:
            // The indicator, not the toolbar, holds whether the number is suppressed.
            dialCode(m_s.main.indicatorVisible(kNumberSuppression) ? K28_FEAT_CLIR_OFF : K27_FEAT_CLIR_ON);
            break;
        case 13: Check_DoorEntry(); break;
        case 14: dialCode(K08_FEAT_DTMF_ON); break;
        case 15: c.keypad.Sende_Umleitung(); break;
        // One button switches both ways: with indicator 5 visible it dials the off code, otherwise
        // the keypad carries out the switching on.
        case 16:
            if (m_s.main.indicatorVisible(kNightService))
                dialCode(K07_FEAT_NS_OFF);
            else
                c.keypad.Sende_Nachtschaltung();
            break;
        case 17: c.sender.Sende_Taste(m_s.core.phoneKeys().KeyWW, 2); break;
        case 18: focusMain = askAndSendInfo(); break;
        case 19: dialCode(K23_FEAT_VOICE_CALL); break;
        case 20: c.commands.Sende_Charge_Req(); break;
        case 21: c.sender.Sende_Taste(m_s.core.phoneKeys().KeyService, 2); break;
        // An empty openWholeBook throws std::bad_function_call, which the catch below logs like
        // any other failure.
        case 22: m_s.openWholeBook(); break;
        default: focusMain = false; break;
        }
    } catch (const std::exception& e) {
        m_s.core.Write_ErrorLog({QByteArray("0: ") + e.what(), "KuvLmButton_Click",
                                 "Index " + QByteArray::number(index)});
    }
    if (!focusMain)
        return;
    // The door menu is a popup of this window: the focus moves once it closes.
    if (m_doorMenu && m_doorMenu->isVisible()) {
        // The menu's popup() returns at once, so the menu can still be open here. The connection
        // is single-shot because m_doorMenu is reused: a lasting one would add a further focus
        // call with each opening.
        QObject::connect(m_doorMenu.get(), &QMenu::aboutToHide, this, [this] { focusMainWindow(); },
                         Qt::SingleShotConnection);
        return;
    }
    focusMainWindow();
}

// Returns false when the dialog yields an empty number; nothing is sent then, and the caller
// leaves the focus where it is.
bool frm_toolbar::askAndSendInfo()
{
    ConsoleCore& core = m_s.core;
    InputRequest r;
    r.prompt = core.lese_Sprache(1014);
    r.title = core.lese_Sprache(2019);
    r.caption1 = core.Std_Text(1024);
    r.caption2 = core.Std_Text(1025);
    // The dialog opens to the left of the toolbar, at half its height.
    const StoredGeometry g = StoredGeometry::of(*this);
    // With top 100 and height 6901 the sum is 3550.5; nearbyint in its default mode rounds an
    // exact half to the even number, here 3550.
    r.top = int(std::nearbyint(g.top + g.height / 2.0));
    // The toolbar's own width serves as the distance: left 3000 and width 2400 give 600.
    r.left = int(std::nearbyint(g.left - g.width));
    const QByteArray number = core.Show_Input(r);
    if (number.isEmpty())
        return false;
    m_s.comm.keypad.Sende_Info(number, QByteArray());
    return true;
}

} // namespace pultora
