#pragma once
// The about window, the support mail's text and a colleague's calendar.
#include <QByteArray>

class QWidget;

namespace pultora {

class ServiceWindows {
public:
    virtual ~ServiceWindows() = default;
    // Shows the about window modal; returns when it has closed.
    virtual void Show_frm_about(QWidget* owner) = 0;
    // The body of the support mail.
    virtual QByteArray Make_SupportText() = 0;
    // Opens the shared calendar of the person with this address or name.
    virtual void getUserAppointments(const QByteArray& address, const QByteArray& name) = 0;
};

} // namespace pultora
