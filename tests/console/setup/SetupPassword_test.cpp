// The gateway password: kept only in the protected store, a plain value moved
// there once the store gives it back, never written to the log.
#include "SetupRig.h"

#include "platform/settings/CoreDumps.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <sys/prctl.h>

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

// A keyring that answers a write only when the test says so.
class AnswerLaterStore : public MemoryCredentialStore {
public:
    struct Waiting {
        QString key;
        QByteArray secret;
        QPointer<QObject> context;
        std::function<void(const Result&)> done;
    };
    void writeLater(const QString& key, const QByteArray& secret, QObject* context,
                    std::function<void(const Result&)> done) override
    {
        waiting.append({key, secret, context, std::move(done)});
    }
    void answer(int i)
    {
        const Waiting& w = waiting[i];
        const Result r = write(w.key, w.secret);
        if (w.context)
            w.done(r);
    }
    QList<Waiting> waiting;
};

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

// The dialog's OK closes it at once; the keyring answers afterwards.
TEST(SetupPassword, ANewPasswordGoesToTheKeyringWithoutTheDialogWaiting)
{
    SetupRig rig;
    auto store = std::make_shared<AnswerLaterStore>();
    store->secrets["Setup/Used-PSW"] = "old secret";
    rig.credentials = store;
    rig.core = rig.make();
    rig.start();
    auto d = rig.open();
    child<QLineEdit>(d.get(), "txt_Psw_Drelk")->setText("new secret");
    d->Command_setup_Click(0);

    EXPECT_TRUE(d->saved());
    ASSERT_EQ(store->waiting.size(), 1);
    // Whoever reads the password before the answer gets the new one.
    EXPECT_EQ(rig.core->Get_UsedPSW(), "new secret");
    store->answer(0);
    EXPECT_EQ(store->secrets.value("Setup/Used-PSW"), "new secret");
    EXPECT_EQ(rig.core->Get_UsedPSW(), "new secret");
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("secret"));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
}

// A new password the keyring refuses is never written in clear: it serves
// this run only, said once to the operator and in the log without the value.
// A plain value put into the settings file by hand stays there as it was, and
// the next start (a fresh core) uses it again.
TEST(SetupPassword, ANewPasswordTheKeyringRefusesServesThisRunOnly)
{
    for (const QByteArray handWritten : {QByteArray(), QByteArray("plain pw")}) {
        SCOPED_TRACE(handWritten.constData());
        SetupRig rig;
        rig.credentials->available = false;
        rig.core = rig.make();
        rig.writeSettings(handWritten.isEmpty() ? QByteArray("[Setup]\r\nZOVR=1.2.3.4\r\n")
                                                : "[Setup]\r\nUsed-PSW=" + handWritten + "\r\nZOVR=1.2.3.4\r\n");
        rig.start();
        EXPECT_EQ(rig.core->Get_UsedPSW(), handWritten);   // a plain value is used
        auto d = rig.open();
        child<QLineEdit>(d.get(), "txt_Psw_Drelk")->setText("new secret");
        d->Command_setup_Click(0);
        QCoreApplication::processEvents();

        EXPECT_EQ(rig.core->Get_UsedPSW(), "new secret");
        EXPECT_FALSE(rig.read(rig.settingsFile()).contains("new secret"));
        EXPECT_EQ(rig.core->settings().value("Setup", "Used-PSW").value_or("<absent>"),
                  handWritten.isEmpty() ? QByteArray("<absent>") : handWritten);
        const QByteArray log = rig.read(rig.file("Log.trc"));
        EXPECT_TRUE(log.contains("Setup/Used-PSW could not be stored")) << log.constData();
        EXPECT_FALSE(logText(rig).contains("new secret"));
        ASSERT_EQ(rig.prompter->prompts.size(), 1);
        EXPECT_EQ(rig.prompter->prompts[0].kind, ScriptedPrompter::Prompt::Message);
        EXPECT_TRUE(rig.prompter->prompts[0].text.contains("next start")) << rig.prompter->prompts[0].text.constData();
        EXPECT_FALSE(rig.prompter->prompts[0].text.contains("new secret"));

        // The next opening shows it, and its OK stores nothing and says nothing more.
        auto again = rig.open();
        EXPECT_EQ(child<QLineEdit>(again.get(), "txt_Psw_Drelk")->text(), "new secret");
        again->Command_setup_Click(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.prompter->prompts.size(), 1);
        EXPECT_FALSE(rig.read(rig.settingsFile()).contains("new secret"));

        // The next start has only what the file and the keyring hold.
        again.reset();
        d.reset();
        rig.core.reset();
        rig.core = rig.make();
        rig.start();
        EXPECT_EQ(rig.core->Get_UsedPSW(), handWritten);
    }
}

// An OK that leaves the field as it opened writes no password anywhere, also
// when the keyring could not be read and the field opened empty.
TEST(SetupPassword, AnUntouchedPasswordIsNotWritten)
{
    for (bool keyring : {true, false}) {
        SetupRig rig;
        rig.credentials->secrets["Setup/Used-PSW"] = "old secret";
        rig.credentials->available = keyring;
        rig.start();
        auto d = rig.open();
        d->Command_setup_Click(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.credentials->writes, 0) << keyring;
        EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "old secret");
        EXPECT_FALSE(rig.core->settings().value("Setup", "Used-PSW").has_value()) << keyring;
        for (const auto& p : rig.prompter->prompts)
            EXPECT_NE(p.kind, ScriptedPrompter::Prompt::Message) << p.text.constData();
    }
}

TEST(SetupPassword, HoldingThePasswordKeepsTheProcessOutOfCoreFiles)
{
    // As a process starts (an earlier test of this process may have held a password).
    ASSERT_EQ(prctl(PR_SET_DUMPABLE, 1, 0, 0, 0), 0);
    ASSERT_TRUE(Dumpable());
    SetupRig rig;
    rig.credentials->secrets["Setup/Used-PSW"] = "secret";
    rig.start();
    auto d = rig.open();
    EXPECT_FALSE(Dumpable());
}
