// The gateway password: kept only in the protected store, a plain value moved
// there once the store gives it back, never written to the log.
#include "SetupRig.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

namespace {

// A store that accepts every write but gives back something else.
class ForgetfulStore : public MemoryCredentialStore {
public:
    Result read(const QString&) override { return {Status::Ok, "other", {}}; }
};

QByteArray logText(const SetupRig& rig)
{
    QByteArray all = rig.read(rig.file("Log.trc"));
    for (const QByteArray& line : rig.debugOutput->lines)
        all += line;
    return all;
}

} // namespace

TEST(SetupPassword, APlainValueIsMovedOnceTheStoreHasIt)
{
    SetupRig rig;
    rig.writeSettings("[Setup]\r\nUsed-PSW=plain pw\r\nZOVR=1.2.3.4\r\n");
    rig.start();
    auto d = rig.open();
    EXPECT_EQ(child<QLineEdit>(d.get(), "txt_Psw_Drelk")->text(), "plain pw");
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "plain pw");
    EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value());
    d->Command_setup_Click(0);
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "plain pw");
    EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value());
}

TEST(SetupPassword, APlainValueStaysWhereItIsWhenTheStoreFailsOrDoesNotGiveItBack)
{
    for (bool forgetful : {false, true}) {
        SetupRig rig;
        if (forgetful)
            rig.credentials = std::make_shared<ForgetfulStore>();
        else
            rig.credentials->available = false;
        rig.core = rig.make();
        rig.writeSettings("[Setup]\r\nUsed-PSW=plain pw\r\n");
        rig.start();
        auto d = rig.open();
        EXPECT_EQ(child<QLineEdit>(d.get(), "txt_Psw_Drelk")->text(), "plain pw");
        EXPECT_EQ(rig.core->settings().value("Setup", "Used-PSW").value_or("<gone>"), "plain pw") << forgetful;
    }
}

TEST(SetupPassword, AFailedSaveKeepsTheOldSecretAndRecordsNoValue)
{
    SetupRig rig;
    rig.credentials->secrets["Setup/Used-PSW"] = "old secret";
    rig.core->SaveSetting("Trace", "TraceOn", "1");
    rig.start();
    QList<ErrorRecord> records;
    QObject::connect(rig.core.get(), &ConsoleCore::errorRecorded,
                     [&records](const ErrorRecord& r) { records << r; });
    auto d = rig.open();
    child<QLineEdit>(d.get(), "txt_Psw_Drelk")->setText("new secret");
    rig.credentials->available = false;
    d->Command_setup_Click(0);

    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "old secret");
    EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value());
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].text.contains("Used-PSW"));
    for (const ErrorRecord& r : records)
        EXPECT_FALSE((r.text + r.source + r.detail).contains("new secret"));
    EXPECT_FALSE(logText(rig).contains("new secret"));
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("new secret"));
}
