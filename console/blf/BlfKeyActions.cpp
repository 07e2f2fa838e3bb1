/*
 * Turns mouse input on a BLF key into calls on the link or into a popup menu. Both handlers take
 * the number from the page's key table, not from the caption, while the click also reads the key's
 * live background colour to choose between pickup and dialling. The right-button handler fills the
 * shared edit context before the menu opens.
 */
#include "console/blf/BlfKeyActions.h"

#include "console/window/BlfEditContext.h"
#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"
#include "console/core/ConsoleCore.h"
#include "console/commands/LinkCommands.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/MenuBar.h"

namespace pultora {

void BlfKeyActions::BT_BLF_Click(int page, int index)
{
    const QByteArray number = m_pages.keys(page).at(index);
    if (number.isEmpty())
        return; // a free key or a heading
    frm_Blf* window = m_pages.page(page);
    ComControlSite* key = window ? window->BT_BLF(index) : nullptr;
    // Without a page or key the colour is 0; the key test below keeps that from matching the
    // called colour, so the number is dialled.
    const quint32 colour = key ? quint32(dispatch::value(key, QStringLiteral("BackColor")).toLongLong()) : 0;
    if (key && colour == m_core.colors().ColorBlfCalled) {
        // The extension is ringing: the system hands its call to the console.
        m_link.setPickupNumber(number);
        m_link.Sende_Wahl(m_link.FeatureCode(K12_FEAT_CALL_PICKUP));
        m_link.Sende_Wahl(number);
        return;
    }
    m_link.Waehle_Nummer(number);
}

void BlfKeyActions::BT_BLF_MouseDown(int page, int index, int button, int shift, const QPoint& at)
{
    if (button != 2 || shift != 0)
        return;
    frm_Blf* window = m_pages.page(page);
    if (!window)
        return;
    m_context.PageSection = page == 1 ? "BLF1" : "BLF2";
    m_context.KeyControl = window->keyWidget(index);
    m_context.PageWindow = window;
    m_context.KeyIndex = int16_t(index);
    m_context.KeyNumber = m_pages.keys(page).at(index);
    frm_main* main = m_pages.mainWindow;
    // The context stays filled even when there is no main window to show the menu.
    if (!main)
        return;
    ui::MenuBar& bar = main->MenuBar1();
    if (ui::MenuItem* root = bar.find("MenuPopupBLF"))
        bar.popup(*root, at);
}

} // namespace pultora
