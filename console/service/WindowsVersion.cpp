/*
 * Maps version numbers to a fixed set of names and adds the service-pack text.
 * CurrentWindowsVersion() supplies the record, Get_WindowsVersion() deals with missing data and
 * tells the operator, and WindowsVersionName() does the plain table lookup without any message.
 */
#include "console/service/WindowsVersion.h"

#include "platform/prompt/Prompter.h"
#include "utility/SystemText.h"

namespace pultora {

namespace {
constexpr uint16_t kPersonalEdition = 0x200;
}

QByteArray WindowsVersionName(const WindowsVersionInfo& v)
{
    if (v.platformId == 1) {
        switch (v.minor) {
        case 0: return "WIN_95";
        case 10: return "WIN_98";
        case 90: return "WIN_ME";
        default: return QByteArray();
        }
    }
    if (v.platformId != 2)
        return QByteArray();
    if (v.major == 3)
        return "WIN_NT_3x";
    if (v.major == 4)
        return "WIN_NT_4x";
    if (v.major != 5)
        return QByteArray();
    switch (v.minor) {
    case 0: return "WIN_2K";
    // Only the one bit counts: a mask of 0x300 gives the HOME name, 0x100 the Pro name.
    case 1: return v.suiteMask.value_or(0) & kPersonalEdition ? "WIN XP HOME" : "WIN XP Pro";
    case 2: return "WIN 2003";
    default: return QByteArray();
    }
}

QByteArray Get_WindowsVersion(const std::optional<WindowsVersionInfo>& info, Prompter& prompter,
                              const QByteArray& title)
{
    if (!info) {
        prompter.MsgBox("Error reading Windows version :\r\nError API", Msg::OkOnly, title);
        return "WIN_OLD";
    }
    // The suite mask decides the name for 5.1 alone, so its absence matters only here. Without
    // this step value_or(0) would report such a system as Pro.
    if (info->platformId == 2 && info->major == 5 && info->minor == 1 && !info->suiteMask) {
        prompter.MsgBox("Error  reading API", Msg::OkOnly, title);
        return "WIN XP";
    }
    // "SP2" followed by zero bytes is cut to "SP2"; a text without a zero byte is kept whole.
    const qsizetype end = info->servicePack.indexOf('\0');
    return WindowsVersionName(*info) + (end < 0 ? info->servicePack : info->servicePack.left(end));
}

WindowsVersionInfo CurrentWindowsVersion()
{
    const kuv::OsVersion os = kuv::currentOsVersion();
    // suiteMask keeps its default of 0, which counts as a mask that was read.
    WindowsVersionInfo v;
    v.platformId = os.platformId;
    v.major = os.major;
    v.minor = os.minor;
    v.servicePack = os.servicePack;
    return v;
}

} // namespace pultora
