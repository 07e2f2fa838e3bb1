/*
 * Answers the IP link's requests by passing them to the console core; it keeps no copy of password
 * or constant itself.
 */
#include "console/links/CoreIpLinkHost.h"

#include "console/core/ConsoleCore.h"
#include "platform/crypt/TaveronCrypt.h"

namespace pultora {

void CoreIpLinkHost::RequestPassword(QObject* context, std::function<void(const QByteArray&)> done)
{
    core_.Get_UsedPSW_Later(context, std::move(done));
}

QByteArray CoreIpLinkHost::AppConstant()
{
    // Trimmed, so white space around the value in the file does not count.
    return core_.lese_ini(kCryptSection, kCryptConstantKey, core_.paths().App_Path + kCryptIniFile).trimmed();
}

void CoreIpLinkHost::MsgBox(const QByteArray& text, int style)
{
    core_.prompter().MsgBox(text, style, core_.App_Title());
}

} // namespace pultora
