#pragma once
// One console in-process as the program runs it (core, main window, link
// side) in a temporary program folder with the program folder's libraries
// and texts, against a simulated telephone system on a loopback address.
#include "console/core/ConsoleCore.h"
#include "console/core/ScriptedPrompter.h"
#include "console/window/ConsoleContext.h"
#include "console/window/MainWindowHost.h"
#include "platform/settings/MemoryCredentialStore.h"
#include "tests/sim/TelSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace callroad {

inline QString binDir()
{
    const QString bin = qEnvironmentVariable("PULTORA_BIN_DIR");
    return bin.isEmpty() ? QCoreApplication::applicationDirPath() + "/../bin" : bin;
}

struct Rig {
    QTemporaryDir appDir, settingsDir;
    std::shared_ptr<pultora::ScriptedPrompter> prompter = std::make_shared<pultora::ScriptedPrompter>();
    std::unique_ptr<pultora::ConsoleCore> core;
    std::unique_ptr<pultora::ConsoleContext> context;
    std::unique_ptr<pultora::MainWindowHost> host;
    telsim::TelSim sim;
    pultora::DirectoryServices* directory = nullptr; // null: the window's own

    explicit Rig(const char* address) : sim(QHostAddress(QString::fromLatin1(address))) {}
    ~Rig()
    {
        if (host && host->window())
            host->window()->close();
        host.reset();
        context.reset();
    }

    bool prepare(const QByteArray& gateway)
    {
        const QDir bin(binDir());
        QDir(appDir.path()).mkpath("Language");
        for (const QString& f : bin.entryList({"*.so", "kuvcrypt.ini"}, QDir::Files))
            QFile::copy(bin.filePath(f), appDir.filePath(f));
        for (const QString& f : QDir(bin.filePath("Language")).entryList(QDir::Files))
            QFile::copy(bin.filePath("Language/" + f), appDir.filePath("Language/" + f));
        pultora::CoreOptions o;
        o.appPath = appDir.path();
        o.settingsDir = settingsDir.path();
        o.prompter = prompter;
        o.credentials = std::make_shared<pultora::MemoryCredentialStore>();
        core = std::make_unique<pultora::ConsoleCore>(o);
        core->SaveSetting("Setup", "UsedPort", "6");
        core->SaveSetting("Setup", "ZOVR", gateway);
        core->SaveSetting("Setup", "Used-Number", "12");
        core->SaveSetting("Sonstiges", "Statistik", "1");
        core->Start_Core();
        core->Save_UsedPSW("secret");
        return sim.start();
    }

    // Shows the main window, whose load starts the link; then the set-up
    // (its timers' handlers called here rather than waited for) and the port list.
    bool start()
    {
        context = std::make_unique<pultora::ConsoleContext>(*core);
        pultora::MainWindowParts parts = context->parts();
        parts.directory = directory;
        host = std::make_unique<pultora::MainWindowHost>(*core, parts);
        host->Show_Main();
        if (!QTest::qWaitFor([&] { return sim.loggedOn(); }, 5000))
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
