#include "console/links/CoreIpLinkHost.h"

#include "console/core/ConsoleCore.h"
#include "platform/crypt/TaveronCrypt.h"

namespace pultora {

QByteArray CoreIpLinkHost::Password()
{
    return core_.Get_UsedPSW();
}

QByteArray CoreIpLinkHost::AppConstant()
{
    return core_.lese_ini(kCryptSection, kCryptConstantKey, core_.paths().App_Path + kCryptIniFile).trimmed();
}

void CoreIpLinkHost::MsgBox(const QByteArray& text, int style)
{
    core_.prompter().MsgBox(text, style, core_.App_Title());
}

} // namespace pultora
