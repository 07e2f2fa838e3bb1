// The real program in a program folder and home of its own, against the
// simulated telephone system and console server, with a second console on
// the server played by the test.
#include "console/server/ConsoleServerLink.h"
#include "tests/console/callcontrol/CallRoadRig.h"
#include "tests/console/protocol/LinkFakes.h"
#include "tests/sim/TelSim.h"
#include "tests/sim/relay/ConsoleRelay.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace callroad {
namespace {

QByteArray testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QByteArray(info->test_suite_name()) + "." + info->name();
}

using List = QList<QByteArray>;

class PultoraProgram : public ::testing::Test {
protected:
    QByteArray address;
    std::unique_ptr<telsim::TelSim> simulated = startSim(&address, testName());
    telsim::TelSim* sim = simulated.get();
    telsim::ConsoleRelay relay{QHostAddress(QString::fromLatin1(address))};
    QTemporaryDir dir;
    QProcess pultora;

    // The other console: the protocol with fakes behind it, on the same server.
    pultora::test::LinkFixture other;
    pultora::ConsoleServerLink otherLink{other.comm, [this](const QByteArray& n, int16_t s) { otherPainted.append({n, s}); }};
    QList<QPair<QByteArray, int>> otherPainted;

    QString app() const { return dir.filePath("bin"); }
    QByteArray file(const char* name) const
    {
        QFile f(app() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void SetUp() override
    {
        ASSERT_TRUE(sim);
        ASSERT_TRUE(relay.start());
        const QDir bin(binDir());
        QDir(dir.path()).mkpath("bin/Language");
        QDir(dir.path()).mkpath("home/.config/Pultora");
        QDir(dir.path()).mkpath("run");
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& f : bin.entryList({"Pultora", "*.so", "kuvcrypt.ini", "vf.adb"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(bin.filePath(f), app() + "/" + f)) << f.toStdString();
        for (const QString& f : QDir(bin.filePath("Language")).entryList(QDir::Files))
            QFile::copy(bin.filePath("Language/" + f), app() + "/Language/" + f);
        QFile ini(dir.filePath("home/.config/Pultora/Pultora 2.0.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setup]\r\nUsedPort=6\r\nZOVR=" + address + "\r\nUsed-Number=12\r\nUsed-PSW=secret\r\n"
                  "[Sonstiges]\r\nStatistik=1\r\nPultoraServer=" + address + "\r\nPultoraPort="
                  + QByteArray::number(relay.port()) + "\r\nServerActiv=1\r\n");
        ini.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        pultora.setProcessEnvironment(env);
        pultora.setProgram(app() + "/Pultora");
        pultora.start();
        ASSERT_TRUE(pultora.waitForStarted(5000));

        other.comm.FeatureCodes[pultora::K53_FEAT_ASSOCIATED_SERVICES] = "88";
        other.services.put("Sonstiges", "PultoraServer", address);
        other.services.put("Sonstiges", "PultoraPort", QByteArray::number(relay.port()));
        other.services.put("Sonstiges", "ServerActiv", "1");
    }

    void TearDown() override
    {
        if (pultora.state() != QProcess::NotRunning) {
            pultora.terminate();
            if (!pultora.waitForFinished(10000))
                pultora.kill();
        }
    }
};

TEST_F(PultoraProgram, LogsOnSharesLineStatesAndCarriesOutAnotherConsolesRequest)
{
    // Log-on, set-up (its timers run for real here) and the port list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->exchange.updateRequests > 0; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.receivingConnections() == 1; }, 5000));

    // An offered call reaches the statistics file.
    sim->offerCall(148, 11, "0891234");
    ASSERT_TRUE(QTest::qWaitFor([&] { return file("Statistic.txt").startsWith("1,0891234,"); }, 5000));

    // The other console joins; a line state of one of this system's extensions goes to it.
    otherLink.check_attendant_server(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.receivingConnections() == 2; }, 5000));
    sim->reportLineState(12, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherPainted.isEmpty(); }, 5000));
    EXPECT_EQ(otherPainted.value(0), (QPair<QByteArray, int>{"102", 4}));
    EXPECT_TRUE(relay.lines.contains("1:SI4;102"));

    // The other console's line state is recorded in NetState.idx.
    otherLink.send_BLFInfo("SI3;4711");
    ASSERT_TRUE(QTest::qWaitFor([&] { return file("NetState.idx").contains("4711=3"); }, 5000));

    // A hostile line is dropped with an error record; the request after it is carried out.
    const int before = int(sim->exchange.dialled.size());
    relay.broadcast("DA;101]\r\n");
    otherLink.send_BLFInfo("DA;101");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->exchange.dialled.size() >= before + 3; }, 5000));
    const List dialled = sim->exchange.dialled.mid(before);
    EXPECT_EQ(dialled.mid(1, 1), (List{"101"})) << dialled.join(' ').constData();
    EXPECT_TRUE(file("Log.trc").contains("IPPort_In_DataIn"));

    pultora.terminate();
    ASSERT_TRUE(pultora.waitForFinished(10000));
    EXPECT_TRUE(file("Log.trc").contains("Close Attendant: "));
    // The end message was on its way while the test waited for the program.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim->exchange.attendantEnded; }, 3000));
}

TEST_F(PultoraProgram, ReconnectsToTheServerAfterItDroppedBothConnections)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.receivingConnections() == 1; }, 15000));
    relay.dropAll();
    // The console's 2 s retry brings both connections back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return relay.sendingConnections() == 1 && relay.receivingConnections() == 1; },
                                8000));
}

} // namespace
} // namespace callroad
