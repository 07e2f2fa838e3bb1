#include "console/app/PhoneBookScreens.h"

#include "console/directory/ModalWindowBusyPointer.h"
#include "console/window/Geometry.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"
#include "console/window/frm_main.h"
#include "platform/ui/ListControl.h"

#include <QGuiApplication>

namespace pultora {

PhoneBookScreens::PhoneBookScreens(ConsoleCore& core, ComRegistry* registry)
    : m_registry(registry), m_own(core, *this), m_contacts(core, *this), m_search(core, m_own, *this, registry)
{
    m_search.contacts = &m_contacts;
    m_own.csvImport().SetBusyPointer = ModalWindowBusyPointer();
}

void PhoneBookScreens::attach(frm_main& window)
{
    m_window = &window;
    if (m_contacts.OutlookContact1 || !m_registry)
        return;
    // Without the control library the contact searches find nothing, as without a contacts program.
    QObject* control = m_registry->create(QStringLiteral("Kontaktor.OutlookContact"), &window);
    if (!control)
        return;
    control->setObjectName(QStringLiteral("OutlookContact1"));
    if (auto* c = qobject_cast<ComObject*>(control)) {
        c->setSite(nullptr);
        c->initNew();
    }
    if (auto* w = qobject_cast<QWidget*>(control))
        w->hide();
    m_contacts.OutlookContact1 = control;
}

void PhoneBookScreens::ClearResults()
{
    if (m_window)
        m_window->roListBox1().clearRows();
}

void PhoneBookScreens::AddResultRow(const QString& row)
{
    if (m_window)
        m_window->roListBox1().addTextRow(row);
}

void PhoneBookScreens::SetAppBusyPointer(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QByteArray PhoneBookScreens::MainCaption() const { return m_window ? m_window->MainTitle() : QByteArray(); }

double PhoneBookScreens::MainLeft() const { return m_window ? StoredGeometry::of(*m_window).left : 0; }

double PhoneBookScreens::MainTop() const { return m_window ? StoredGeometry::of(*m_window).top : 0; }

void PhoneBookScreens::ShowResultList()
{
    if (!m_window)
        return;
    m_window->roListBox2().hide();
    m_window->roListBox1().show();
}

void PhoneBookScreens::SetMainBusyPointer(bool busy)
{
    if (m_window)
        m_window->setBusyPointer(busy);
}

QString PhoneBookScreens::SelectedResultRow() const
{
    if (!m_window)
        return QString();
    const ui::ListControl& list = m_window->roListBox1();
    return list.rowString(list.selectedIndex());
}

QWidget* PhoneBookScreens::EditorOwner() { return m_window; }

double PhoneBookScreens::WorkAreaWidth() const { return m_window ? m_window->WorkAreaWidth() : 0; }

} // namespace pultora
