// The toolbar's menus: the menu buttons pop up the main window's toolbar
// menus, the redial list is copied from the main menu first, and the
// door-opener menu is built from the port table file's door list.
#include "console/toolbar/frm_toolbar.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/protocol/Comm.h"
#include "console/protocol/LinkServices.h"
#include "console/protocol/PortRecords.h"
#include "console/window/frm_main.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/ScreenText.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <exception>

namespace pultora {
namespace {

constexpr int kRedialItems = 11;   // WW0..WW10
// A door list cannot name more door stations than the port table has ports.
constexpr double kMostDoors = PortRecords::Last - PortRecords::First + 1;

QByteArray numbered(const char* prefix, int n) { return QByteArray(prefix) + QByteArray::number(n); }

} // namespace

void frm_toolbar::popupMenu(const char* root)
{
    ui::MenuBar& bar = m_s.main.MenuBar1();
    if (ui::MenuItem* item = bar.find(root))
        bar.popup(*item, QCursor::pos());
}

void frm_toolbar::KuvButtonMenu_Click(int index)
{
    // Errors are skipped; the focus stays where it is.
    try {
        switch (index) {
        case 0: popupMenu("MenuPopupTUmltg"); break;
        case 1: popupMenu("MenuPopupTNacht"); break;
        case 2: Copy_WW_Liste(); break;
        case 3: popupMenu("MenuPopupTMSG"); break;
        case 4: popupMenu("MenuPopupTService"); break;
        default: break;
        }
    } catch (const std::exception&) {
    }
}

void frm_toolbar::Copy_WW_Liste()
{
    frm_main& main = m_s.main;
    for (int i = 0; i < kRedialItems; ++i) {
        const QByteArray caption = main.menuCaption(numbered("WW", i));
        main.setMenuCaption(numbered("TWW", i), caption);
        main.setMenuVisible(numbered("TWW", i), !caption.isEmpty());
    }
    if (!main.menuCaption("TWW0").isEmpty())
        popupMenu("MenuPopupTWW");
}

void frm_toolbar::Check_DoorEntry()
{
    ConsoleCore& core = m_s.core;
    const QString file = core.paths().File_PortCfg;
    double total = Val(core.lese_ini("Doorlist", "Total", file));
    if (!(total > 0)) {
        m_s.comm.services.Beep();
        return;
    }
    // A damaged file cannot make the menu grow beyond the port table.
    total = qMin(total, kMostDoors);
    const int last = int(total);
    if (m_doorItems.size() <= last) {
        m_doorItems.resize(last + 1);
        m_doorNumbers.resize(last + 1);
    }
    for (int i = 1; i <= last; ++i) {
        delete m_doorItems[i];
        auto* item = new QAction(m_doorMenu.get());
        item->setObjectName(QStringLiteral("s_door_%1").arg(i));
        m_doorMenu->addAction(item);
        m_doorItems[i] = item;
        const QByteArray number = Get_Piece(core.lese_ini("Doorlist", QByteArray::number(i), file), "\x7f", 1);
        m_doorNumbers[i] = number;
        item->setText(ui::screenText(number));
        item->setVisible(true);
        connect(item, &QAction::triggered, this, [this, i] { s_door_Click(i); });
    }
    if (m_doorNumbers.value(1).isEmpty())
        return;
    // Centred on the pointer.
    const QPoint at = QCursor::pos();
    m_doorMenu->popup(QPoint(at.x() - m_doorMenu->sizeHint().width() / 2, at.y()));
}

void frm_toolbar::s_door_Click(int index)
{
    if (index < 1 || index >= m_doorNumbers.size())
        return;
    m_s.comm.keypad.Sende_Tueroeffner(m_doorNumbers.at(index));
}

} // namespace pultora
