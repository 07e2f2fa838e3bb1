/*
 * Checks a registry kept in a file, through the result codes of the Windows registry calls. Keys
 * are made first and values set in them after, since setting a value does not create its key. Each
 * test has its own store in a temporary folder, so no keys carry over from one test to the next.
 * Key and value names are asked for in other letter cases than they were made with.
 */
#include "platform/registry/RegistryStore.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pultora::reg;

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay declared after dir, whose path its initialiser uses; it is also destroyed before
    // the folder is removed.
    RegistryStore store{dir.filePath("registry.ini")};
    // Packs type and data into one value for comparing, such as 1:x with a closing zero for the
    // text x.
    QByteArray get(uint32_t root, const QByteArray& key, const QByteArray& name)
    {
        RegValue v;
        return store.queryValue(root, key, name, &v) == ERROR_SUCCESS ? QByteArray::number(v.type) + ":" + v.data
                                                                       : QByteArray("<none>");
    }
};

} // namespace

TEST_F(RegistryStoreTest, NestedKeysAreCreatedWithTheirParents)
{
    EXPECT_EQ(store.openKey(HKEY_LOCAL_MACHINE, "Software\\Acme\\Tool"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(store.createKey(HKEY_LOCAL_MACHINE, "Software\\Acme\\Tool"), ERROR_SUCCESS);
    // The empty path is the root itself. Parents made along the way open too, and a backslash at
    // either end is ignored.
    for (const char* key : {"", "software", "SOFTWARE\\acme", "Software\\Acme\\Tool\\", "\\Software\\Acme"})
        EXPECT_EQ(store.openKey(HKEY_LOCAL_MACHINE, key), ERROR_SUCCESS) << key;
    EXPECT_EQ(store.openKey(HKEY_CURRENT_USER, "Software"), ERROR_FILE_NOT_FOUND);
    // An unknown root is told apart from a missing key by its own code.
    EXPECT_EQ(store.openKey(0x12345678u, ""), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStoreTest, ValuesKeepTypeAndBytesNamesMatchWithoutCase)
{
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    struct Case { QByteArray name; RegValue value; };
    // Names and data hold characters that carry meaning in an ini file, such as =, ;, [ and line
    // breaks, and must come back unchanged. The empty name and @ are two separate values. Multi
    // gives its length, 9, because of the zeros inside.
    const Case cases[] = {
        {"Text", RegistryStore::text("a=b; [c] %41\xff")},
        {"Expand", RegistryStore::text("%PATH%", REG_EXPAND_SZ)},
        {"Multi", RegValue{REG_MULTI_SZ, QByteArray("one\0two\0\0", 9)}},
        {"Count", RegistryStore::dword(0xFFFFFFFFu)},
        {"", RegistryStore::text("default")},
        {" odd=name;[@] ", RegistryStore::text("line\r\nbreak")},
        {"@", RegistryStore::text("at")},
    };
    for (const Case& c : cases)
        ASSERT_EQ(store.setValue(HKEY_CURRENT_USER, "k", c.name, c.value), ERROR_SUCCESS) << c.name.toStdString();
    for (const Case& c : cases) {
        RegValue v;
        ASSERT_EQ(store.queryValue(HKEY_CURRENT_USER, "K", c.name.toUpper(), &v), ERROR_SUCCESS) << c.name.toStdString();
        EXPECT_EQ(v.type, c.value.type);
        EXPECT_EQ(v.data, c.value.data) << c.name.toStdString();
    }
    EXPECT_EQ(get(HKEY_CURRENT_USER, "K", "missing"), QByteArray("<none>"));
}

TEST_F(RegistryStoreTest, SetValueNeedsTheKey)
{
    EXPECT_EQ(store.setValue(HKEY_CURRENT_USER, "Nope", "v", RegistryStore::text("x")), ERROR_FILE_NOT_FOUND);
    // A root takes values without createKey.
    EXPECT_EQ(store.setValue(HKEY_CURRENT_USER, "", "v", RegistryStore::text("x")), ERROR_SUCCESS);
    EXPECT_EQ(get(HKEY_CURRENT_USER, "", "V"), QByteArray("1:x", 3) + '\0');
}

TEST_F(RegistryStoreTest, DeleteKeyRefusesWhileSubkeysExist)
{
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, "A\\B"), ERROR_SUCCESS);
    // AB begins with the same letter as A but is no subkey of it, so it must neither block the
    // deletion of A nor go with it.
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, "AB"), ERROR_SUCCESS);
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "a"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "A"), ERROR_SUCCESS);
    EXPECT_EQ(store.openKey(HKEY_CURRENT_USER, "AB"), ERROR_SUCCESS);
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, "A"), ERROR_FILE_NOT_FOUND);
    // A root cannot be deleted, even though no subkeys of A are left.
    EXPECT_EQ(store.deleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryStoreTest, DeleteValue)
{
    ASSERT_EQ(store.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(store.setValue(HKEY_CURRENT_USER, "K", "v", RegistryStore::text("x")), ERROR_SUCCESS);
    EXPECT_EQ(store.deleteValue(HKEY_CURRENT_USER, "K", "V"), ERROR_SUCCESS);
    EXPECT_EQ(store.deleteValue(HKEY_CURRENT_USER, "K", "V"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.deleteValue(HKEY_CURRENT_USER, "None", "V"), ERROR_FILE_NOT_FOUND);
    // The key outlives its last value.
    EXPECT_EQ(store.openKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
}

TEST_F(RegistryStoreTest, UnwritableStoreAnswersCantWrite)
{
    RegistryStore nowhere(dir.filePath("missing/folder/registry.ini"));
    EXPECT_EQ(nowhere.createKey(HKEY_CURRENT_USER, "K"), ERROR_CANTWRITE);
    // The failed create must not leave the key behind in memory.
    EXPECT_EQ(nowhere.openKey(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
}
