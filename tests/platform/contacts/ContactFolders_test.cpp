#include "platform/contacts/ContactFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace pultora::contacts;

namespace {

const QString kFixture = QStringLiteral(CONTACTS_FIXTURE_DIR);

QStringList lastNames(const ContactFolderRead& r)
{
    QStringList names;
    for (const ContactItem& i : r.items)
        names << i.LastName;
    return names;
}

} // namespace

TEST(ContactFolders, ReadsFilesInNameOrderAndSkipsTheBrokenOneWithAnError)
{
    QList<ContactReadError> errors;
    const ContactFolders folders(kFixture, [&](const ContactReadError& e) { errors << e; });
    const ContactFolderRead r = folders.read(0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.name, QStringLiteral("contacts"));
    EXPECT_EQ(lastNames(r), QStringList({QStringLiteral("Meyerhoff"), QStringLiteral("Meyer"), QStringLiteral("MEYER"),
                                         QStringLiteral("meyer"), QStringLiteral("M\u00fcller"), QStringLiteral("Zander")}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].file.endsWith(QLatin1String("04-broken.vcf")));
    EXPECT_FALSE(errors[0].message.isEmpty());
    // The 2.1 card's address: quoted-printable UTF-8 with a soft line break.
    EXPECT_EQ(r.items[4].BusinessAddressStreet, QStringLiteral("Bahnhofstra\u00dfe 10"));
    EXPECT_EQ(r.items[4].FolderName, QStringLiteral("contacts"));
    EXPECT_TRUE(r.items[4].file.endsWith(QLatin1String("02-legacy.vcf")));
}

TEST(ContactFolders, NumbersDirectSubfoldersByNameAndFollowsNoLink)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path() + QStringLiteral("/contacts");
    QDir().mkpath(root + QStringLiteral("/b-second/nested"));
    QDir().mkpath(root + QStringLiteral("/A-first"));
    QDir().mkpath(root + QStringLiteral("/c-third"));
    QFile::link(kFixture + QStringLiteral("/Partners"), root + QStringLiteral("/a-linked"));
    QFile::link(kFixture + QStringLiteral("/01-people.vcf"), root + QStringLiteral("/c-third/linked.vcf"));
    QFile::copy(kFixture + QStringLiteral("/Suppliers/supplier.vcf"), root + QStringLiteral("/b-second/nested/deep.vcf"));
    QFile::copy(kFixture + QStringLiteral("/Suppliers/supplier.vcf"), root + QStringLiteral("/c-third/s.vcf"));

    const ContactFolders folders(root);
    EXPECT_EQ(folders.subfolders(), QStringList({QStringLiteral("A-first"), QStringLiteral("b-second"), QStringLiteral("c-third")}));
    EXPECT_TRUE(folders.read(2).items.isEmpty());               // no recursion into nested/
    EXPECT_EQ(lastNames(folders.read(3)), QStringList({QStringLiteral("Meyerling")})); // the linked file is not read
    EXPECT_EQ(folders.read(3).name, QStringLiteral("c-third"));
    // A subfolder that does not exist gives the contacts folder itself.
    EXPECT_EQ(folders.read(9).name, QStringLiteral("contacts"));
}

TEST(ContactFolders, MissingFolderIsUnreachable)
{
    const ContactFolders folders(QStringLiteral("/nonexistent/contacts"));
    EXPECT_FALSE(folders.reachable());
    EXPECT_TRUE(folders.subfolders().isEmpty());
    EXPECT_FALSE(folders.read(0).ok);
}

TEST(ContactFolders, PlatformFileNamesTheFolder)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/platform.ini");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SerialPorts]\r\n0=/dev/ttyUSB0\r\n[contacts]\r\nfolder=/srv/shared contacts\r\n");
    f.close();
    EXPECT_EQ(ContactFolders::FolderFromPlatformFile(file), QStringLiteral("/srv/shared contacts"));
    EXPECT_TRUE(ContactFolders::FolderFromPlatformFile(tmp.path() + QStringLiteral("/none.ini"))
                    .endsWith(QLatin1String("/Pultora/contacts")));
}

