#include "platform/ini/IniFile.h"
#include "platform/ini/StaleTemps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pultora;

namespace {

void make(const QString& path, bool old)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Setup]\r\nUsedPort=3\r\n");
    f.flush(); // written now, not at the close after the dating back
    if (old) {
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ini::StaleTempSeconds - 5),
                                  QFileDevice::FileModificationTime));
    }
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

ini::IniDocument docOf(const QByteArray& value)
{
    ini::IniDocument doc;
    doc.setValue("Setup", "UsedPort", value);
    return doc;
}

// A save removes only its own kind of temporary file, once it is old; a copy
// a person made beside the file stays whatever it is called, long ago or not.
TEST(StaleTemps, ASaveRemovesOnlyItsOwnOldTempFilesNeverAPersonsCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Pultora 2.0.ini");
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"Pultora 2.0.ini.pultora-save-aZ09xQ", true, true},    // a killed save's temp file
        {"Pultora 2.0.ini.pultora-save-qwerty", true, true},
        {"Pultora 2.0.ini.pultora-save-bZ09xQ", false, false},  // young: a save may be going on
        // Copies a person made, of any kind of letters and digits.
        {"Pultora 2.0.ini.Backup", true, false},
        {"Pultora 2.0.ini.old123", true, false},
        {"Pultora 2.0.ini.Kopie1", true, false},
        {"Pultora 2.0.ini.2024ab", true, false},
        {"Pultora 2.0.ini.bk2024", true, false},
        {"Pultora 2.0.ini.aZ09xQ", true, false},
        {"Pultora 2.0.ini.backup", true, false},
        {"Pultora 2.0.ini.BACKUP", true, false},
        {"Pultora 2.0.ini.202412", true, false},
        {"Pultora 2.0.ini.save01", true, false},
        {"Pultora 2.0.ini.pultora-save", true, false},
        // Near the form but not it.
        {"Pultora 2.0.ini.pultora-save-aZ09x", true, false},    // five characters
        {"Pultora 2.0.ini.pultora-save-aZ09xQ7", true, false},  // seven
        {"Pultora 2.0.ini.pultora-save-aZ-9xQ", true, false},   // not a letter or digit
        {"Pultora 2.0.ini.Pultora-Save-aZ09xQ", true, false},   // the marker in another case
        {"Pultora 2.0.ini.lock.pultora-save-aZ09xQ", true, false}, // another file's
        {"PULTOVPL.cfg.pultora-save-aZ09xQ", true, false},
        {"pultora 2.0.ini.pultora-save-aZ09xQ", true, false},   // names differ in case: another file
    };
    for (const Case& c : cases)
        make(dir.filePath(c.name), c.old);
    // A folder and a link of that form are nobody's temp file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Pultora 2.0.ini.pultora-save-Dir123"));
    ASSERT_TRUE(QFile::link(dir.filePath("Pultora 2.0.ini.Backup"), dir.filePath("Pultora 2.0.ini.pultora-save-Lnk123")));

    ASSERT_TRUE(ini::saveIniFile(path, docOf("4")));
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QDir(dir.filePath("Pultora 2.0.ini.pultora-save-Dir123")).exists());
    EXPECT_TRUE(QFileInfo(dir.filePath("Pultora 2.0.ini.pultora-save-Lnk123")).isSymLink());
    EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=4\r\n");
}

// A save killed in the middle of its write leaves the old file whole and its
// temporary file beside it; a later save removes that once it is old.
TEST(StaleTemps, TheTempFileOfAKilledSaveGoesAtALaterSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    ASSERT_TRUE(ini::saveIniFile(path, docOf("1")));
    make(dir.filePath("NetState.idx.bk2024"), true);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed by the system at the first write past the limit.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, SIG_DFL);
        ini::saveIniFile(path, docOf(QByteArray(400, '7')));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);

    EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=1\r\n");
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    left.removeAll("NetState.idx");
    left.removeAll("NetState.idx.bk2024");
    ASSERT_EQ(left.size(), 1);
    const QString temp = dir.filePath(left.first());

    ASSERT_TRUE(ini::saveIniFile(path, docOf("2")));   // too young to go yet
    EXPECT_TRUE(QFile::exists(temp));
    QFile f(temp);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ini::StaleTempSeconds - 5),
                              QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(ini::saveIniFile(path, docOf("3")));
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(QFile::exists(dir.filePath("NetState.idx.bk2024")));
    EXPECT_EQ(read(path), "[Setup]\r\nUsedPort=3\r\n");
}

} // namespace
