/*
 * Checks the INI, path, version and debug exports, partly through the library and partly by
 * calling the functions of SystemText directly. The INI tests work on one app.ini in a temporary
 * folder and compare both the exports' answers and the raw bytes of the file. The direct calls
 * allow fixed inputs, such as old Windows versions, that the running system could not supply.
 */
#include "tests/utility/KuvLibrary.h"
#include "utility/SystemText.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using pultora::kuv::OsVersion;

namespace {

class IniExports : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray path() const { return QFile::encodeName(dir.filePath("app.ini")); }
    QByteArray read(const char* section, const char* key)
    {
        auto* f = KuvLibrary::instance().fn<char*(const char*, const char*, const char*)>("READ_INI");
        EXPECT_NE(f, nullptr);
        // path() returns a temporary that lives until the end of this expression, so its pointer
        // is good for this call only.
        return f ? KuvLibrary::instance().take(f(section, key, path().constData())) : "<missing>";
    }
    int32_t write(const char* section, const char* key, const char* value)
    {
        auto* f = KuvLibrary::instance().fn<int32_t(const char*, const char*, const char*, const char*)>("WRITE_INI");
        EXPECT_NE(f, nullptr);
        return f ? f(section, key, value, path().constData()) : -99;
    }
    QByteArray bytes() const
    {
        QFile f(dir.filePath("app.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

TEST_F(IniExports, WriteThenRead)
{
    EXPECT_EQ(read("Setup", "UsedPort"), QByteArray());
    EXPECT_EQ(write("Setup", "UsedPort", "6"), 1);
    // "setup" finds the existing [Setup] section regardless of case. Blanks and quotes are written
    // as given; it is the read that strips them.
    EXPECT_EQ(write("setup", "Name", " \"quoted\" "), 1);
    EXPECT_EQ(read("SETUP", "usedport"), QByteArray("6"));
    EXPECT_EQ(read("Setup", "Name"), QByteArray("quoted"));
    EXPECT_EQ(write("Setup", "Long", QByteArray(300, 'x').constData()), 1);
    // All 300 characters are in the file, but a read hands out at most 254.
    EXPECT_EQ(read("Setup", "Long"), QByteArray(254, 'x'));
    // A line break in the value or an equals sign in the key would be read back as something else,
    // so both are refused with 0.
    EXPECT_EQ(write("Setup", "Bad", "a\r\nb"), 0);
    EXPECT_EQ(write("Setup", "Bad=Key", "x"), 0);
    EXPECT_EQ(write(nullptr, "k", "v"), 0);
    EXPECT_EQ(write("Setup", "Empty", ""), 1);              // an empty value is kept
    EXPECT_EQ(write("Setup", "Empty", nullptr), 1);
    EXPECT_EQ(write("Setup", "UsedPort", nullptr), 1);     // null value: delete the key
    EXPECT_EQ(bytes(), QByteArray("[Setup]\r\nName= \"quoted\" \r\nLong=") + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(write("Setup", nullptr, nullptr), 1);        // null key: delete the section
    // The file itself remains, empty: bytes() would answer "<missing>" if it were gone.
    EXPECT_EQ(bytes(), QByteArray());
}

TEST(SystemExports, AppPathIsTheHostsFolderWithSeparator)
{
    auto* f = KuvLibrary::instance().fn<char*()>("GET_APP_PATH");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(KuvLibrary::instance().take(f()), QFile::encodeName(QCoreApplication::applicationDirPath()) + "/");
}

TEST(SystemExports, FolderOf)
{
    struct Case { QByteArray path, folder; };
    // The folder keeps its last separator of either kind, and a bare name has none. In the last
    // row the separators stand at offsets 1000 and 1101, and the answer ends at the first, so one
    // that far into the path is not used.
    const Case cases[] = {
        {"C:\\Apps\\Console\\Console.exe", "C:\\Apps\\Console\\"},
        {"/opt/pultora/bin/Pultora", "/opt/pultora/bin/"},
        {"Pultora", ""},
        {"/" + QByteArray(1100, 'a'), "/"},
        {QByteArray(1000, 'a') + "/" + QByteArray(100, 'b') + "/x", QByteArray(1000, 'a') + "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pultora::kuv::folderOf(c.path), c.folder) << c.path.left(40).toStdString();
}

TEST(SystemExports, WinVersionTable)
{
    struct Case { OsVersion v; QByteArray text; };
    // The fields are platform, major, minor and service pack. Minor numbers must match exactly:
    // 4.10 is W98, but 4.11 gives nothing. On platform 2 the pack follows after a blank even when
    // empty, hence "Windows 2000 " with its trailing blank. An unknown platform gives its number.
    const Case cases[] = {
        {{1, 4, 10, ""}, "W98"},          {{1, 4, 90, ""}, "ME"},     {{1, 4, 0, ""}, "W95"},
        {{1, 4, 11, ""}, ""},             {{2, 3, 51, "SP5"}, "NT 3.51 SP5"},
        {{2, 4, 0, "Service Pack 6"}, "NT 4.0 Service Pack 6"},
        {{2, 5, 0, ""}, "Windows 2000 "}, {{2, 5, 1, "Service Pack 2"}, "Windows XP Service Pack 2"},
        {{2, 5, 2, "x"}, ""},             {{2, 10, 0, "Debian"}, ""}, {{3, 0, 0, ""}, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pultora::kuv::winVersionText(c.v), c.text) << c.v.platformId << " " << c.v.major << "." << c.v.minor;
    auto* f = KuvLibrary::instance().fn<char*()>("GET_WIN_VERSION");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(KuvLibrary::instance().take(f()), QByteArray()); // this system is no Windows row
}

TEST(SystemExports, DebugPrint)
{
    // Blanks are trimmed at both ends only; the double blank inside stays.
    EXPECT_EQ(pultora::kuv::debugLine("  text with  blanks  "), QByteArray("KUV: text with  blanks"));
    EXPECT_EQ(pultora::kuv::debugLine(""), QByteArray("KUV: "));
    auto* f = KuvLibrary::instance().fn<int32_t(const char*)>("DEBUG_PRINT");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f("  hello  "), 1);
    // The text must be printed as data: used as a printf format, %s and %n would reach for
    // arguments that were not passed.
    EXPECT_EQ(f("%s%n%s"), 1);
}
