#pragma once
// What the IP CTI link needs of its surroundings beyond the protocol's
// services: the password from the protected store, the installation's
// application constant, and a message box for the operator.
#include <QByteArray>

namespace pultora {

class IpLinkHost {
public:
    virtual ~IpLinkHost() = default;
    // Setup/Used-PSW from the user's protected credential store.
    virtual QByteArray Password() = 0;
    // Crypt/AppConstant of "kuvcrypt.ini" in the program folder; empty when absent.
    virtual QByteArray AppConstant() = 0;
    // A modal message box with the application's title (style as Msg::Style).
    virtual void MsgBox(const QByteArray& text, int style) = 0;
};

} // namespace pultora
