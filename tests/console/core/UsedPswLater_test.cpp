// The password for the log-on, read without waiting: the keyring may be
// asking the operator to unlock it, for as long as the operator takes.
#include "tests/support/CoreRig.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>

using namespace pultora;
using pultora::testing::CoreRig;
using Status = CredentialStore::Status;

namespace {

const QByteArray kLateRecord = "Setup/Used-PSW could not be read: The secret service did not answer in time";

// A core whose credential store holds the password behind a locked keyring.
struct LockedRig : CoreRig {
    LockedRig()
    {
        credentials->secrets.insert("Setup/Used-PSW", "s3cret");
        credentials->holdReads = true;
        QObject::connect(core.get(), &ConsoleCore::errorRecorded,
                         [this](const ErrorRecord& r) { records << r.text; });
    }
    // Asks for the password; what arrives lands in `password`.
    void ask()
    {
        core->Get_UsedPSW_Later(&context, [this](const QByteArray& p) {
            password = p;
            ++answers;
        });
    }
    QObject context;
    std::optional<QByteArray> password;
    int answers = 0;
    QByteArrayList records;
};

} // namespace

// Unlocked only after the time limit: the operator hears that the password
// could not be read, and the answer that comes later still reaches the log-on.
TEST(UsedPswLater, AnAnswerAfterTheTimeLimitStillArrives)
{
    LockedRig rig;
    rig.ask();
    EXPECT_TRUE(rig.core->PasswordWait().isActive());
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.password);

    rig.core->PasswordWait_Timer();
    ASSERT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_EQ(rig.prompter->prompts[0].text,
              "The password for the log-on to the telephone system could not be read: the keyring did not answer "
              "in time. The console logs on as soon as the keyring gives it.");
    EXPECT_EQ(rig.prompter->prompts[0].caption, rig.core->App_Title());
    EXPECT_EQ(rig.records, QByteArrayList{kLateRecord});
    EXPECT_FALSE(rig.password);

    rig.credentials->answerReads();
    EXPECT_EQ(rig.password, QByteArray("s3cret"));
    EXPECT_EQ(rig.answers, 1);
    EXPECT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_FALSE(QFile::exists(rig.settingsFile()) && rig.read(rig.settingsFile()).contains("Used-PSW"));
}

// The message is modal: the keyring's answer that comes while it is open is
// handed on at once, not after the operator closed it.
TEST(UsedPswLater, TheAnswerArrivesWhileTheMessageIsOpen)
{
    LockedRig rig;
    rig.ask();
    std::optional<QByteArray> duringMessage;
    rig.prompter->whileOpen = [&](const ScriptedPrompter::Prompt&) {
        rig.credentials->answerReads();
        duringMessage = rig.password;
    };
    rig.core->PasswordWait_Timer();
    EXPECT_EQ(duringMessage, QByteArray("s3cret"));
    EXPECT_EQ(rig.answers, 1);
}

// What each answer of the store gives the log-on and tells the operator.
TEST(UsedPswLater, EachAnswerOfTheStore)
{
    const QByteArray missing = "The password for the log-on to the telephone system (Setup/Used-PSW) is missing: the "
                               "keyring that holds it stayed locked. The console does not log on without it; unlock "
                               "the keyring and start the console again.";
    const struct {
        const char* name;
        CredentialStore::Result answer;
        QByteArray password;
        QByteArray message;   // empty: none
        QByteArrayList records;
    } cases[] = {
        {"unlocked in time", {Status::Ok, "s3cret", {}}, "s3cret", {}, {}},
        {"unlock refused", {Status::Locked, {}, "The keyring that holds it stayed locked"}, "", missing,
         {"Setup/Used-PSW could not be read: The keyring that holds it stayed locked"}},
        {"no password stored", {Status::NotFound, {}, "No such entry"}, "", {}, {}},
        {"no keyring", {Status::Unavailable, {}, "No secret service"}, "", {},
         {"Setup/Used-PSW could not be read: No secret service"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LockedRig rig;
        rig.ask();
        rig.credentials->answerReads(c.answer);
        EXPECT_EQ(rig.password, c.password);
        EXPECT_FALSE(rig.core->PasswordWait().isActive());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(rig.prompter->prompts.isEmpty());
        } else {
            ASSERT_EQ(rig.prompter->prompts.size(), 1);
            EXPECT_EQ(rig.prompter->prompts[0].text, c.message);
            EXPECT_EQ(rig.prompter->prompts[0].style, int(Msg::OkOnly | Msg::Exclamation));
        }
        EXPECT_EQ(rig.records, c.records);
        rig.core->PasswordWait_Timer();   // a tick that was already due changes nothing
        EXPECT_EQ(rig.prompter->prompts.size(), c.message.isEmpty() ? 0 : 1);
    }
}

// A second ask while the keyring is still asking the operator opens no second
// prompt: both get the one answer. An asker that is gone gets nothing.
TEST(UsedPswLater, AsksMeanwhileShareTheOneRead)
{
    LockedRig rig;
    rig.ask();
    std::optional<QByteArray> second;
    rig.core->Get_UsedPSW_Later(&rig.context, [&](const QByteArray& p) { second = p; });
    auto gone = std::make_unique<QObject>();
    bool goneCalled = false;
    rig.core->Get_UsedPSW_Later(gone.get(), [&](const QByteArray&) { goneCalled = true; });
    gone.reset();
    EXPECT_EQ(rig.credentials->heldReads.size(), 1);
    rig.credentials->answerReads();
    EXPECT_EQ(rig.password, QByteArray("s3cret"));
    EXPECT_EQ(second, QByteArray("s3cret"));
    EXPECT_FALSE(goneCalled);
}

// A plain value from an older settings file serves the log-on at once and
// moves into the credential store, also while the store answers late.
TEST(UsedPswLater, APlainValueIsGivenAtOnceAndMoved)
{
    CoreRig rig;
    rig.core->SaveSetting("Setup", "Used-PSW", "plain pw");
    QObject context;
    std::optional<QByteArray> password;
    rig.core->Get_UsedPSW_Later(&context, [&](const QByteArray& p) { password = p; });
    EXPECT_FALSE(password) << "given within the ask";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(password, QByteArray("plain pw"));
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
    EXPECT_EQ(rig.credentials->secrets.value("Setup/Used-PSW"), "plain pw");
    EXPECT_FALSE(rig.read(rig.settingsFile()).contains("Used-PSW"));
}

// The time limit is the core's option, so that a test need not wait the program's.
TEST(UsedPswLater, TheTimeLimitIsAnOption)
{
    EXPECT_EQ(CoreRig().core->PasswordWait().interval(), 10000);
    CoreRig rig([](CoreOptions& o) { o.passwordWaitMs = 250; });
    EXPECT_EQ(rig.core->PasswordWait().interval(), 250);
    EXPECT_TRUE(rig.core->PasswordWait().isSingleShot());
}
