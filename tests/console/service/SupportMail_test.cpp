// The support mail with real programs: xdg-email and xdg-open are small
// scripts that record their arguments, one working and one without a mail
// program (exit 3), as xdg-utils answers on a machine without one.
#include "tests/console/commands/CommandFixture.h"

#include "console/service/SupportMail.h"
#include "platform/contacts/QProcessStarter.h"
#include "tests/support/WaitFor.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace pultora::testing {
namespace {

class SupportMailPrograms : public CommandFixture {
protected:
    QTemporaryDir programs;
    QByteArray oldPath = qgetenv("PATH");
    contacts::QProcessStarter starter;
    std::unique_ptr<RecordingNeighbours> service;

    void SetUp() override
    {
        makeCommandCore();
        service = std::make_unique<RecordingNeighbours>(log);
        writeFile(core->paths().File_Log, "log line\r\n");
        qputenv("PATH", QFile::encodeName(programs.path()) + ":" + oldPath);
    }
    void TearDown() override
    {
        EXPECT_TRUE(waitFor([&] {
            for (const QProcess* p : starter.findChildren<QProcess*>())
                if (p->state() != QProcess::NotRunning)
                    return false;
            return true;
        }));
        qputenv("PATH", oldPath);
        CommandFixture::TearDown();
    }
    // A program that writes each argument on a line of its record and exits with code.
    void program(const QString& name, int code)
    {
        const QString path = programs.filePath(name);
        // The record appears whole: written aside, then renamed.
        const QByteArray args = QFile::encodeName(programs.filePath(name + ".args"));
        writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + args + ".part\"\n" +
                            "/bin/mv \"" + args + ".part\" \"" + args + "\"\nexit " + QByteArray::number(code) + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    QByteArray record(const QString& name) const
    {
        QFile f(programs.filePath(name + ".args"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool recorded(const QString& name) const { return QFileInfo::exists(programs.filePath(name + ".args")); }
};

TEST_F(SupportMailPrograms, AWorkingMailProgramTakesTheWholeMail)
{
    program("xdg-email", 0);
    program("xdg-open", 0);
    SupportMail mail(*core, *service, starter);
    mail.Send_SupportMail("help@example.org", "Need support for Pultora 2.0", 1, true);
    ASSERT_TRUE(waitFor([&] { return recorded("xdg-email"); }));
    EXPECT_EQ(record("xdg-email"), "--utf8\n--subject\nNeed support for Pultora 2.0\n--body\nLine 1\r\nLine 2\n--attach\n" +
                                       QFile::encodeName(QFileInfo(core->paths().File_Log).absoluteFilePath()) +
                                       "\nhelp@example.org\n");
    // Nothing falls back once it ended well.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(recorded("xdg-open"));
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

TEST_F(SupportMailPrograms, WithoutAMailProgramTheRequestGoesToTheDesktop)
{
    program("xdg-email", 3);
    program("xdg-open", 0);
    SupportMail mail(*core, *service, starter);
    mail.Send_SupportMail("help@example.org", "Need support", 1, true);
    mail.Send_SupportMail("x", "", 0, false);   // under two characters: nothing more starts
    ASSERT_TRUE(waitFor([&] { return recorded("xdg-open"); }));
    const QString log = QFileInfo(core->paths().File_Log).absoluteFilePath();
    EXPECT_EQ(record("xdg-open"), "mailto:help@example.org?Subject=Need%20support&Body=Line%201%0D%0ALine%202"
                                  "%0D%0A%21%21%21%21%21%21%21%21%21%21%21%20PLEASE%20attached%20the%20file%3A%20" +
                                      QUrl::toPercentEncoding(log) + "\n");
    ASSERT_EQ(prompter->prompts.size(), 1);
    EXPECT_EQ(prompter->prompts[0].text, "PLEASE attached the file:\r\n\r\n" + log.toLatin1());
}

TEST_F(SupportMailPrograms, NoMailProgramAtAllStillReachesTheDesktop)
{
    // xdg-email missing: the start fails; a plain mail keeps only the address.
    program("xdg-open", 0);
    qputenv("PATH", QFile::encodeName(programs.path()));
    SupportMail mail(*core, *service, starter);
    mail.Send_SupportMail(" anna@example.com ", "", 0, false);
    ASSERT_TRUE(waitFor([&] { return recorded("xdg-open"); }));
    EXPECT_EQ(record("xdg-open"), "mailto:anna@example.com\n");
    EXPECT_TRUE(prompter->prompts.isEmpty());
}

// Every dot-atom address reaches the mail program as one argument, exactly as
// written; a refused one of two characters or more is named to the operator
// once and starts nothing; a shorter one does nothing at all.
TEST_F(SupportMailPrograms, EveryDotAtomAddressReachesTheMailProgramAndARefusedOneIsNamed)
{
    program("xdg-email", 0);
    SupportMail mail(*core, *service, starter);
    for (const QByteArray& address : {QByteArray("o'brien@example.org"), QByteArray("!#$&'*+-/=?^_`{|}~@example.org"),
                                     QByteArray("$HOME`id`'x'@example.org")}) {
        QFile::remove(programs.filePath("xdg-email.args"));
        mail.Send_SupportMail(address, "", 0, false);
        ASSERT_TRUE(waitFor([&] { return recorded("xdg-email"); })) << address.constData();
        EXPECT_EQ(record("xdg-email"), "--utf8\n" + address + "\n");
    }
    EXPECT_TRUE(prompter->prompts.isEmpty());

    QFile::remove(programs.filePath("xdg-email.args"));
    const struct { QByteArray address; bool named; } refused[] = {
        {"anna%0A@example.org", true},
        {"-anna@example.org", true},
        {"anna berger@example.org", true},
        {"\"anna\"@example.org", true},
        {"a\\b@example.org", true},
        {"a,b@example.org", true},
        {"a;b@example.org", true},
        {"a:b@example.org", true},
        {"<a@example.org>", true},
        {"a(b)@example.org", true},
        {"a[b]@example.org", true},
        {"a\x01b@example.org", true},
        {"anna.example.org", true},
        {"anna@b@example.org", true},
        {"ab", true},
        {"x", false},
        {"", false},
    };
    for (const auto& r : refused) {
        prompter->prompts.clear();
        mail.Send_SupportMail(r.address, "", 0, false);
        if (!r.named) {
            EXPECT_TRUE(prompter->prompts.isEmpty()) << r.address.constData();
            continue;
        }
        ASSERT_EQ(prompter->prompts.size(), 1) << r.address.constData();
        EXPECT_EQ(prompter->prompts[0].kind, ScriptedPrompter::Prompt::Message);
        EXPECT_TRUE(prompter->prompts[0].text.contains("\"" + r.address + "\"")) << prompter->prompts[0].text.constData();
    }
    // A refused address is named letter for letter, not as Windows-1252 has it.
    prompter->prompts.clear();
    mail.Send_SupportMail(QStringLiteral("dvořák novák@example.cz"), "", 0, false);
    ASSERT_EQ(prompter->prompts.size(), 1);
    EXPECT_TRUE(prompter->prompts[0].shownText.contains(QStringLiteral("\"dvořák novák@example.cz\"")))
        << prompter->prompts[0].shownText.toStdString();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(recorded("xdg-email"));
}

} // namespace
} // namespace pultora::testing
