#pragma once
// The password digest that the IP CTI gateway expects in the log-on frame.
#include <QByteArray>

namespace pultora {

// File in the program folder that holds the application constant of the
// installation (section "Crypt", key "AppConstant"). The constant is never
// compiled in: without the file there is no digest and no log-on.
inline constexpr const char* kCryptIniFile = "kuvcrypt.ini";
inline constexpr const char* kCryptSection = "Crypt";
inline constexpr const char* kCryptConstantKey = "AppConstant";

// Lower-case hexadecimal MD5 (32 characters) of the password's bytes followed
// by the application constant's bytes. An empty constant gives an empty text,
// so that a missing installation setting can never yield a digest of the
// password alone.
QByteArray encryptTaveronMD5(const QByteArray& password, const QByteArray& appConstant);

} // namespace pultora
