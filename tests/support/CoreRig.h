#pragma once
// A console core made fresh for one test, the one way tests make a core:
// program folder and settings folder in a temporary directory, and doubles
// for everything that reaches outside. A test that wants one of the
// program's own parts instead (the system clock, the keyring) or other
// folders says so in the adjustment it makes with.

#include "console/core/ConsoleCore.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/MemoryCredentialStore.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/RecordingTraceSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace pultora::testing {

struct CoreRig {
    using Adjust = std::function<void(CoreOptions&)>;

    QTemporaryDir tmp;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::shared_ptr<RecordingTraceSink> debugOutput = std::make_shared<RecordingTraceSink>();
    std::shared_ptr<RecordingTraceSink> traceViewer = std::make_shared<RecordingTraceSink>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    std::unique_ptr<ConsoleCore> core;

    explicit CoreRig(const Adjust& adjust = {}) : CoreRig(NoCoreYet{}) { core = make(adjust); }
    // The folders and doubles only: the test makes the core when its files are in place.
    struct NoCoreYet {};
    explicit CoreRig(NoCoreYet)
    {
        QDir(tmp.path()).mkpath("bin/Language");
        QDir(tmp.path()).mkpath("config");
    }

    // Another core on the same folders and doubles.
    std::unique_ptr<ConsoleCore> make(const Adjust& adjust = {}) const
    {
        CoreOptions o;
        o.appPath = appDir();
        o.settingsDir = settingsDir();
        o.prompter = prompter;
        o.credentials = credentials;
        o.debugOutput = debugOutput;
        o.traceViewer = traceViewer;
        o.clock = clock;
        o.shell = shell;
        if (adjust)
            adjust(o);
        return std::make_unique<ConsoleCore>(o);
    }

    QString appDir() const { return tmp.path() + "/bin"; }
    QString settingsDir() const { return tmp.path() + "/config"; }
    QString settingsFile() const { return settingsDir() + "/Pultora 2.0.ini"; }
    QString file(const QString& rel) const { return appDir() + "/" + rel; }

    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A language list with one language, "English", and its text file.
    void installLanguage(const QByteArray& texts) const
    {
        write(file("Language/Language.cfg"), "[Language]\r\nTotal=1\r\nLang0=English\r\n");
        write(file("Language/English.dll"), texts);
    }
};

}
