#include "platform/module/ProgramModule.h"

#include <QFile>
#include <dlfcn.h>

namespace pultora::module {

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
