// Exports: INI values, the program folder, system information, trace, and
// the program that opens a file.
#include "utility/kuvsoft.h"
#include "utility/CountedText.h"
#include "utility/FindExecutable.h"
#include "utility/RegistryText.h"
#include "utility/SystemText.h"
#include "platform/ini/Profile.h"
#include <QFile>
#include <syslog.h>

using namespace pultora;
using namespace pultora::kuv;

extern "C" {

char* READ_INI(const char* section, const char* key, const char* file)
{
    if (!section || !key || !file)
        return nullptr;
    return textResult(ini::GetPrivateProfileString(zeroArg(section), zeroArg(key), QByteArray(), 255,
                                                   QFile::decodeName(zeroArg(file))));
}

int32_t WRITE_INI(const char* section, const char* key, const char* value, const char* file)
{
    // A null key deletes the section, a null value the key.
    if (!section || !file || !*file)
        return 0;
    return ini::WritePrivateProfileString(zeroArg(section), zeroArg(key), zeroArg(value),
                                          QFile::decodeName(zeroArg(file)))
        ? 1
        : 0;
}

char* GET_APP_PATH(void)
{
    return textResult(folderOf(programPath()));
}

char* GET_USER_NAME(void)
{
    const reg::RegistryStore store(reg::RegistryStore::defaultPath());
    QByteArray owner = regValueText(store, reg::HKEY_LOCAL_MACHINE,
                                    "software\\microsoft\\windows\\currentversion", "RegisteredOwner");
    if (owner.isEmpty())
        owner = regValueText(store, reg::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                             "RegisteredOwner");
    return textResult(owner);
}

char* GET_WIN_VERSION(void)
{
    return textResult(winVersionText(currentOsVersion()));
}

int32_t DEBUG_PRINT(const char* text)
{
    // The debugger output channel is syslog at debug level; the line is data,
    // never a format.
    syslog(LOG_DEBUG, "%s", debugLine(zeroArg(text)).constData());
    return 1;
}

char* FIND_EXE_TO_OPEN(const char* file)
{
    const QString program = findExecutableFor(QFile::decodeName(zeroArg(file)));
    return textResult(QFile::encodeName(program).trimmed());
}

} // extern "C"
