#pragma once
// System information and trace texts of the utility library.
#include <QByteArray>
#include <cstdint>

namespace pultora::kuv {

// The platform's version as Windows reports it.
struct OsVersion {
    uint32_t platformId = 0; // 1: Windows 95 family, 2: NT family
    uint32_t major = 0;
    uint32_t minor = 0;
    QByteArray servicePack;
};

// This system: no Windows row describes it. It reports itself as a current NT
// system (10.0) whose service-pack text is the OS's pretty name.
OsVersion currentOsVersion();

// "W98", "NT 4.0 Service Pack 6" ... or the empty text for versions the
// table does not know.
QByteArray winVersionText(const OsVersion& v);

// The folder part of a program path, with its last "/" or "\"; empty when
// the path holds neither. The path is first cut to 1024 bytes.
QByteArray folderOf(const QByteArray& programPath);

// The running program's file path.
QByteArray programPath();

// "KUV: " and the text without the blanks at its ends.
QByteArray debugLine(const QByteArray& text);

} // namespace pultora::kuv
