// The intake on the real console core: its settings store, language texts of
// two sections, and the files in the program folder.
#include "console/core/KuvSoft.h"
#include "tests/support/CoreRig.h"
#include "console/protocol/Comm.h"
#include "console/protocol/CoreLinkServices.h"
#include "console/intake/Intake.h"
#include "console/intake/StatusListView.h"
#include "tests/console/protocol/LinkFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pultora {
namespace {

// Builds the intake on a started core in place of the fake services. Each object refers to the one
// made before it, so the members are declared in the order core services, link, intake and are
// destroyed in reverse.
struct CoreIntake : testing::CoreRig {
    std::unique_ptr<KuvSoft> kuvSoft;
    std::unique_ptr<CoreLinkServices> services;
    std::unique_ptr<Comm> comm;
    std::unique_ptr<Intake> intake;
    QList<ErrorRecord> errors;

    CoreIntake()
    {
        const QString app = appDir() + "/";
        core->Start_Core();
        const QString texts = app + "Language/Test.dll";
        QFile f(texts);
        f.open(QIODevice::WriteOnly);
        // Text 1803 stands in section [Statistik] and the rest in [Language], so a lookup in the
        // wrong section would show in the tests.
        f.write("[Language]\r\n1022=Number?\r\n1032=Name\r\n3023=busy\r\n92038=Status\r\n"
                "92041=State:\r\n[Statistik]\r\n1803=Number\r\n");
        f.close();
        core->Set_Language_Paths(texts, QString());
        // Connected after start-up and language set-up, so the list holds only records made from
        // here on.
        QObject::connect(core.get(), &ConsoleCore::errorRecorded,
                         [this](const ErrorRecord& r) { errors.append(r); });
        // The rig creates no such library, and the callback discards what is reported to it, which
        // keeps that out of the error list.
        kuvSoft = std::make_unique<KuvSoft>(app + "missing.so", [](const ErrorRecord&) {});
        services = std::make_unique<CoreLinkServices>(*core, *kuvSoft);
        comm = std::make_unique<Comm>(*services);
        const ConsolePaths& p = core->paths();
        intake = std::make_unique<Intake>(
            *comm, IntakeFiles{p.File_PortCfg, p.File_NetState, p.File_Statistic, {}});
        intake->hooks.prompter = prompter.get();
    }
};

// The first two messages give port 12 the number 4711, the name "Mayer" and state 3. The question
// then asks for a number and shows name, number and state text: state 3 uses text 3023, here
// "busy".
TEST(IntakeOnCore, StatusQuestionUsesTheTextsOfBothSections)
{
    CoreIntake c;
    c.intake->dispatch.OnBrontalIpTarnel(
        test::bytes("BD 7E 0E 18 00 0C 01 47 11 FF FF 4D 61 79 65 72 FF FF FF FF FF FF FF FF FF FF FF"));
    c.intake->dispatch.OnBrontalIpTarnel(test::bytes("BD 7E 1F 04 00 0C 00 03"));
    // The answer has to be queued before the question is asked.
    c.prompter->answerInput("4711");
    c.intake->ports.show_tln_Status(0, QByteArray());
    // The first prompt is the number input, the second the result; the ASSERT protects the
    // indexing below.
    ASSERT_EQ(c.prompter->prompts.size(), 2);
    EXPECT_EQ(c.prompter->prompts[0].text, "Number?");
    const QByteArray line(51, '_');
    EXPECT_EQ(c.prompter->prompts[1].text,
              line + "\r\n\r\nName: Mayer\r\nNumber: 4711\r\n\r\nState: busy\r\n" + line);
    EXPECT_EQ(c.prompter->prompts[1].caption, "Status");
    EXPECT_TRUE(c.errors.isEmpty());
}

// Follows three files from message or call to disk: the port list, the statistics and the line
// states.
TEST(IntakeOnCore, FilesInTheProgramFolder)
{
    CoreIntake c;
    // The setting is stored before the call message arrives, since that message leads to the
    // statistics line checked below.
    c.core->SaveSetting("Sonstiges", "Statistik", "1");
    c.intake->dispatch.Sonavo_DataReceived(
        test::bytes("7E 0E 18 00 0C 01 47 11 FF FF 4D 61 79 65 72 FF FF FF FF FF FF FF FF FF FF FF"), 0);
    // The digits 22 0F are the number 220, ended by the F, and 00 0C names port 12. The statistics
    // line therefore starts with 220 and that port's number 4711.
    c.intake->dispatch.Sonavo_DataReceived(
        test::bytes("7E 00 19 00 05 FF FF 00 0C 01 22 0F FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 FF"), 0);
    ASSERT_TRUE(c.intake->Save_Portlist());
    // Byte 7F separates number and name. The escape ends before "Mayer" only because M is no hex
    // digit; a name starting with A to F would be read as part of it.
    EXPECT_EQ(c.read(c.core->paths().App_Path + "PULTOVPL.cfg"), "[Portlist]\r\n12=4711\x7FMayer\r\n");
    EXPECT_TRUE(c.read(c.core->paths().App_Path + "Statistic.txt").startsWith("0,220,,4711,"));
    c.intake->blf.Show_BLF_Status("999", 4, 0, 1);
    // States are held in memory until flush(), so the file can be read only after it.
    ASSERT_TRUE(c.intake->netState.flush());
    EXPECT_EQ(c.core->lese_ini("NetState", "999", c.core->paths().File_NetState), "4");
    EXPECT_TRUE(c.errors.isEmpty());
}

TEST(IntakeOnCore, StatusGroupMembersFromTheSettingsStore)
{
    // Declared before the intake that gets a pointer to it, so it outlives that intake.
    struct Rows : StatusListView {
        QList<QByteArray> rows;
        void OpenStatusList() override { rows.append("open"); }
        void AddStatusRow(const QByteArray& row) override { rows.append(row); }
    } list;
    CoreIntake c;
    c.intake->hooks.statusList = &list;
    c.core->SaveSetting("Group", "Front", "Front");
    c.core->SaveSetting("Group\\Front", "1", "4711");
    // Number 999 has neither a port entry nor a recorded state, so it gets no row in the list.
    c.core->SaveSetting("Group\\Front", "2", "999");
    c.intake->dispatch.OnBrontalIpTarnel(
        test::bytes("BD 7E 0E 18 00 0C 01 47 11 FF FF 4D 61 79 65 72 FF FF FF FF FF FF FF FF FF FF FF"));
    c.intake->dispatch.OnBrontalIpTarnel(test::bytes("BD 7E 1F 04 00 0C 00 03"));
    c.intake->ports.show_tln_Status(1, "Front");
    EXPECT_EQ(list.rows, (QList<QByteArray>{"open", "Mayer\t4711\tbusy"}));
}

// A lone marker is too short to dispatch; its record has to pass through the core services and
// arrive with source and detail intact.
TEST(IntakeOnCore, ErrorRecordsReachTheLog)
{
    CoreIntake c;
    c.intake->dispatch.Kuvcts1_MessageReceived(0, test::bytes("BD"));
    ASSERT_EQ(c.errors.size(), 1);
    EXPECT_EQ(c.errors[0].source, "OnCTSMessage");
    EXPECT_EQ(c.errors[0].detail, "BD:");
}

} // namespace
} // namespace pultora
