#pragma once
// The about window, the support mail's text and a colleague's calendar.
#include <QByteArray>
#include <QString>
#include <cstdint>

class QWidget;

namespace pultora {

class ServiceWindows {
public:
    virtual ~ServiceWindows() = default;
    // Shows the about window modal; returns when it has closed.
    virtual void Show_frm_about(QWidget* owner) = 0;
    // The text of a support request; mode 1: lines end with CR LF, any
    // other mode: with the text "%0D%0A".
    virtual QByteArray Make_SupportText(int16_t mode) = 0;
    // Opens the shared calendar of the person with this address or name.
    virtual void getUserAppointments(const QString& address, const QString& name) = 0;
};

} // namespace pultora
