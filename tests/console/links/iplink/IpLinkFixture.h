#pragma once
// A console-side IP CTI link and a simulated telephone system on a loopback
// address of its own, with recording fakes for the link's surroundings.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

#include "platform/prompt/Prompter.h"
#include "console/links/IpLinkHost.h"
#include "tests/support/FakeLinkServices.h"
#include "tests/support/FakeOperatorView.h"
#include "console/links/Modul_Brontal_IP.h"
#include "console/protocol/OperatorView.h"
#include "tests/sim/TelSim.h"
#include "tests/support/WaitFor.h"

namespace iplinktest {

using pultora::testing::TraceLine;

// The link's services with tracing on, whose pauses let the network run.
struct FakeServices : pultora::testing::FakeLinkServices {
    FakeServices()
    {
        traceActive = true;
        onPause = [](double seconds) {
            if (seconds > 0)
                QTest::qWait(qMin(50, int(seconds * 1000)));
            else
                QCoreApplication::processEvents();
        };
    }
};

using FakeView = pultora::testing::FakeOperatorView;

// Gives the password through the event loop, as the credential store does;
// with holdPassword set the asks wait until the test answers them, as while
// the keyring asks the operator to unlock it.
class FakeHost : public pultora::IpLinkHost {
public:
    QByteArray password = "secret";
    QByteArray constant = "TARNELCT";
    QList<QPair<QByteArray, int>> boxes;
    bool holdPassword = false;
    QList<std::function<void(const QByteArray&)>> asks;
    void RequestPassword(QObject* context, std::function<void(const QByteArray&)> done) override
    {
        if (holdPassword) {
            asks << [context = QPointer<QObject>(context), done](const QByteArray& p) {
                if (context)
                    done(p);
            };
            return;
        }
        QMetaObject::invokeMethod(context, [p = password, done] { done(p); }, Qt::QueuedConnection);
    }
    // Answers every held ask.
    void answer(const QByteArray& p)
    {
        for (const auto& ask : std::exchange(asks, {}))
            ask(p);
    }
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
