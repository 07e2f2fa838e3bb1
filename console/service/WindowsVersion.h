#pragma once
// The name of the platform's version as the support text reports it.
#include <QByteArray>
#include <cstdint>
#include <optional>

namespace pultora {

class Prompter;

struct WindowsVersionInfo {
    uint32_t platformId = 0;   // 1: the 95 family, 2: the NT family
    uint32_t major = 0;
    uint32_t minor = 0;
    QByteArray servicePack;    // read up to its first zero byte
    // The extended record's suite mask; none when that record cannot be read.
    std::optional<uint16_t> suiteMask = 0;
};

// "WIN_95", "WIN XP Pro", ... for the versions the table knows, else empty.
QByteArray WindowsVersionName(const WindowsVersionInfo& info);

// The name followed directly by the service-pack text. Without version
// information: a message box and "WIN_OLD"; an XP without its extended
// record: a message box and "WIN XP". The boxes carry the program's title.
QByteArray Get_WindowsVersion(const std::optional<WindowsVersionInfo>& info, Prompter& prompter,
                              const QByteArray& title);

// This system as the utility library reports it: no Windows row matches and
// the service-pack text is the operating system's pretty name.
WindowsVersionInfo CurrentWindowsVersion();

} // namespace pultora
