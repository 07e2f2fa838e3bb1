/*
 * Checks a settings store that keeps sections of key and value lines in an ini file, working in
 * temporary folders. Values go in through save, saveText or saveAll, and the tests look at them
 * through the same store, through a second store on the same folder, or as raw bytes of the file.
 * The second store stands for another program, as the two are joined only by the file. Later tests
 * cover the switch from Windows-1252 to UTF-8, changes made from outside, locking and leftover
 * temp files.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/codepage/Cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

using namespace pultora;

namespace {

// dir is declared before s because s is built from its path; it is also destroyed after s, so the
// folder outlives the store.
struct Store {
    QTemporaryDir dir;
    SettingsStore s{"Pultora 2.0", dir.path()};
    // Reads past the store, so a test sees line ends, quotes and encoding as written. A file that
    // cannot be opened gives an empty array.
    QByteArray file() const
    {
        QFile f(s.filePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Replaces the whole file behind the store's back, as a hand edit would.
    void write(const QByteArray& bytes) const
    {
        QFile f(s.filePath());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
};

// A missing section and one without keys both give an empty list; tests that need the difference
// ask has_value().
QList<QByteArray> keysOf(const std::optional<QList<QPair<QByteArray, QByteArray>>>& e)
{
    QList<QByteArray> out;
    if (e)
        for (const auto& p : *e)
            out.append(p.first);
    return out;
}

} // namespace

TEST(SettingsStore, FileIsNamedAfterTheApplication)
{
    Store st;
    EXPECT_TRUE(st.s.filePath().endsWith("/Pultora 2.0.ini"));
    EXPECT_TRUE(SettingsStore::DefaultDir().endsWith("/Pultora"));
}

TEST(SettingsStore, NamesAreCaseBlind)
{
    Store st;
    EXPECT_TRUE(st.s.save("Setup", "Left", "100"));
    EXPECT_EQ(st.s.get("SETUP", "left"), "100");
    EXPECT_TRUE(st.s.save("SETUP", "LEFT", "200"));
    EXPECT_EQ(st.s.get("setup", "Left"), "200");
    // The first spelling stays: saving under SETUP and LEFT changes the value of Left and adds no
    // second section or key.
    EXPECT_EQ(st.file(), "[Setup]\r\nLeft=200\r\n");
    EXPECT_EQ(st.s.get("Setup", "Top", "7"), "7");
    EXPECT_EQ(st.s.get("Setup", "Top"), "");
    // get answers a missing key with its default, which looks like a stored value; value tells
    // them apart.
    EXPECT_FALSE(st.s.value("Setup", "Top").has_value());
}

TEST(SettingsStore, KeysListInWrittenOrder)
{
    Store st;
    for (const char* k : {"b", "a", "c"})
        st.s.save("Group", k, k);
    st.s.save("GROUP", "A", "changed");   // in place
    const auto e = st.s.entries("group");
    EXPECT_EQ(keysOf(e), QList<QByteArray>({"b", "a", "c"}));
    EXPECT_EQ((*e)[1].second, "changed");
    EXPECT_FALSE(st.s.entries("Nothing").has_value());
}

TEST(SettingsStore, NestedSectionsByBackslash)
{
    Store st;
    st.s.save("Group", "Sales", "Sales");
    // The closing backslash makes no difference, so 1 and 2 land in the same section.
    st.s.save("Group\\Sales\\", "1", "201");
    st.s.save("Group\\Sales", "2", "202");
    // Groups begins with the same letters as Group but is not nested in it; a removal by plain
    // prefix would take it too.
    st.s.save("Groups", "x", "kept");
    EXPECT_EQ(st.s.get("GROUP\\sales", "1"), "201");
    EXPECT_EQ(keysOf(st.s.entries("Group\\Sales\\")), QList<QByteArray>({"1", "2"}));
    EXPECT_EQ(keysOf(st.s.entries("Group")), QList<QByteArray>({"Sales"}));   // not the nested entries

    st.s.save("Group\\Sales\\Night", "1", "300");
    EXPECT_TRUE(st.s.removeSection("group"));
    EXPECT_FALSE(st.s.entries("Group").has_value());
    EXPECT_FALSE(st.s.entries("Group\\Sales").has_value());
    EXPECT_FALSE(st.s.entries("Group\\Sales\\Night").has_value());
    EXPECT_EQ(st.s.get("Groups", "x"), "kept");
}

TEST(SettingsStore, RemoveKeyAndNestedSectionOnly)
{
    Store st;
    st.s.save("Group", "A", "A");
    st.s.save("Group\\A", "1", "10");
    st.s.save("Group\\B", "1", "20");
    // The nested section goes, while the key A in Group itself stays although it has the same
    // name.
    EXPECT_TRUE(st.s.removeSection("Group\\A\\"));
    EXPECT_EQ(st.s.get("Group", "A"), "A");
    EXPECT_EQ(st.s.get("Group\\B", "1"), "20");
    EXPECT_TRUE(st.s.removeKey("GROUP", "a"));
    EXPECT_FALSE(st.s.value("Group", "A").has_value());
}

TEST(SettingsStore, HandWrittenFileIsRead)
{
    Store st;
    // Blanks around the equals sign, the quotes around 1 and the backslash closing the section
    // name are not part of what is read.
    st.write("; written by hand\n[SETUP]\nleft = 15\nUsedPort=6\n\n[group\\sales\\]\n1=201\n[Sonstiges]\nShow=\"1\"\n");
    EXPECT_EQ(st.s.get("Setup", "Left"), "15");
    EXPECT_EQ(st.s.get("Group\\Sales", "1"), "201");
    EXPECT_EQ(st.s.get("sonstiges", "SHOW"), "1");
    // A change keeps the rest of the file as it was.
    EXPECT_TRUE(st.s.save("Group\\Sales", "2", "202"));
    // Saving turns the line ends into CRLF but keeps the comment, the spelling and the blanks in
    // left = 15.
    EXPECT_TRUE(st.file().startsWith("; written by hand\r\n[SETUP]\r\nleft = 15\r\n"));
    EXPECT_TRUE(st.file().contains("[group\\sales\\]\r\n1=201\r\n2=202\r\n"));
}

TEST(SettingsStore, ValuesReadBackByteForByte)
{
    Store st;
    // Outer blanks and quotes are the hard cases: reading strips them from a plain line, so such
    // values must be written in a form that survives it.
    const QByteArray values[] = {
        "  leading and trailing  ", "\"quoted\"", "'single'", QByteArray("201") + char(127) + "Name",
        "\xE4\xF6\xFC\xDF\xFF", "a=b", "", "\"",
    };
    for (const QByteArray& v : values) {
        ASSERT_TRUE(st.s.save("Setup", "MsgTxt1", v)) << v.constData();
        EXPECT_EQ(st.s.get("Setup", "MsgTxt1"), v) << v.constData();
        // A new store has nothing in memory, so its value comes from the file.
        SettingsStore other("Pultora 2.0", st.dir.path());
        EXPECT_EQ(other.get("Setup", "MsgTxt1"), v);
    }
}

TEST(SettingsStore, UnstorableInputIsRefusedAndChangesNothing)
{
    Store st;
    st.s.save("Setup", "Keep", "1");
    const QByteArray before = st.file();
    // A line break would start a new line in the file, an equals sign would end the key early and
    // a bracket the section name. A lone backslash names no section.
    EXPECT_FALSE(st.s.save("Setup", "Line", "a\r\nb"));
    EXPECT_FALSE(st.s.saveText("Setup", "Line", QString::fromUtf8("Łódź\r\nb")));
    EXPECT_FALSE(st.s.save("Setup", "a=b", "1"));
    EXPECT_FALSE(st.s.save("Set]up", "a", "1"));
    EXPECT_FALSE(st.s.save("", "a", "1"));
    EXPECT_FALSE(st.s.save("\\", "a", "1"));
    EXPECT_EQ(st.file(), before);
}

TEST(SettingsStore, AnotherProgramsChangesAreSeen)
{
    Store st;
    SettingsStore justor("Pultora 2.0", st.dir.path());
    st.s.save("Setup", "Database", "/a/vf.adb");
    EXPECT_EQ(justor.get("Setup", "Database"), "/a/vf.adb");
    justor.save("Setup", "Database", "/b/vf.adb");
    justor.save("Main", "Style", "1");
    EXPECT_EQ(st.s.get("Setup", "Database"), "/b/vf.adb");
    st.s.save("Setup", "Other", "x");   // a write keeps the other program's values
    EXPECT_EQ(justor.get("Main", "Style"), "1");
}

TEST(SettingsStore, SaveAllStoresWhatItCanInOneGoAndNamesTheRest)
{
    Store st;
    SettingsStore justor("Pultora 2.0", st.dir.path());
    st.s.save("Setup", "UsedPort", "0");
    justor.save("Main", "Style", "1");   // after this store last read the file
    const QList<SettingsStore::Value> values = {
        {"Setup", "UsedPort", "6"}, {"Setup", "Line", "a\r\nb"}, {"Blf1", "Caption", " Front desk "},
        {"Set]up", "a", "1"},       {"setup", "ZOVR", "10.0.0.1"},
    };
    QList<SettingsStore::Value> refused;
    ASSERT_TRUE(st.s.saveAll(values, &refused));
    // Two of the five values cannot be stored, yet saveAll answers true and hands them back in the
    // given order. The new section lands behind Main, which the other store wrote.
    EXPECT_EQ(refused, (QList<SettingsStore::Value>{values[1], values[3]}));
    EXPECT_EQ(st.file(), "[Setup]\r\nUsedPort=6\r\nZOVR=10.0.0.1\r\n[Main]\r\nStyle=1\r\n"
                         "[Blf1]\r\nCaption=\" Front desk \"\r\n");
    EXPECT_EQ(justor.get("Blf1", "Caption"), " Front desk ");

    // A file that cannot be read is not replaced.
    Store broken;
    // A folder in the file's place makes reading it fail.
    QDir().mkpath(broken.s.filePath());
    EXPECT_FALSE(broken.s.saveAll(values, &refused));
    // refused still held two values from the first call; now it holds exactly the five given, so
    // the list is replaced and not added to.
    EXPECT_EQ(refused, values);
}

// Typed texts read back as typed; the file stays Windows-1252 until a text
// needs more, and then turns UTF-8 as a whole behind the byte order mark.
TEST(SettingsStore, TextsReadBackAsTypedWhateverTheirLetters)
{
    const struct {
        const char* typed;   // UTF-8 here
        bool utf8File;       // the file needs UTF-8 for it
    } cases[] = {
        {"Grüße, Æsir €5", false}, {"  blanks  ", false}, {"\"quoted\"", false}, {"", false},
        {"Łódź", true},           {"Dvořák", true},       {"Žáček & 日本", true},   {"😀 beyond the plane", true},
    };
    for (const auto& c : cases) {
        // Each case gets its own store: a file once turned UTF-8 stays so, and the check for the
        // mark would depend on the order of the cases.
        Store st;
        const QString typed = QString::fromUtf8(c.typed);
        ASSERT_TRUE(st.s.saveText("Blf1", "Caption", typed)) << c.typed;
        EXPECT_EQ(st.s.text("Blf1", "Caption"), typed) << c.typed;
        SettingsStore other("Pultora 2.0", st.dir.path());
        EXPECT_EQ(other.text("Blf1", "Caption"), typed) << c.typed;
        EXPECT_EQ(st.file().startsWith("\xEF\xBB\xBF"), c.utf8File) << c.typed;
        if (!c.utf8File)
            EXPECT_EQ(other.get("Blf1", "Caption"), codepage::toWindows1252(typed)) << c.typed;
    }
}

TEST(SettingsStore, AFileTurnedUtf8ReadsEveryOldValueAsBefore)
{
    Store st;
    // The literals are split because c and e are hex digits and would be read as part of the
    // escape before them.
    const QByteArray old = "[Setup]\r\nMsgTxt1=Gr\xFC\xDF" "e\r\n[Group]\r\nB\xE4" "ckerei=B\xE4" "ckerei\r\n"
                           "[Group\\B\xE4" "ckerei\\]\r\n1=201\r\n";
    st.write(old);
    ASSERT_TRUE(st.s.saveText("Blf1", "Caption", QString::fromUtf8("Łódź")));
    EXPECT_TRUE(st.file().startsWith("\xEF\xBB\xBF[Setup]\r\nMsgTxt1=Gr\xC3\xBC\xC3\x9F" "e\r\n"));
    // The store that converted the file and a new one that reads the result must agree. The new
    // one is made in the list and deleted at the end of its turn.
    for (SettingsStore* s : {&st.s, new SettingsStore("Pultora 2.0", st.dir.path())}) {
        EXPECT_EQ(s->get("Setup", "MsgTxt1"), "Gr\xFC\xDF" "e");
        EXPECT_EQ(s->text("Setup", "MsgTxt1"), QString::fromUtf8("Grüße"));
        // Names beyond ASCII are still found without regard to case.
        EXPECT_EQ(s->get("group\\B\xC4" "CKEREI", "1"), "201");
        EXPECT_EQ(keysOf(s->entries("Group")), QList<QByteArray>{"B\xE4" "ckerei"});
        // Ł and ź have no place in Windows-1252 and become question marks, while ó is F3.
        EXPECT_EQ(s->get("Blf1", "Caption"), "?\xF3" "d?");   // a byte reader gets what 1252 can show
        if (s != &st.s)
            delete s;
    }
    // A byte value saved later lands in UTF-8 too, and the file stays UTF-8.
    ASSERT_TRUE(st.s.save("Setup", "MsgTxt2", "\xC4pfel"));
    EXPECT_TRUE(st.file().contains("MsgTxt2=\xC3\x84pfel\r\n"));
    EXPECT_EQ(st.s.get("Setup", "MsgTxt2"), "\xC4pfel");
    ASSERT_TRUE(st.s.removeSection("Group\\b\xE4" "ckerei"));
    EXPECT_FALSE(st.file().contains("201"));
    EXPECT_TRUE(st.file().startsWith("\xEF\xBB\xBF"));
}

TEST(SettingsStore, FolderIsCreatedOnFirstWrite)
{
    QTemporaryDir dir;
    SettingsStore s("Pultora 2.0", dir.path() + "/deep/Pultora");
    // Reading before the folder exists gives the default.
    EXPECT_EQ(s.get("Setup", "x", "d"), "d");
    EXPECT_TRUE(s.save("Setup", "x", "1"));
    EXPECT_EQ(s.get("Setup", "x"), "1");
}

namespace {

// Sets access and modification time to the nanosecond, finer than a comparison in milliseconds can
// see.
void setModified(const QString& path, timespec when)
{
    const timespec times[2] = {when, when};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

// A hand edit or another program's write is seen at the next read, even where
// the file keeps its size and its time moves by less than a millisecond, or
// where a replace leaves time and size as they were (only the inode differs).
TEST(SettingsStore, AChangedFileIsSeenAtTheNextRead)
{
    // 100 and 900 nanoseconds of the same second are 800 apart, within one millisecond. Both
    // contents also have the same length, so the size gives no hint.
    const timespec t0{1700000000, 100};
    struct Case {
        const char* name;
        bool replace;    // a new file renamed over the old one
        timespec after;  // its modification time after the change
    } cases[] = {
        {"rewritten in place within the same millisecond", false, {1700000000, 900}},
        {"replaced with the same time and size", true, t0},
    };
    for (const Case& c : cases) {
        Store st;
        st.write("[Setup]\nUsedPort=1\n");
        setModified(st.s.filePath(), t0);
        // Makes the store know the old file; otherwise the read after the change would be its
        // first and prove nothing.
        EXPECT_EQ(st.s.get("Setup", "UsedPort"), "1") << c.name;
        if (c.replace) {
            const QString other = st.s.filePath() + ".new";
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Setup]\nUsedPort=2\n");
            f.close();
            // The C library's rename replaces an existing file, which QFile::rename refuses to do.
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(st.s.filePath()).constData()), 0);
        } else {
            st.write("[Setup]\nUsedPort=2\n");
        }
        setModified(st.s.filePath(), c.after);
        EXPECT_EQ(st.s.get("Setup", "UsedPort"), "2") << c.name;
    }
}

// A save that changes nothing leaves the file alone: it neither waits for
// another program's lock nor replaces the file.
TEST(SettingsStore, ASaveThatChangesNothingTakesNoLock)
{
    Store st;
    // The file gets its final values first, so the saves under the lock have nothing to change.
    ASSERT_TRUE(st.s.save("Setup", "Database", "/a/vf.adb"));
    ASSERT_TRUE(st.s.saveAll({{"Main", "Style", "1"}, {"Set]up", "a", "1"}}));
    struct stat before {};
    ASSERT_EQ(stat(QFile::encodeName(st.s.filePath()).constData(), &before), 0);

    QLockFile other(st.s.filePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock());
    EXPECT_TRUE(st.s.save("Setup", "Database", "/a/vf.adb"));
    EXPECT_TRUE(st.s.save("setup", "DATABASE", "/a/vf.adb"));
    QList<SettingsStore::Value> refused;
    // The value that cannot be stored is still reported, though nothing is written.
    EXPECT_TRUE(st.s.saveAll({{"Main", "Style", "1"}, {"Set]up", "a", "1"}}, &refused));
    EXPECT_EQ(refused, (QList<SettingsStore::Value>{{"Set]up", "a", "1"}}));
    EXPECT_TRUE(st.s.removeKey("Setup", "Missing"));
    struct stat after {};
    ASSERT_EQ(stat(QFile::encodeName(st.s.filePath()).constData(), &after), 0);
    // A new file put in place of the old one would have another inode number.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(SettingsStore, ASaveRemovesTheTempFileAKilledSaveLeftButNotAYoungOneNorACopy)
{
    Store st;
    st.s.save("Setup", "UsedPort", "6");
    // Name and age both count: killed has the temp name and is made an hour old, running has the
    // name but is young and could belong to a save still going on, copy is old but named
    // otherwise.
    const QString killed = st.s.filePath() + ".pultora-save-k1Lled";
    const QString running = st.s.filePath() + ".pultora-save-rUnn1n";
    const QString copy = st.s.filePath() + ".Kopie1";
    for (const QString& name : {killed, running, copy}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Setup]\r\n");
        // Written out before the time is set, as a later write would make the file young again.
        f.flush();
        if (name != running) {
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    }
    // The value differs from the stored 6, so this save really writes.
    ASSERT_TRUE(st.s.save("Setup", "UsedPort", "7"));
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(running));
    EXPECT_TRUE(QFile::exists(copy));
}

// A UTF-8 file that holds bytes a person typed in Windows-1252 keeps them when
// a program reads its values and saves them back, as a byte value, a text or
// all in one go; and a group removed by name takes no group of other letters.
TEST(SettingsStore, HandWrittenBytesInAUtf8FileSurviveReadingAndWritingBack)
{
    Store st;
    // MsgTxt1 and the first two group names hold single Windows-1252 bytes, which are not valid
    // UTF-8 here; MsgTxt2 and the last group name are proper UTF-8.
    const QByteArray file = "\xEF\xBB\xBF[Setup]\r\nMsgTxt1=Gr\xFC\xDF" "e\r\nMsgTxt2=\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n"
                            "[Group\\M\xE4ller\\]\r\n1=201\r\n[Group\\M\xFCller\\]\r\n1=202\r\n"
                            "[Group\\M\xC3\xBCller\\]\r\n1=203\r\n";
    st.write(file);
    const QByteArray bytes1 = st.s.get("Setup", "MsgTxt1");
    const QByteArray bytes2 = st.s.get("Setup", "MsgTxt2");
    const QString text1 = st.s.text("Setup", "MsgTxt1").value_or("(none)");
    const QString text2 = st.s.text("Setup", "MsgTxt2").value_or("(none)");
    EXPECT_TRUE(st.s.save("Setup", "MsgTxt1", bytes1));
    // bytes2 has question marks where Windows-1252 lacks the letter. Saving it back must count as
    // no change, or Ł and ź would be lost from the file.
    EXPECT_TRUE(st.s.save("Setup", "MsgTxt2", bytes2));
    EXPECT_TRUE(st.s.saveText("Setup", "MsgTxt1", text1));
    EXPECT_TRUE(st.s.saveAll({{"Setup", "MsgTxt1", bytes1}, {"Setup", "MsgTxt2", {}, text2}, {"Setup", "New", "1"}}));
    // The new key at the end of [Setup] is the one difference; the rest matches byte for byte.
    EXPECT_EQ(st.file(), file.left(file.indexOf("[Group")) + "New=1\r\n" + file.mid(file.indexOf("[Group")));

    // DC is Ü, which matches the ü written as C3 BC without regard to case. The group with a raw
    // FC stays, although that byte is ü in Windows-1252.
    ASSERT_TRUE(st.s.removeSection("Group\\m\xDCller"));
    EXPECT_FALSE(st.file().contains("203"));
    EXPECT_TRUE(st.file().contains("[Group\\M\xE4ller\\]\r\n1=201\r\n[Group\\M\xFCller\\]\r\n1=202\r\n"));
}
