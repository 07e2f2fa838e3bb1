#pragma once
// One console in-process as the program composes it (core, main window, link
// side) in a temporary program folder with the program folder's libraries
// and texts, against a simulated telephone system on a loopback address.
#include "console/app/ConsoleContext.h"
#include "console/app/ConsoleWindowHost.h"
#include "tests/support/CoreRig.h"
#include "tests/sim/TelSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace callroad {

// A simulated system on a loopback address of its own: tests run side by side
// (also from other build trees) and each needs port 5100. The address follows
// the user's name (a test's); the next one is taken when another process holds it.
inline std::unique_ptr<telsim::TelSim> startSim(QByteArray* address, const QByteArray& user)
{
    const uint h = qHash(user);
    quint32 a = QHostAddress(QStringLiteral("127.%1.%2.1").arg(40 + h % 50).arg(1 + (h >> 8) % 250)).toIPv4Address();
    for (int attempt = 0; attempt < 100; ++attempt, ++a) {
        auto sim = std::make_unique<telsim::TelSim>(QHostAddress(a));
        if (sim->start()) {
            *address = QHostAddress(a).toString().toLatin1();
            return sim;
        }
    }
    return nullptr;
}

inline QString binDir()
{
    const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : bin;
}

struct Rig {
    pultora::testing::CoreRig base{pultora::testing::CoreRig::NoCoreYet{}};
    const QDir appDir{base.appDir()};
    std::shared_ptr<pultora::ScriptedPrompter>& prompter = base.prompter;
    std::unique_ptr<pultora::ConsoleCore>& core = base.core;
    std::unique_ptr<pultora::ConsoleWindowHost> host;
    pultora::ConsoleContext* context = nullptr;
    QByteArray address;
    std::unique_ptr<telsim::TelSim> sim;
    pultora::DirectoryServices* directory = nullptr; // null: the window's own

    ~Rig()
    {
        if (host && host->window())
            host->window()->close();
        host.reset();
    }

    bool prepare(const QByteArray& user)
    {
        sim = startSim(&address, user);
        if (!sim)
            return false;
        const QDir bin(binDir());
        for (const QString& f : bin.entryList({"*.so", "kuvcrypt.ini"}, QDir::Files))
            QFile::copy(bin.filePath(f), appDir.filePath(f));
        for (const QString& f : QDir(bin.filePath("Language")).entryList(QDir::Files))
            QFile::copy(bin.filePath("Language/" + f), appDir.filePath("Language/" + f));
        // The system's pace: the calls run over the network.
        core = base.make([](pultora::CoreOptions& o) { o.clock.reset(); });
        core->SaveSetting("Setup", "UsedPort", "6");
        core->SaveSetting("Setup", "ZOVR", address);
        core->SaveSetting("Setup", "Used-Number", "12");
        core->SaveSetting("Sonstiges", "Statistik", "1");
        core->Start_Core();
        core->Save_UsedPSW("secret");
        return true;
    }

    // Shows the main window, whose load starts the link; then the set-up
    // (its timers' handlers called here rather than waited for) and the port list.
    bool start()
    {
        pultora::ConsoleOptions options;
        options.directory = directory;
        host = std::make_unique<pultora::ConsoleWindowHost>(*core, options);
        host->Show_Main();
        context = host->context();
        if (!QTest::qWaitFor([&] { return sim->loggedOn(); }, 5000))
            return false;
        context->life.T_ATTP_Setup_Timer();
        if (!QTest::qWaitFor([&] { return context->life.T_Finisch().isActive(); }, 5000))
            return false;
        context->life.T_Finisch().stop();
        context->life.T_Finisch_Timer();
        return QTest::qWaitFor([&] { return context->comm.state.PortTableReceived; }, 5000);
    }

    pultora::frm_main& window() { return *host->window(); }
    pultora::ConsoleState& state() { return context->comm.state; }
    QByteArray file(const char* name) const
    {
        QFile f(appDir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace callroad