namespace {

QByteArray cardOf(const char* lastName)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:") + lastName + ";;;;\r\nEND:VCARD\r\n";
}

void writeCard(const QString& path, const char* lastName)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));   // in place: the inode stays
    f.resize(0);
    f.write(cardOf(lastName));
}

struct timespec modified(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mtim;
}

void setModified(const QString& path, struct timespec t)
{
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

// A file is read again when its modification time (to the nanosecond), size,
// inode or device differ from what the cache saw; one gone is gone; one new is read.
TEST(ContactFolders, CacheKeepsAFileOnlyWhileItIsUnchangedOnDisk)
{
    QTemporaryDir tmp;
    const QString a = tmp.path() + QStringLiteral("/a.vcf");
    const QString b = tmp.path() + QStringLiteral("/b.vcf");
    writeCard(a, "Abel");
    writeCard(b, "Bauer");
    const struct timespec t0 = {1700000000, 100};
    setModified(a, t0);
    ContactFileCache cache;
    const ContactFolders folders(tmp.path(), {}, &cache);
    EXPECT_EQ(lastNames(folders.read(0)), QStringList({"Abel", "Bauer"}));

    // Same size, same time, same inode: the kept contacts stand for the file.
    writeCard(a, "Abex");
    setModified(a, t0);
    EXPECT_EQ(lastNames(folders.read(0)), QStringList({"Abel", "Bauer"}));

    const struct { const char* what; std::function<void()> change; QStringList seen; } steps[] = {
        {"same size, a nanosecond later", [&] { setModified(a, {t0.tv_sec, t0.tv_nsec + 1}); }, {"Abex", "Bauer"}},
        {"changed content and size", [&] { writeCard(b, "Brandt"); }, {"Abex", "Brandt"}},
        {"new file", [&] { writeCard(tmp.path() + QStringLiteral("/c.vcf"), "Claus"); }, {"Abex", "Brandt", "Claus"}},
        {"deleted file", [&] { QFile::remove(b); }, {"Abex", "Claus"}},
        {"replaced by another inode, same size and time",
         [&] {
             const struct timespec t = modified(a);
             // The old file stays, under a name the listing passes over, so
             // that its inode cannot be given to the new one.
             QFile::rename(a, tmp.path() + QStringLiteral("/a.old"));
             writeCard(a, "Abey");
             setModified(a, t);
         },
         {"Abey", "Claus"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(lastNames(folders.read(0)), s.seen);
    }
}

// An unchanged folder is taken from the cache without a listing; the folder
// its path names now, after a rename of the folder or of a folder above it,
// is read instead, and one emptied, refilled or made unreadable is seen too.
TEST(ContactFolders, CachedFolderIsTheOneItsPathNamesNow)
{
    QTemporaryDir tmp;
    const QString parent = tmp.path() + QStringLiteral("/site");
    const QString root = parent + QStringLiteral("/contacts");
    QDir().mkpath(root);
    writeCard(root + QStringLiteral("/a.vcf"), "Abel");
    ContactFileCache cache;
    const ContactFolders folders(root, {}, &cache);
    ASSERT_EQ(lastNames(folders.read(0)), QStringList({"Abel"}));
    ASSERT_EQ(lastNames(folders.read(0)), QStringList({"Abel"}));

    const struct { const char* what; std::function<void()> change; QStringList seen; } steps[] = {
        {"folder renamed, another one made in its place",
         [&] {
             QDir().rename(root, tmp.path() + QStringLiteral("/old1"));
             QDir().mkpath(root);
             writeCard(root + QStringLiteral("/b.vcf"), "Bauer");
         },
         {"Bauer"}},
        {"folder above renamed, another tree made in its place",
         [&] {
             QDir().rename(parent, tmp.path() + QStringLiteral("/old2"));
             QDir().mkpath(root);
             writeCard(root + QStringLiteral("/c.vcf"), "Claus");
         },
         {"Claus"}},
        {"file renamed to no contact file", [&] { QFile::rename(root + "/c.vcf", root + "/c.txt"); }, {}},
        {"file renamed back", [&] { QFile::rename(root + "/c.txt", root + "/c.vcf"); }, {"Claus"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(lastNames(folders.read(0)), s.seen);
        EXPECT_EQ(lastNames(folders.read(0)), s.seen);   // and again, now from the cache
    }
}

// A skipped file is reported at every read, also when the folder comes from the cache.
TEST(ContactFolders, SkippedFileIsReportedAgainFromTheCache)
{
    QTemporaryDir tmp;
    writeCard(tmp.path() + QStringLiteral("/a.vcf"), "Abel");
    QFile broken(tmp.path() + QStringLiteral("/b.vcf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BEGIN:VCARD\r\nN:Open;;;;\r\n");
    broken.close();
    int errors = 0;
    ContactFileCache cache;
    const ContactFolders folders(tmp.path(), [&](const ContactReadError&) { ++errors; }, &cache);
    for (int read = 1; read <= 3; ++read) {
        EXPECT_EQ(lastNames(folders.read(0)), QStringList({"Abel"}));
        EXPECT_EQ(errors, read);
    }
}

// A file changed through a hard link in another folder sends the contacts
// folder no change notice; every read still compares each file with what the
// cache saw, so the change shows at once, in a folder that is otherwise quiet.
TEST(ContactFolders, FileChangedThroughAHardLinkElsewhereIsReadAgain)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/contacts");
    const QString other = tmp.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(root);
    QDir().mkpath(other);
    const QString a = root + QStringLiteral("/a.vcf");
    const QString link = other + QStringLiteral("/a.vcf");
    writeCard(a, "Abel");
    writeCard(root + QStringLiteral("/b.vcf"), "Bauer");
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(link).constData()), 0);
    const struct timespec t0 = {1700000000, 100};
    setModified(a, t0);
    ContactFileCache cache;
    const ContactFolders folders(root, {}, &cache);
    ASSERT_EQ(lastNames(folders.read(0)), QStringList({"Abel", "Bauer"}));
    ASSERT_EQ(lastNames(folders.read(0)), QStringList({"Abel", "Bauer"}));

    const struct { const char* what; std::function<void()> change; QStringList seen; } steps[] = {
        {"new content and size", [&] { writeCard(link, "Abelmann"); }, {"Abelmann", "Bauer"}},
        {"same size, a nanosecond later",
         [&] {
             const struct timespec t = modified(link);
             writeCard(link, "Abelmanx");
             setModified(link, {t.tv_sec, t.tv_nsec + 1});
         },
         {"Abelmanx", "Bauer"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(lastNames(folders.read(0)), s.seen);
        EXPECT_EQ(lastNames(folders.read(0)), s.seen);
    }
}

// A folder of thousands of files has its files compared by several threads:
// a change to any one of them, and a file gone, still show at the next read.
TEST(ContactFolders, InAFolderOfThousandsOfFilesEveryFileIsStillCompared)
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/contacts");
    const QString other = tmp.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(root);
    QDir().mkpath(other);
    const int count = 3000;
    for (int i = 0; i < count; ++i)
        writeCard(root + QStringLiteral("/c%1.vcf").arg(i, 4, 10, QChar(u'0')), "Name" + QByteArray::number(i));
    ContactFileCache cache;
    const ContactFolders folders(root, {}, &cache);
    ASSERT_EQ(lastNames(folders.read(0)).size(), count);
    ASSERT_EQ(lastNames(folders.read(0)).size(), count);

    for (const int i : {0, 1499, 2999}) {
        SCOPED_TRACE(i);
        const QString file = root + QStringLiteral("/c%1.vcf").arg(i, 4, 10, QChar(u'0'));
        const QString link = other + QStringLiteral("/l%1.vcf").arg(i);
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
        writeCard(link, "Changed" + QByteArray::number(i));
        EXPECT_TRUE(lastNames(folders.read(0)).contains(QStringLiteral("Changed%1").arg(i)));
    }
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/c2000.vcf")));
    const QStringList after = lastNames(folders.read(0));
    EXPECT_EQ(after.size(), count - 1);
    EXPECT_FALSE(after.contains(QStringLiteral("Name2000")));
}
