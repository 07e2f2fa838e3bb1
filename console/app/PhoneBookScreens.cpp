/*
 * Connects the phone books and their search to the main window. The search and the books write
 * rows and pointer changes through the SearchWindow overrides, which pass them on to the window's
 * lists, while menu commands go the other way into the search. placeContactControl has to run once
 * the window exists, as the control is created with that window as its parent.
 */
#include "console/app/PhoneBookScreens.h"

#include "console/app/ModalWindowBusyPointer.h"
#include "console/app/ResultListRows.h"
#include "console/window/Geometry.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"
#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"

#include <QGuiApplication>

namespace pultora {

// Members are built in declaration order, and m_search receives both books and the editor, so it
// must stay declared after them.
PhoneBookScreens::PhoneBookScreens(ConsoleCore& core, ComRegistry& registry, frm_main& window)
    : m_window(window), m_registry(registry), m_own(core, *this), m_contacts(core, *this),
      m_editor(core, *this, &registry), m_search(core, m_own, m_contacts, *this, m_editor)
{
    m_own.csvImport().SetBusyPointer = ModalWindowBusyPointer();
}

void PhoneBookScreens::placeContactControl()
{
    // A second call keeps the control already placed.
    if (m_contacts.OutlookContact1)
        return;
    // Without the control library the contact searches find nothing, as without a contacts program.
    QObject* control = m_registry.create(QStringLiteral("Kontaktor.OutlookContact"), &m_window);
    if (!control)
        return;
    control->setObjectName(QStringLiteral("OutlookContact1"));
    if (auto* c = qobject_cast<ComObject*>(control)) {
        c->setSite(nullptr);
        c->initNew();
    }
    // The control need not be a widget; one that is gets hidden, since only its functions are
    // wanted on the window.
    if (auto* w = qobject_cast<QWidget*>(control))
        w->hide();
    m_contacts.OutlookContact1 = control;
}

void PhoneBookScreens::ClearResults()
{
    m_window.roListBox1().clearRows();
}

void PhoneBookScreens::AddResultRow(const ResultRow& row)
{
    // The list keeps its rows as tab-joined text: its events read the fields by position.
    m_window.roListBox1().addTextRow(row.listText());
}

void PhoneBookScreens::SetAppBusyPointer(bool busy)
{
    // Qt stacks override cursors, so each busy call needs its own matching call with false: after
    // two with true, one with false still leaves the wait cursor showing.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QByteArray PhoneBookScreens::MainCaption() const { return m_window.MainTitle(); }

double PhoneBookScreens::MainLeft() const { return StoredGeometry::of(m_window).left; }

double PhoneBookScreens::MainTop() const { return StoredGeometry::of(m_window).top; }

void PhoneBookScreens::ShowResultList()
{
    // The two lists take turns on the window; search rows go into roListBox1, so that is the one
    // left visible.
    m_window.roListBox2().hide();
    m_window.roListBox1().show();
}

void PhoneBookScreens::SetMainBusyPointer(bool busy)
{
    m_window.setBusyPointer(busy);
}

ResultRow PhoneBookScreens::SelectedResultRow() const
{
    return SelectedRow(m_window.roListBox1());
}

QWidget* PhoneBookScreens::EditorOwner() { return &m_window; }

double PhoneBookScreens::WorkAreaWidth() const { return m_window.WorkAreaWidth(); }

} // namespace pultora
