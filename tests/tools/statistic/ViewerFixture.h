/*
 * Gives a test a temporary program folder and points XDG_RUNTIME_DIR at another one, so that a
 * viewer already running for the user does not get in its way. SetUp() also writes the language
 * file; the statistics file is left for the test to write, since some tests need it absent.
 */
#pragma once
// A program folder with a language file, a private runtime folder for the
// viewer's lock and raise socket, and helpers to write the statistics file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pultora::testing {

inline const QByteArray kViewerTexts =
    "[Language]\r\n1=One\r\n[Statistik]\r\n1801=Call statistics\r\n1802=Type\r\n1803=Number\r\n1804=Text\r\n"
    "1805=Destination\r\n1806=Date\r\n1807=Time\r\n1808=Statistics\r\n1809=Reload\r\n"
    "1810=Delete the statistics\r\n1811=Exit\r\n";

class ViewerFolder : public ::testing::Test {
protected:
    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    QByteArray oldRuntime;

    void SetUp() override
    {
        oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        QDir(programDir.path()).mkpath("Language");
        write(languageFile(), kViewerTexts);
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", oldRuntime); }

    QString languageFile() const { return programDir.filePath("Language/English.dll"); }
    QString statisticFile() const { return programDir.filePath("Statistic.txt"); }
    QString columnFile() const { return programDir.filePath("Statistic.cfg"); }

public:
    // Public and static so that fixtures of another base can use it too. A failed open ends only
    // this helper, and the calling test runs on.
    static void write(const QString& path, const QByteArray& bytes, bool append = false)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(append ? QIODevice::Append : QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}
