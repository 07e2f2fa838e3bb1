/*
 * Creates objects by ProgID from the plugins in a folder. The ProgIDs come from the plugins'
 * metadata, while create() needs the library itself and returns the object or null, with the
 * outcome in a ComError. The last test damages one library and deletes another, so it works on
 * copies in temporary folders.
 */
#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(ComRegistry, ListsProgIdsFromPluginMetadata)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    EXPECT_TRUE(reg.progIds().contains(QStringLiteral("fixture.control")));
    EXPECT_TRUE(reg.libraryFile(QStringLiteral("FIXTURE.OBJECT")).endsWith(QStringLiteral(".so")));
}

TEST(ComRegistry, CreatesByProgIdWithoutRegardToCase)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    QWidget parent;
    // The error starts out as an overflow, so ok() afterwards proves that create() reset it on
    // success.
    ComError e = ComError::platform(ComError::kOverflow, QString());
    // The parent deletes this object; the next one is made without a parent and therefore goes
    // into a unique_ptr.
    QObject* obj = reg.create(QStringLiteral("fixture.CONTROL"), &parent, &e);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(obj->parent(), &parent);
    EXPECT_NE(qobject_cast<ComObject*>(obj), nullptr);

    std::unique_ptr<QObject> plain(reg.create(QStringLiteral("Fixture.Object"), nullptr, &e));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(qobject_cast<ComObject*>(plain.get()), nullptr);
}

TEST(ComRegistry, UnknownOrRefusedProgIdGivesError429)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    for (const char* id : {"Nobody.Here", "Fixture.Missing", ""}) {
        ComError e;
        EXPECT_EQ(reg.create(QString::fromLatin1(id), nullptr, &e), nullptr) << id;
        EXPECT_EQ(e.number, 429) << id;
        // The source is the ProgID as asked for, which tells a caller which object could not be
        // made.
        EXPECT_EQ(e.source, QString::fromLatin1(id));
    }
}

TEST(ComRegistry, EmptyOrMissingFolderHasNoProgIds)
{
    ComRegistry reg(QStringLiteral("/nonexistent/folder"));
    EXPECT_TRUE(reg.progIds().isEmpty());
}

// A library that fails to load keeps failing, with the loader's reason, for
// every ProgID it lists; a loaded one serves every later create of its ProgIDs,
// whatever their spelling, even without its file.
TEST(ComRegistry, FailedLoadKeepsFailingAndALoadedLibraryIsKept)
{
    // value(0) gives an empty QFileInfo when the folder holds no library, where an index would be
    // out of range; the assertion then ends the test.
    const QString library = QDir(QStringLiteral(COM_FIXTURE_DIR)).entryInfoList({"*.so"}, QDir::Files).value(0).absoluteFilePath();
    ASSERT_FALSE(library.isEmpty());
    QTemporaryDir spoilt, kept;
    ASSERT_TRUE(spoilt.isValid() && kept.isValid());
    const QString broken = spoilt.filePath(QFileInfo(library).fileName());
    const QString copy = kept.filePath(QFileInfo(library).fileName());
    ASSERT_TRUE(QFile::copy(library, broken) && QFile::copy(library, copy));

    ComRegistry bad(spoilt.path());
    // This must come before the file is cut to 64 bytes: with the ProgIDs already known, the
    // failure below comes from loading and not from an unknown ID.
    ASSERT_FALSE(bad.libraryFile(QStringLiteral("Fixture.Control")).isEmpty());
    QFile f(broken); // spoilt after its metadata was read
    ASSERT_TRUE(f.resize(64));
    // The repeated ID tests a second try after a failure, and the third ID another entry of the
    // same library.
    for (const char* id : {"Fixture.Control", "Fixture.Control", "Fixture.Object"}) {
        ComError e;
        EXPECT_EQ(bad.create(QString::fromLatin1(id), nullptr, &e), nullptr) << id;
        EXPECT_EQ(e.number, 429) << id;
        EXPECT_GT(e.description.size(), ComError::platformDescription(429).size()) << id; // the loader's reason
    }

    ComRegistry good(kept.path());
    ComError e;
    // This create loads the library while its file exists; the later ones can only use what is
    // already loaded.
    std::unique_ptr<QObject> first(good.create(QStringLiteral("Fixture.Control"), nullptr, &e));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QFile::remove(copy));
    // The spellings cover the same ID, another case, and another object of the library with blanks
    // around its ID, which are ignored.
    for (const char* id : {"Fixture.Control", "fixture.control", " Fixture.Object "}) {
        e = ComError::platform(ComError::kOverflow, QString());
        std::unique_ptr<QObject> more(good.create(QString::fromLatin1(id), nullptr, &e));
        EXPECT_NE(more, nullptr) << id;
        EXPECT_TRUE(e.ok()) << id;
    }
}
