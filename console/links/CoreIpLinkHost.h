#pragma once
// The IP CTI link's surroundings on the console core: the password from the
// protected store, the application constant of "kuvcrypt.ini" in the program
// folder, and the core's prompter.
#include "console/links/IpLinkHost.h"

namespace pultora {

class ConsoleCore;

class CoreIpLinkHost : public IpLinkHost {
public:
    explicit CoreIpLinkHost(ConsoleCore& core) : core_(core) {}

    void RequestPassword(QObject* context, std::function<void(const QByteArray&)> done) override;
    QByteArray AppConstant() override;
    void MsgBox(const QByteArray& text, int style) override;

private:
    ConsoleCore& core_;
};

} // namespace pultora
