/*
 * Checks how KuvSoft loads its library and what callers get when that fails. One test calls the
 * real library; the others point it at an empty folder, a bare name or a library without the
 * exports. Failures do not throw: the call returns a neutral answer, and an error record goes to
 * the sink or, while a Catch exists, to that object.
 */
#include "console/core/KuvSoft.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>

using pultora::ErrorRecord;
using pultora::KuvSoft;

namespace {

QString programFolder()
{
    const QByteArray bin = qgetenv("PULTORA_BIN_DIR");
    // The environment variable takes precedence; without it, bin is expected beside the folder of
    // the test program.
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : QFile::decodeName(bin);
}

struct Recorder {
    QList<ErrorRecord> records;
    // The function keeps a pointer to this Recorder, so the Recorder must outlive the KuvSoft that
    // holds it; the tests declare it first for that reason.
    KuvSoft::ErrorSink sink()
    {
        return [this](const ErrorRecord& r) { records.append(r); };
    }
};

} // namespace

TEST(KuvSoftBinder, CallsTheRealLibrary)
{
    QTemporaryDir home;
    // Set before the library is loaded, so that a configuration folder looked up through this
    // variable is the temporary one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    Recorder rec;
    KuvSoft kuv(KuvSoft::libraryPathIn(programFolder()), rec.sink());
    qint16 high = 0, low = 0;
    // The number is split into two bytes: 300 is 1 * 256 + 44. For -1 all 16 bits are set, which
    // gives 255 twice.
    kuv.MAKE_WEG_ID(300, high, low);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 44);
    kuv.MAKE_WEG_ID(-1, high, low);
    EXPECT_EQ(high, 255);
    EXPECT_EQ(low, 255);
    EXPECT_EQ(kuv.MAKE_ENB_DIAL("0*9#"), QByteArray("\x4a\x4b\x49\x4c"));
    EXPECT_EQ(kuv.MAKE_ENB_DIAL(""), QByteArray());
    // Plus sign, blanks, brackets and slash are dropped; a leading 0, as in the next number,
    // stays.
    EXPECT_EQ(kuv.CHANGE_TEL_FORMAT("+49 (89) 123"), QByteArray("4989123"));
    EXPECT_EQ(kuv.CHANGE_TEL_FORMAT("089/123"), QByteArray("089123"));
    EXPECT_TRUE(rec.records.isEmpty());
}

TEST(KuvSoftBinder, MissingLibraryGivesFailureAnswersAndOneRecordPerCall)
{
    QTemporaryDir empty;
    Recorder rec;
    KuvSoft kuv(KuvSoft::libraryPathIn(empty.path()), rec.sink());
    // Start values other than 0, so that an output overwritten with 0 on failure would be noticed.
    qint16 high = 7, low = 8;
    kuv.MAKE_WEG_ID(300, high, low);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(low, 8);
    EXPECT_EQ(kuv.MAKE_ENB_DIAL("123"), QByteArray());
    EXPECT_EQ(kuv.SHOW_COLOR(0, 0x123456), 0);
    EXPECT_EQ(kuv.GET_NUM_WAVE_OUT(), 0);
    EXPECT_EQ(kuv.GET_WAVE_IN_DEV(0), QByteArray());
    // Five calls, five records: a failed load is reported again for each call, under the name of
    // the function called.
    ASSERT_EQ(rec.records.size(), 5);
    EXPECT_EQ(rec.records[0].text, QByteArray("53: File not found: libkuvsoft.so"));
    EXPECT_EQ(rec.records[0].source, QByteArray("MAKE_WEG_ID"));
    EXPECT_EQ(rec.records[1].source, QByteArray("MAKE_ENB_DIAL"));
}

TEST(KuvSoftBinder, RelativePathIsNeverSearched)
{
    Recorder rec;
    // A name without a slash would make the system loader search its own library folders; it has
    // to be refused as not found instead.
    KuvSoft kuv("libkuvsoft.so", rec.sink());
    EXPECT_EQ(kuv.MAKE_ENB_DIAL("1"), QByteArray());
    ASSERT_EQ(rec.records.size(), 1);
    EXPECT_TRUE(rec.records[0].text.startsWith("53: "));
}

TEST(KuvSoftBinder, MissingExportGivesFailureAnswerAndRecord)
{
    // Any real library without the exports: the C maths library.
    Dl_info info{};
    // cos is overloaded in C++, so the cast picks the double version; dladdr then tells which file
    // it was loaded from.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
    Recorder rec;
    KuvSoft kuv(QFile::decodeName(info.dli_fname), rec.sink());
    EXPECT_EQ(kuv.CHANGE_TEL_FORMAT("+49 89 1"), QByteArray());
    EXPECT_EQ(kuv.GET_MIXERCOUNT(), 0);
    ASSERT_EQ(rec.records.size(), 2);
    // The text names libkuvsoft.so although another file was loaded, so the name in it does not
    // come from the path.
    EXPECT_EQ(rec.records[0].text,
              QByteArray("453: Can't find DLL entry point CHANGE_TEL_FORMAT in libkuvsoft.so"));
    EXPECT_EQ(rec.records[1].source, QByteArray("GET_MIXERCOUNT"));
}

TEST(KuvSoftBinder, ACatchTakesTheFirstFailureInsteadOfTheLog)
{
    QTemporaryDir empty;
    Recorder rec;
    KuvSoft kuv(KuvSoft::libraryPathIn(empty.path()), rec.sink());
    {
        // Takes over failures for as long as it lives, which is why it sits in a block of its own.
        // It offers number and description separately, where a record joins them as "53: ...".
        const KuvSoft::Catch caught(kuv);
        EXPECT_FALSE(caught.failed());
        EXPECT_EQ(kuv.GET_MIXERNAME(0), QByteArray());
        EXPECT_EQ(kuv.GET_WAVE_IN_DEV(0), QByteArray());
        EXPECT_TRUE(caught.failed());
        EXPECT_EQ(caught.number(), 53);
        EXPECT_EQ(caught.description(), QByteArray("File not found: libkuvsoft.so"));
        EXPECT_TRUE(rec.records.isEmpty());
    }
    // Without a catch the failure is written again.
    EXPECT_EQ(kuv.GET_MIXERNAME(0), QByteArray());
    ASSERT_EQ(rec.records.size(), 1);
    EXPECT_EQ(rec.records[0].text, QByteArray("53: File not found: libkuvsoft.so"));
}
