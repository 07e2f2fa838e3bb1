/*
 * Connects the list's two signals once, in the constructor, and turns them into a sort column and
 * a dialled number; the object is a child of the window, so Qt deletes it along with that window.
 */
#include "console/toolbar/StatusListEvents.h"

#include "console/core/Conversions.h"
#include "console/protocol/Comm.h"
#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <exception>

namespace pultora {

StatusListEvents::StatusListEvents(frm_main& window, Comm& comm) : QObject(&window), m_window(window), m_comm(comm)
{
    ui::ListControl& list = window.roListBox2();
    connect(&list, &ui::ListControl::rowDoubleClicked, this, &StatusListEvents::DblClick);
    // Header sections count from 0 and sort columns from 1: a click on the first section arrives
    // as column 1.
    connect(list.view()->header(), &QHeaderView::sectionClicked, this,
            [this](int logical) { ColumnClick(logical + 1); });
}

void StatusListEvents::ColumnClick(int column)
{
    m_window.roListBox2().setSortColumn(column);
}

void StatusListEvents::DblClick()
{
    // Each failing step is skipped; the list keeps its rows and the timer runs on.
    try {
        ui::ListControl& list = m_window.roListBox2();
        // A row text of "Desk", a tab and "204" gives 204; an empty piece dials nothing.
        const QByteArray number = Get_Piece(list.rowText(list.selectedIndex()), "\t", 2);
        if (!number.isEmpty())
            m_comm.commands.Waehle_Nummer(number);
    } catch (const std::exception&) {
    }
}

} // namespace pultora
