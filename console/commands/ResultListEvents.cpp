/*
 * Connects the result list to the main window: a header click sorts, a double click dials, and
 * mouse button 2 fills and opens the phone-book popup. The popup's captions are the link to the
 * menu commands, which later take number and address from them. Fields of a row are counted from
 * 1.
 */
#include "console/commands/ResultListEvents.h"

#include "console/core/Conversions.h"
#include "console/commands/LinkCommands.h"
#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QCursor>
#include <QHeaderView>
#include <QTreeView>

namespace pultora {
namespace {

QByteArray field(const QByteArray& row, int n) { return Get_Piece(row, "\t", n); }

} // namespace

ResultListEvents::ResultListEvents(frm_main& window, LinkCommands& link) : m_window(window), m_link(link)
{
    ui::ListControl& list = window.roListBox1();
    connect(&list, &ui::ListControl::itemEvent, this, &ResultListEvents::ItemEvent);
    connect(&list, &ui::ListControl::rowDoubleClicked, this, &ResultListEvents::DoubleClick);
    connect(&list, &ui::ListControl::mouseButton, this, [this](int button, int, int, int) { MouseButton(button); });
    // The header counts sections from 0, the list its columns from 1, so section 0 sorts column 1.
    connect(list.view()->header(), &QHeaderView::sectionClicked, this,
            [this](int logical) { ColumnClick(logical + 1); });
}

void ResultListEvents::ColumnClick(int column) { m_window.roListBox1().setSortColumn(column); }

void ResultListEvents::ItemEvent(int index) { m_window.roListBox1().setItemPosition(index); }

void ResultListEvents::DoubleClick()
{
    ui::ListControl& list = m_window.roListBox1();
    // Field 3 is the number to dial: a row "Miller", "Anna", "4711" parted by tabs dials 4711. A
    // row without it dials nothing.
    const QByteArray phone = field(list.rowText(list.selectedIndex()), 3);
    if (!phone.isEmpty())
        m_link.Waehle_Nummer(phone);
}

void ResultListEvents::MouseButton(int button)
{
    if (button != 2)
        return;
    ui::ListControl& list = m_window.roListBox1();
    // As the phone book gave them: the items' commands take their captions.
    const int row = list.selectedIndex();
    // With no text in the selected row the items keep their former captions, and the popup opens
    // all the same.
    if (!list.rowString(row).isEmpty()) {
        m_window.setMenuText("popB_Mobil", u' ' + list.rowField(row, 4));
        m_window.setMenuText("popB_Home", u' ' + list.rowField(row, 5));
        m_window.setMenuText("popB_Email", u' ' + list.rowField(row, 6));
        const QString source = list.rowField(row, 8);
        // The details item is enabled only for rows whose field 8 is exactly "O" or "I".
        m_window.setMenuEnabled("popB_Entry", source == u"O" || source == u"I");
    }
    if (ui::MenuItem* root = m_window.MenuBar1().find("MenuPopupBook"))
        m_window.MenuBar1().popup(*root, QCursor::pos());
}

} // namespace pultora
