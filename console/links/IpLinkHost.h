#pragma once
// What the IP CTI link needs of its surroundings beyond the protocol's
// services: the password from the protected store, the installation's
// application constant, and a message box for the operator.
#include <QByteArray>
#include <functional>

class QObject;

namespace pultora {

class IpLinkHost {
public:
    virtual ~IpLinkHost() = default;
    // Asks for Setup/Used-PSW from the user's protected credential store and
    // returns at once: the store may be waiting for the operator to unlock it.
    // done gets the password through context's event loop, however late
    // (empty when there is none), unless context is gone first.
    virtual void RequestPassword(QObject* context, std::function<void(const QByteArray&)> done) = 0;
    // Crypt/AppConstant of "kuvcrypt.ini" in the program folder; empty when absent.
    virtual QByteArray AppConstant() = 0;
    // A modal message box with the application's title (style as Msg::Style).
    virtual void MsgBox(const QByteArray& text, int style) = 0;
};

} // namespace pultora
