/*
 * Exercises the registry exports against a store file in a temporary folder. The fixture points
 * XDG_CONFIG_HOME at that folder before each test, so a test either writes registry.ini itself or
 * starts without one and lets SET_REG_VALUE create it. get() and set() look the export up by name,
 * pass the root by address and give it a private copy of the value name. Results come back as
 * counted blocks, which take() reads and frees.
 */
#include "tests/utility/KuvLibrary.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace {

// The top bit is set, so the constant is written unsigned and cast: as int32_t, 0x80000002 is
// -2147483646.
constexpr int32_t HKLM = int32_t(0x80000002u);
constexpr int32_t HKCU = int32_t(0x80000001u);

class RegistryExports : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override
    {
        // Every test gets a new fixture and with it a new folder, so nothing stored by one test is
        // found by the next.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
        QDir(home.path()).mkpath("Pultora");
    }
    void store(const QByteArray& ini)
    {
        // The file is flushed and closed when f leaves the scope, before the test calls an export
        // that reads it.
        QFile f(home.filePath("Pultora/registry.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    QByteArray get(int32_t root, const char* key, const char* name)
    {
        auto* f = KuvLibrary::instance().fn<char*(const int32_t*, const char*, char*)>("GET_REG_VALUE");
        EXPECT_NE(f, nullptr);
        // The export may write into the name (a "*" comes back empty), so it must not get the
        // caller's literal.
        QByteArray n(name);
        return f ? KuvLibrary::instance().take(f(&root, key, n.data())) : QByteArray("<missing>");
    }
    int32_t set(int32_t root, const char* key, const char* name, const QByteArray& value)
    {
        auto* f = KuvLibrary::instance().fn<int32_t(const int32_t*, const char*, char*, const char*)>("SET_REG_VALUE");
        EXPECT_NE(f, nullptr);
        QByteArray n(name);
        // No test expects -99, so a missing export also fails the comparison at the call.
        return f ? f(&root, key, n.data(), value.constData()) : -99;
    }
};

// Each value is name=type:data with percent escapes, and @ is the key's default value. Numbers are
// stored low byte first: %00%01%00%00 is 256, and four %FF bytes are -1 when read as signed.
const QByteArray kStore =
    "[HKEY_LOCAL_MACHINE\\Software\\Acme]\r\n"
    "@=1:the default%00\r\n"
    "Text=1:hello%00junk%00\r\n"
    "Multi=7:first%00second%00%00\r\n"
    "Expand=2:%25PATH%25%00\r\n"
    "Minus=4:%FF%FF%FF%FF\r\n"
    "Big=4:%00%01%00%00\r\n"
    "Binary=3:%01%02\r\n";

} // namespace

TEST_F(RegistryExports, GetRegValueByType)
{
    store(kStore);
    struct Case { int32_t root; const char* key; const char* name; QByteArray text; };
    // Text ends at its first zero byte, so "junk" is dropped and Multi yields only "first".
    // Expandable and binary values read as empty, as do a missing value, a missing key and an
    // unknown root. The HKCU row shows that the roots are kept apart.
    const Case cases[] = {
        {HKLM, "Software\\Acme", "Text", "hello"},
        {HKLM, "software\\ACME", "TEXT", "hello"},
        {HKLM, "Software\\Acme", "Multi", "first"},
        {HKLM, "Software\\Acme", "Expand", ""},
        {HKLM, "Software\\Acme", "Minus", "-1"},
        {HKLM, "Software\\Acme", "Big", "256"},
        {HKLM, "Software\\Acme", "Binary", ""},
        {HKLM, "Software\\Acme", "Missing", ""},
        {HKLM, "Software\\None", "Text", ""},
        {HKCU, "Software\\Acme", "Text", ""},
        {0x1234, "Software\\Acme", "Text", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.root, c.key, c.name), c.text) << c.key << " " << c.name;
}

TEST_F(RegistryExports, StarNamesTheDefaultValueAndEmptiesTheCallersName)
{
    store(kStore);
    auto* f = KuvLibrary::instance().fn<char*(const int32_t*, const char*, char*)>("GET_REG_VALUE");
    ASSERT_NE(f, nullptr);
    char name[] = "*";
    const int32_t root = HKLM;
    EXPECT_EQ(KuvLibrary::instance().take(f(&root, "Software\\Acme", name)), QByteArray("the default"));
    EXPECT_STREQ(name, "");
}

TEST_F(RegistryExports, SetRegValueCreatesKeysAndAnswersOneOnlyWhenWritten)
{
    // The missing parent key is created on the way. The byte 0xFF is not valid UTF-8, so the read
    // below shows that values pass through as raw bytes.
    EXPECT_EQ(set(HKCU, "Software\\New\\Deep", "Name", "value \xff"), 1);
    EXPECT_EQ(get(HKCU, "software\\new\\deep", "name"), QByteArray("value \xff"));
    EXPECT_EQ(set(HKCU, "Software\\New\\Deep", "Empty", ""), 1);
    EXPECT_EQ(get(HKCU, "Software\\New\\Deep", "Empty"), QByteArray());
    EXPECT_EQ(set(HKCU, "Software\\New", "*", "dflt"), 1);
    EXPECT_EQ(get(HKCU, "Software\\New", "*"), QByteArray("dflt"));
    // 2047 bytes is the longest value accepted; one byte more answers 0 and leaves no value
    // behind.
    EXPECT_EQ(set(HKCU, "K", "Long", QByteArray(2047, 'x')), 1);
    EXPECT_EQ(set(HKCU, "K", "TooLong", QByteArray(2048, 'x')), 0);
    EXPECT_EQ(get(HKCU, "K", "TooLong"), QByteArray());
    EXPECT_EQ(set(0x1234, "K", "v", "x"), 0);
    // A store that cannot be written: the folder is a file.
    QDir(home.path()).rename("Pultora", "Moved");
    // The name is free only after the rename. With a plain file in its place, no registry.ini can
    // be created below it.
    QFile blocker(home.filePath("Pultora"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(set(HKCU, "K", "v", "x"), 0);
}

TEST_F(RegistryExports, Deletions)
{
    store(kStore);
    auto* delKey = KuvLibrary::instance().fn<int32_t(const int32_t*, const char*)>("DEL_REG_KEY");
    auto* delValue = KuvLibrary::instance().fn<int32_t(const int32_t*, const char*, char*)>("DEL_REG_VALUE");
    ASSERT_NE(delKey, nullptr);
    ASSERT_NE(delValue, nullptr);
    const int32_t hklm = HKLM;
    char text[] = "text";
    // 0 is success; 2 is the Windows code for "not found", shared by a missing value and a missing
    // key.
    EXPECT_EQ(delValue(&hklm, "Software\\Acme", text), 0);
    EXPECT_EQ(delValue(&hklm, "Software\\Acme", text), 2);   // value gone
    EXPECT_EQ(delValue(&hklm, "Software\\None", text), 2);   // the open's code
    char star[] = "*";
    EXPECT_EQ(delValue(&hklm, "Software\\Acme", star), 0);
    EXPECT_STREQ(star, "");
    EXPECT_EQ(get(HKLM, "Software\\Acme", "*"), QByteArray());
    // 5 is the Windows code for "access denied". Software exists here only as the parent of Acme,
    // so the child has to be deleted first.
    EXPECT_EQ(delKey(&hklm, "Software"), 5);                  // has a subkey
    EXPECT_EQ(delKey(&hklm, "Software\\Acme"), 0);
    EXPECT_EQ(delKey(&hklm, "Software\\Acme"), 0);            // missing: as if deleted
    // The values still left in the key went with it.
    EXPECT_EQ(get(HKLM, "Software\\Acme", "Multi"), QByteArray());
}

TEST_F(RegistryExports, UserNameFromTheRegisteredOwner)
{
    auto* f = KuvLibrary::instance().fn<char*()>("GET_USER_NAME");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(KuvLibrary::instance().take(f()), QByteArray());
    // Only the Windows NT key holds an owner now, so the name comes from there; once the other key
    // is filled too, that one wins.
    ASSERT_EQ(set(HKLM, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "RegisteredOwner", "NT Owner"), 1);
    EXPECT_EQ(KuvLibrary::instance().take(f()), QByteArray("NT Owner"));
    ASSERT_EQ(set(HKLM, "software\\microsoft\\windows\\currentversion", "RegisteredOwner", "Owner"), 1);
    EXPECT_EQ(KuvLibrary::instance().take(f()), QByteArray("Owner"));
}
