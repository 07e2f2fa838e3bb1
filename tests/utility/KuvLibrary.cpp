/*
 * Loads the library once, on the first call of instance(), and looks up its exports by name. A
 * failed load is recorded as a test failure; after it symbol() and alloc() give null and release()
 * does nothing.
 */
#include "tests/utility/KuvLibrary.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

KuvLibrary& KuvLibrary::instance()
{
    static KuvLibrary lib;
    return lib;
}

KuvLibrary::KuvLibrary()
{
    // The program folder: PULTORA_BIN_DIR, else bin/ beside the tests folder.
    const char* bin = std::getenv("PULTORA_BIN_DIR");
    const QString folder = bin && *bin ? QString::fromLocal8Bit(bin)
                                       : QCoreApplication::applicationDirPath() + "/../bin";
    const std::string path = QFile::encodeName(folder + "/libkuvsoft.so").toStdString();
    // RTLD_NOW makes an unresolved function show up here and not in the middle of a test.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        ADD_FAILURE() << "cannot load " << path << ": " << dlerror();
}

void* KuvLibrary::symbol(const char* name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

char* KuvLibrary::alloc(const QByteArray& bytes) const
{
    auto* f = fn<char*(const char*, uint32_t)>("KUV_ALLOC_STRING");
    return f ? f(bytes.constData(), static_cast<uint32_t>(bytes.size())) : nullptr;
}

void KuvLibrary::release(char* block) const
{
    if (auto* f = fn<void(char*)>("KUV_FREE_STRING"))
        f(block);
}

QByteArray KuvLibrary::take(char* block) const
{
    if (!block)
        return QByteArray();
    // The length lies in the four bytes before the text, lowest first: 2c 01 00 00 is 300. It does
    // not count the two closing zeros. The bytes are copied before the block is released.
    const auto* u = reinterpret_cast<const unsigned char*>(block) - 4;
    const uint32_t len = uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
    QByteArray bytes(block, len);
    EXPECT_EQ(block[len], 0);
    EXPECT_EQ(block[len + 1], 0);
    release(block);
    return bytes;
}
