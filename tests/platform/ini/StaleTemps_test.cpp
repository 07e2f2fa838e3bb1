#include "platform/ini/IniFile.h"
#include "platform/ini/StaleTemps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora;

namespace {

void make(const QString& path, bool old)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[NetState]\r\n1=3\r\n");
    f.flush(); // written now, not at the close after the dating back
    if (old)
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ini::StaleTempSeconds - 5),
                                  QFileDevice::FileModificationTime));
}

TEST(StaleTemps, TheNextSaveRemovesOnlyStaleTempFilesOfItsOwnFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("NetState.idx");
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"NetState.idx.aZ09xQ", true, true},    // a killed save's temp file
        {"NetState.idx.Qw3rTy", true, true},
        {"NetState.idx.bZ09xQ", false, false},  // young: another program may be saving right now
        {"NetState.idx.aZ09x", true, false},    // not the form: five characters
        {"NetState.idx.aZ09xQ7", true, false},  // seven
        {"NetState.idx.aZ-9xQ", true, false},   // not a letter or digit
        {"NetState.idx.backup", true, false},   // six of one kind: a copy someone named
        {"NetState.idx.BACKUP", true, false},
        {"NetState.idx.202412", true, false},
        {"NetState.idx.bk2024", true, true},    // two kinds: as a save draws them
        {"NetState.idxxaZ09xQ", true, false},   // no dot
        {"NetState.id.aZ09xQ1", true, false},   // another file's
        {"PULTOVPL.cfg.aZ09xQ", true, false},   // another file's
        {"netstate.idx.aZ09xQ", true, false},   // names differ in case: another file
    };
    for (const Case& c : cases)
        make(dir.filePath(c.name), c.old);
    // A folder and a link of that form are nobody's temp file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("NetState.idx.Dir123"));
    ASSERT_TRUE(QFile::link(dir.filePath("PULTOVPL.cfg.aZ09xQ"), dir.filePath("NetState.idx.Lnk123")));

    ini::IniDocument doc;
    doc.setValue("NetState", "4711", "3");
    ASSERT_TRUE(ini::saveIniFile(path, doc));
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(QDir(dir.filePath("NetState.idx.Dir123")).exists());
    EXPECT_TRUE(QFileInfo(dir.filePath("NetState.idx.Lnk123")).isSymLink());
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
