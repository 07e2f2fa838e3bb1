/*
 * Looks up the effective user id with getpwuid_r, which puts the strings in the local buffer, so
 * the name is copied out before that buffer goes.
 */
#include "console/core/UserName.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace pultora {

QByteArray Get_UserName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0)
        size = 16384;
    std::vector<char> buf(static_cast<size_t>(size));
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found
        || !found->pw_name || !*found->pw_name)
        return "TempBlf";
    return QByteArray(found->pw_name);
}

}
