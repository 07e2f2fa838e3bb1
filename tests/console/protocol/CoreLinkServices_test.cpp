// The attendant protocol on the real console core: settings store, port table
// file, KuvSoft library, scripted prompter and a clock the test owns.
#include "console/core/KuvSoft.h"
#include "tests/support/CoreRig.h"
#include "console/protocol/Comm.h"
#include "console/protocol/CoreLinkServices.h"
#include "tests/console/protocol/LinkFakes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pultora {
namespace {

using List = QList<QByteArray>;

// PULTORA_BIN_DIR wins when it is set; otherwise the bin folder beside the folder of the test
// executable is used.
QString programFolder()
{
    const QByteArray bin = qgetenv("PULTORA_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin"
                         : QFile::decodeName(bin);
}

// Puts Comm on top of the real core, with a recording serial port as the link. Each of kuvSoft,
// services and comm uses the one before it, so they are declared in that order and destroyed in
// reverse.
struct CoreFixture : testing::CoreRig {
    std::unique_ptr<KuvSoft> kuvSoft;
    std::unique_ptr<CoreLinkServices> services;
    std::unique_ptr<Comm> comm;
    test::EventLog log;
    test::RecordingSerial serial{log};

    explicit CoreFixture(bool withLibrary = true)
    {
        const QString app = appDir() + "/";
        // The library has to lie in the program folder before the KuvSoft object is made for that
        // path. Without the copy the object is still made, and the missing file shows up as error
        // records when a command needs it.
        if (withLibrary)
            QFile::copy(KuvSoft::libraryPathIn(programFolder()), KuvSoft::libraryPathIn(app));
        core->Start_Core();
        kuvSoft = std::make_unique<KuvSoft>(KuvSoft::libraryPathIn(app),
                                            [this](const ErrorRecord& r) { core->Write_ErrorLog(r); });
        services = std::make_unique<CoreLinkServices>(*core, *kuvSoft);
        comm = std::make_unique<Comm>(*services);
        comm->ports.Kuvcts1 = &serial;
        comm->state.InterfaceType = 0;
        // Pauses go into the same list as the sent bytes, so a test can check that a pause falls
        // between two messages.
        clock->onPause = [this](double s) { log.add("pause " + QByteArray::number(s)); };
    }
};

TEST(CoreLinkServices, ForwardingRunsOnTheRealCore)
{
    CoreFixture f;
    f.core->SaveSetting("Setup", "KeyService", "20");
    f.core->Start_Core(); // key codes are read at start-up
    f.comm->FeatureCodes[K02_FEAT_CFU_ON] = "21";
    // The answer is queued first, because the command asks for the destination while it runs.
    f.prompter->answerInput("123");
    f.comm->keypad.Sende_Umleitung();
    // The key code 20 appears as 14 hex, then with 40 hex added as 54. Digits are sent as 40 hex
    // plus the digit: code 21 gives 42 41, and destination 123 gives 41 42 43.
    EXPECT_EQ(f.log.events, (List{"BD 40 14", "BD 40 54", "BD 45 42 41", "BD 40 41",
                                  "BD 45 41 42 43", "BD 40 11", "BD 40 51"}));
    EXPECT_EQ(f.core->GetSetting("Setup", "Forward"), "123");
}

TEST(CoreLinkServices, PausesRunOnTheCoreClock)
{
    CoreFixture f;
    f.comm->FeatureCodes[K16_FEAT_OPEN_DOOR] = "34";
    f.comm->keypad.Sende_Tueroeffner("17");
    // The code 34 goes out first, then the pause, then door number 17 as 41 47.
    EXPECT_EQ(f.log.events, (List{"BD 45 43 44", "pause 0.3", "BD 45 41 47"}));
    EXPECT_EQ(f.clock->pauses, (QList<double>{0.3}));
}

TEST(CoreLinkServices, FeatureDataReadsThePortTableFileAndStoresThePort)
{
    CoreFixture f;
    // The key is the port index, and a byte 7F separates the number from the name.
    f.core->schreibe_ini("Portlist", "300", QByteArray("4711\x7f" "Reception"),
                         f.core->paths().File_PortCfg);
    // Bytes 01 2C are port 300 (256 + 44), the key stored above, which leads to number 4711.
    f.comm->features.Make_Feature_Data(test::bytes("BD 7E 0D 10 01 2C 00 00 00 00 00 00"));
    EXPECT_EQ(f.comm->state.OwnPortIndex, 300);
    EXPECT_EQ(f.comm->state.OwnNumber, "4711");
    EXPECT_EQ(f.core->GetSetting("Setup", "AttendantPort"), "300");
}

TEST(CoreLinkServices, AnEmptyCheckedDialBeepsThroughThePrompter)
{
    CoreFixture f;
    f.comm->sender.Sende_Wahl_Check("");
    EXPECT_EQ(f.prompter->beeps(), 1);
}

TEST(CoreLinkServices, SendFailureReachesTheLog)
{
    CoreFixture f;
    // With the port taken away the send has nowhere to go and must end in an error record.
    f.comm->ports.Kuvcts1 = nullptr;
    QList<ErrorRecord> records;
    QObject::connect(f.core.get(), &ConsoleCore::errorRecorded,
                     [&](const ErrorRecord& r) { records.append(r); });
    f.comm->commands.Sende_Att_End();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].source, "Sende_Tarnel");
    // The unsent message as a hex dump, without leading zeros and with a colon after each byte,
    // the form HexToString reads.
    EXPECT_EQ(records[0].detail, "7E:6:1:");
}

TEST(CoreLinkServices, WithoutTheUtilityLibraryNoCommandGoesOutHalfMade)
{
    CoreFixture f(false);
    QList<ErrorRecord> records;
    QObject::connect(f.core.get(), &ConsoleCore::errorRecorded,
                     [&](const ErrorRecord& r) { records.append(r); });
    // State, held call and code are all valid, so toggle gets as far as the library call instead
    // of stopping at its own checks.
    f.comm->state.AttendantState = 4;
    f.comm->state.HeldCallRef = 5;
    f.comm->FeatureCodes[K43_FEAT_TOGGLE] = "3";
    f.comm->sender.Sende_Wahl("123");
    f.comm->sender.Sende_Ziffern("1*");
    f.comm->commands.Sende_Annehmen(7);
    f.comm->commands.Sende_Makeln();
    // Keys need no library and still go out.
    f.comm->sender.Sende_Taste(17, 1);
    // Only the key is sent, 17 as 11 hex. The dial, answer and toggle commands send nothing at
    // all, not even the start of a message.
    EXPECT_EQ(f.log.events, (List{"BD 40 11"}));
    // Must stop here on a mismatch, since the loop uses the record index for the five sources as
    // well.
    ASSERT_EQ(records.size(), 5);
    const QList<QByteArray> sources{"MAKE_ENB_DIAL", "MAKE_ENB_DIAL", "MAKE_ENB_DIAL", "MAKE_WEG_ID", "MAKE_WEG_ID"};
    for (int i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].text, "53: File not found: libkuvsoft.so");
        EXPECT_EQ(records[i].source, sources[i]);
    }
}

} // namespace
} // namespace pultora
