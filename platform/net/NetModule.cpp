/*
 * Finds the network module, checks its version and keeps its table of makers. The first call of
 * module() runs open(), which tries the folders in order and takes the first module whose factory
 * accepts kModuleVersion. The outcome is kept for the process, so a failure is not retried.
 */
#include "platform/net/NetModule.h"
#include "platform/module/ProgramModule.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace pultora::net {
namespace {

struct Opened {
    const ModuleApi* api = nullptr;
    QByteArray error;
};

QStringList folders()
{
    QStringList out;
    const QString program = module::programFolder();
    if (!program.isEmpty())
        out << program;
    // The tests and benchmarks run from beside the program folder and name it here.
    const QString named = qEnvironmentVariable("PULTORA_BIN_DIR");
    if (!named.isEmpty() && !out.contains(named))
        out << named;
    return out;
}

Opened open()
{
    Opened o;
    const QString file = QStringLiteral(PULTORA_NET_MODULE_FILE);
    QByteArray why;
    // A file that fails to open or is refused does not end the search. The reason reported is that
    // of the last file that failed, as a folder without the file leaves why alone.
    for (const QString& folder : folders()) {
        const QString path = folder + QLatin1Char('/') + file;
        if (!QFileInfo::exists(path))
            continue;
        auto factory = reinterpret_cast<decltype(&pultora_net_module)>(module::openFunction(path, "pultora_net_module", &why));
        if (!factory)
            continue;
        o.api = factory(kModuleVersion);
        if (o.api)
            return o;
        why = QFile::encodeName(path) + " is not the network module of this program version";
    }
    // Still empty only when none of the folders held the file.
    if (why.isEmpty())
        why = QFile::encodeName(file) + " is not in the program folder (" + QFile::encodeName(folders().join(", ")) + ")";
    o.error = "The network module cannot be loaded: " + why;
    return o;
}

} // namespace

const ModuleApi* module(QByteArray* error)
{
    static const Opened opened = open();
    if (!opened.api && error)
        *error = opened.error;
    return opened.api;
}

} // namespace pultora::net
