/*
 * Builds a ConsoleCore whose files, clock, prompts, shell, trace and credentials a test controls
 * and can inspect. The constructor lays out the folders and calls make(), which passes the paths
 * and fakes to the core as options. Test and core share the fakes through shared pointers, so a
 * change to a fake takes effect on the running core.
 */
#pragma once
// A console core made fresh for one test: program folder and settings folder
// in a temporary directory, and fakes for everything that reaches outside.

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
#include <memory>

namespace pultora::testing {

struct CoreRig {
    // Declared first and so destroyed last: the folder is still there while the core is being
    // destroyed.
    QTemporaryDir tmp;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::shared_ptr<RecordingTraceSink> debugOutput = std::make_shared<RecordingTraceSink>();
    std::shared_ptr<RecordingTraceSink> traceViewer = std::make_shared<RecordingTraceSink>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
    // Declared after the folder and the fakes, so it is destroyed before them.
    std::unique_ptr<ConsoleCore> core;

    CoreRig()
    {
        QDir(tmp.path()).mkpath("bin/Language");
        QDir(tmp.path()).mkpath("config");
        core = make();
    }

    // Uses the pointers as they are at the time of the call. A test can swap or reset a fake, call
    // this again and get a second core on the same folders and settings file.
    std::unique_ptr<ConsoleCore> make()
    {
        CoreOptions o;
        o.appPath = appDir();
        o.settingsDir = tmp.path() + "/config";
        o.prompter = prompter;
        o.credentials = credentials;
        o.debugOutput = debugOutput;
        o.traceViewer = traceViewer;
        o.clock = clock;
        o.shell = shell;
        return std::make_unique<ConsoleCore>(o);
    }

    QString appDir() const { return tmp.path() + "/bin"; }
    QString settingsFile() const { return tmp.path() + "/config/Pultora 2.0.ini"; }
    QString file(const QString& rel) const { return appDir() + "/" + rel; }

    // Creates missing folders and replaces the whole content; nothing is appended.
    void write(const QString& path, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    // A file that cannot be opened gives empty bytes, so a missing file looks like an empty one.
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // A language list with one language, "English", and its text file.
    void installLanguage(const QByteArray& texts) const
    {
        // No index needs to be stored: without one the core takes Lang0.
        write(file("Language/Language.cfg"), "[Language]\r\nTotal=1\r\nLang0=English\r\n");
        write(file("Language/English.dll"), texts);
    }
};

}
