/*
 * Finds the folder of the running executable and fetches a named function from a shared library
 * opened by path.
 */
#include "platform/module/ProgramModule.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace pultora::module {

QString programFolder()
{
    // The link is followed to the real executable; the result is empty when that fails, and so is
    // the folder.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

void* openFunction(const QString& path, const char* name, QByteArray* why)
{
    const QByteArray file = QFile::encodeName(path);
    void* h = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        *why = e ? QByteArray(e) : file;
        return nullptr;
    }
    void* f = dlsym(h, name);
    if (!f)
        *why = file + " has no function " + name;
    return f;
}

} // namespace pultora::module
