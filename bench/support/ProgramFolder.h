#pragma once
// A program folder as an installation holds it, for benchmarks that run the
// console as its program composes it: the libraries, kuvcrypt.ini and the
// language files of the build's program folder, and a port table file with
// all 2,001 ports numbered and named.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace benchsupport {

inline QString binDir()
{
    const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : bin;
}

// Port i has number 1000 + i and the name "Extension i".
inline QByteArray portTableFile()
{
    QByteArray out = "[Portlist]\r\n";
    for (int i = 0; i <= 2000; ++i)
        out += QByteArray::number(i) + "=" + QByteArray::number(1000 + i) + '\x7F' + "Extension "
            + QByteArray::number(i) + "\r\n";
    return out;
}

inline bool fillProgramFolder(const QString& appDir)
{
    const QDir bin(binDir());
    if (!bin.exists(QStringLiteral("Language/Language.cfg")))
        return false;
    QDir(appDir).mkpath(QStringLiteral("Language"));
    for (const QString& f : bin.entryList({QStringLiteral("*.so"), QStringLiteral("kuvcrypt.ini")}, QDir::Files))
        QFile::copy(bin.filePath(f), appDir + "/" + f);
    for (const QString& f : QDir(bin.filePath(QStringLiteral("Language"))).entryList(QDir::Files))
        QFile::copy(bin.filePath("Language/" + f), appDir + "/Language/" + f);
    QFile ports(appDir + QStringLiteral("/PULTOVPL.cfg"));
    return ports.open(QIODevice::WriteOnly) && ports.write(portTableFile()) > 0;
}

} // namespace benchsupport
