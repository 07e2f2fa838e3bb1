// The toolbar's texts: caption, button captions and tooltips from the
// language file, and the stored targets in the forwarding and night-service menus.
#include "console/toolbar/frm_toolbar.h"

#include "console/core/ConsoleCore.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/ScreenText.h"

namespace pultora {

void frm_toolbar::Make_Toolbar_Strings()
{
    ConsoleCore& core = m_s.core;
    const auto text = [&core](int number) { return ui::screenText(core.lese_Sprache(number)); };
    setWindowTitle(text(2000));
    for (int i = 0; i < FunctionButtons; ++i) {
        ComControlSite* b = KuvLmButton(i);
        if (!b)
            continue;
        // The last button opens the phone-book editor: one text for both.
        const QString caption = i == 22 ? text(3075) : text(2001 + i);
        const QString tip = i == 22 ? caption : text(92001 + i);
        dispatch::put(b, QStringLiteral("Caption"), caption);
        b->setToolTipText(tip);
    }
    frm_main& main = m_s.main;
    main.setMenuCaption("umltgziel", core.GetSetting(setting::Setup::Forward));
    main.setMenuCaption("umltgchange", core.lese_Sprache(2032));
    main.setMenuCaption("Nachtziel", core.GetSetting(setting::Setup::Night));
    main.setMenuCaption("Nachtchange", core.lese_Sprache(2031));
}

} // namespace pultora
