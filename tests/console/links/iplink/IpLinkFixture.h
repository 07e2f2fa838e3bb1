#pragma once
// A console-side IP CTI link and a simulated telephone system on a loopback
// address of its own, with recording fakes for the link's surroundings.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

#include "platform/prompt/Prompter.h"
#include "console/links/IpLinkHost.h"
#include "console/protocol/LinkServices.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/protocol/OperatorView.h"
#include "tests/sim/TelSim.h"
#include "tests/support/WaitFor.h"

namespace iplinktest {

struct TraceLine {
    QByteArray prefix;
    QByteArray text;
    int mode;
};

class FakeServices : public pultora::LinkServices {
public:
    QMap<QByteArray, QByteArray> settings; // "Section/Key"
    QList<TraceLine> traces;
    QList<pultora::ErrorRecord> errors;
    int beeps = 0;

    QByteArray GetSetting(const QByteArray& s, const QByteArray& k, const QByteArray& def) const override
    {
        return settings.value(s.toLower() + "/" + k.toLower(), def);
    }
    void SaveSetting(const QByteArray& s, const QByteArray& k, const QByteArray& v) override
    {
        settings[s.toLower() + "/" + k.toLower()] = v;
    }
    QByteArray ReadPortFile(const QByteArray&, const QByteArray&) const override { return {}; }
    QByteArray lese_Sprache(int number) const override { return "T" + QByteArray::number(number); }
    bool TraceActive() const override { return true; }
    void Trace_Out(const QByteArray& p, const QByteArray& t, int m) override { traces << TraceLine{p, t, m}; }
    void Write_ErrorLog(const pultora::ErrorRecord& r) override { errors << r; }
    void Warte(double seconds) override { QTest::qWait(qMin(50, int(seconds * 1000))); }
    void DoEvents() override { QCoreApplication::processEvents(); }
    QByteArray Show_Input(const pultora::InputRequest&) override { return {}; }
    void Beep() override { ++beeps; }
    int KeyService() const override { return 18; }
    int KeyOK() const override { return 17; }
    QByteArray MAKE_ENB_DIAL(const QByteArray& d) override { return d; }
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override
    {
        high = int16_t((id >> 8) & 0xFF);
        low = int16_t(id & 0xFF);
    }
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& n, int) override { return n; }

    bool traced(const QByteArray& prefix, const QByteArray& text) const
    {
        for (const auto& t : traces)
            if (t.prefix == prefix && t.text == text)
                return true;
        return false;
    }
};

class FakeView : public pultora::OperatorView {
public:
    QList<QByteArray> status;
    bool busy = true;
    void SetStatusB(const QByteArray& t) override { status << t; }
    void SetLmPic(int, bool) override {}
    void SetBusyPointer(bool b) override { busy = b; }
    QByteArray MainTitle() const override { return "Pultora"; }
    void SetMenuCaption(const QByteArray&, const QByteArray&) override {}
    std::optional<pultora::TwipsRect> ToolbarGeometry() const override { return std::nullopt; }
};

class FakeHost : public pultora::IpLinkHost {
public:
    QByteArray password = "secret";
    QByteArray constant = "TARNELCT";
    QList<QPair<QByteArray, int>> boxes;
    QByteArray Password() override { return password; }
    QByteArray AppConstant() override { return constant; }
    void MsgBox(const QByteArray& text, int style) override { boxes << qMakePair(text, style); }
};

// A simulated system on a loopback address of its own, so that tests run
// side by side never share port 5100: the address follows the test's name,
// and the next one is taken when another process holds it.
inline std::unique_ptr<telsim::TelSim> startSim(QHostAddress* address)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const uint h = qHash(QByteArray(info->test_suite_name()) + "." + info->name());
    quint32 a = QHostAddress(QStringLiteral("127.%1.%2.1").arg(100 + h % 100).arg(1 + (h >> 8) % 250))
                    .toIPv4Address() + (h >> 16) % 200;
    for (int attempt = 0; attempt < 50; ++attempt, ++a) {
        auto sim = std::make_unique<telsim::TelSim>(QHostAddress(a));
        if (sim->start()) {
            *address = QHostAddress(a);
            return sim;
        }
    }
    qFatal("no free loopback address for the simulated telephone system");
}


class IpLinkTest : public ::testing::Test {
protected:
    IpLinkTest() : simHolder(startSim(&address)), sim(*simHolder), link(services, &view, host)
    {
        services.settings["setup/zovr"] = address.toString().toLatin1();
        services.settings["setup/used-number"] = "12";
        QObject::connect(&link, &pultora::BrontalIpLink::attendantMessage,
                         [this](const QByteArray& m) { received << m; });
        QObject::connect(&link, &pultora::BrontalIpLink::loggedOn, [this] { ++logOns; });
        QObject::connect(&link, &pultora::BrontalIpLink::linkLost, [this] { ++losses; });
    }

    void logOn()
    {
        link.InitBrontalIP();
        ASSERT_TRUE(waitFor([&] { return link.CtiLoggedOn(); })) << "no log-on";
    }

    QList<QByteArray> simFramesWithId(int id) const
    {
        QList<QByteArray> out;
        for (const QByteArray& f : sim.frames)
            if (f.size() > 9 && quint8(f[9]) == id)
                out << f;
        return out;
    }

    QHostAddress address;
    std::unique_ptr<telsim::TelSim> simHolder;
    telsim::TelSim& sim;
    FakeServices services;
    FakeView view;
    FakeHost host;
    pultora::BrontalIpLink link;
    QList<QByteArray> received;
    int logOns = 0;
    int losses = 0;
};

} // namespace iplinktest
