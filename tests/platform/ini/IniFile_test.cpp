#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace pultora;

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

TEST(IniFile, ADiskThatTakesOnlyPartOfTheFileLeavesTheOldOneWholeAndNoTempFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pultora 2.0.ini");
    ini::IniDocument doc;
    doc.setValue("Setup", "Database", "a.adb");
    ASSERT_TRUE(ini::saveIniFile(path, doc));
    const QByteArray before = read(path);
    doc.setValue("Setup", "Database", QByteArray(400, 'p'));

    // No file may grow past a little more than the present one.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(before.size() + 100);
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    const bool saved = ini::saveIniFile(path, doc);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(read(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
