/*
 * Asks FIND_EXE_TO_OPEN for the program that opens a file, within a desktop set-up built in a
 * temporary folder. SetUp() turns the XDG folders there, put() writes the desktop entries, the
 * list that ties file types to them and the files to open, and find() returns the answer as bytes.
 */
#include "tests/utility/KuvLibrary.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

class FindExeTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root.filePath("etc")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
        // /usr/share stays in reach for the system's shared MIME data.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root.filePath("share")) + ":/usr/share");
        QDir(root.path()).mkpath("config");
        QDir(root.path()).mkpath("data/applications");
    }
    void put(const QString& rel, const QByteArray& text)
    {
        QFile f(root.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray find(const QString& file)
    {
        auto* f = KuvLibrary::instance().fn<char*(const char*)>("FIND_EXE_TO_OPEN");
        EXPECT_NE(f, nullptr);
        // A text of its own for a missing export, as an empty answer is a valid result that tests
        // expect.
        return f ? KuvLibrary::instance().take(f(QFile::encodeName(file).constData())) : "<missing>";
    }
};

} // namespace

TEST_F(FindExeTest, DefaultApplicationOfTheFilesType)
{
    const QByteArray sh = QFile::encodeName(QStandardPaths::findExecutable("sh"));
    ASSERT_FALSE(sh.isEmpty());
    put("data/applications/pultora-viewer.desktop",
        "[Desktop Entry]\nType=Application\nName=Viewer\nExec=sh -c true %f\n");
    // The first entry has no desktop file, so the search has to go on to the second. Its Exec
    // names a bare sh with arguments, and the answer is the full path without them.
    put("config/mimeapps.list", "[Default Applications]\ntext/plain=missing.desktop;pultora-viewer.desktop;\n");
    put("notes.txt", "hello");
    EXPECT_EQ(find(root.filePath("notes.txt")), sh);
}

TEST_F(FindExeTest, AbsoluteExecAndMissingFile)
{
    // The quotes and the argument have to go, while the absolute path is taken as it stands.
    put("data/applications/tool.desktop", "[Desktop Entry]\nExec=\"/bin/sh\" --x\n");
    put("config/mimeapps.list", "[Default Applications]\ntext/plain=tool.desktop\n");
    put("notes.txt", "hello");
    EXPECT_EQ(find(root.filePath("notes.txt")), QByteArray("/bin/sh"));
    EXPECT_EQ(find(root.filePath("absent.txt")), QByteArray());
    EXPECT_EQ(find(""), QByteArray());
}

TEST_F(FindExeTest, NoAssociationGivesEmpty)
{
    put("data/applications/tool.desktop", "[Desktop Entry]\nExec=/no/such/program\n");
    put("config/mimeapps.list", "[Default Applications]\napplication/x-pultora-unknown=tool.desktop\n");
    put("blob.pultoraunknownext", QByteArray("\x00\x01\x02", 3));
    // Whatever /usr/share associates, a program that does not exist is never answered.
    const QByteArray answer = find(root.filePath("blob.pultoraunknownext"));
    EXPECT_NE(answer, QByteArray("/no/such/program"));
}
