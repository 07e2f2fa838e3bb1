#pragma once
// A console core in a temporary program folder with English texts, tracing
// on into a recording sink, a scripted prompter and a clock the test drives;
// and a host that records what the links did to the window and life cycle.
#include "console/core/ConsoleCore.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScriptedPrompter.h"
#include "console/links/LinkWindowHost.h"
#include "tests/support/MemoryCredentialStore.h"
#include "tests/support/RecordingTraceSink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include "tests/support/WaitFor.h"

namespace pultora::testing {

inline void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
}

struct LinkTestCore {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedPrompter> prompter = std::make_shared<ScriptedPrompter>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingTraceSink> trace = std::make_shared<RecordingTraceSink>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::unique_ptr<ConsoleCore> core;
    QList<ErrorRecord> errors;

    explicit LinkTestCore(const std::function<void(ConsoleCore&)>& settings = {})
    {
        const QString app = dir.filePath("bin");
        writeFile(app + "/Language/Language.cfg", "[Language]\r\nTotal=1\r\nLang0=English\r\n");
        writeFile(app + "/Language/English.dll",
                  "[Language]\r\n1029=Ready\r\n1030=Connecting\r\n1031=Line error\r\n"
                  "92034=Error:\r\n92028=Braille display port\r\n");
        CoreOptions o;
        o.appPath = app;
        o.settingsDir = dir.filePath("config");
        o.prompter = prompter;
        o.clock = clock;
        o.debugOutput = trace;
        o.traceViewer = std::make_shared<RecordingTraceSink>();
        o.credentials = credentials;
        core = std::make_unique<ConsoleCore>(o);
        core->SaveSetting("Trace", "TraceOn", "1");
        if (settings)
            settings(*core);
        core->Start_Core();
        QObject::connect(core.get(), &ConsoleCore::errorRecorded,
                         [this](const ErrorRecord& r) { errors.append(r); });
    }

    bool traced(const QByteArray& fragment) const
    {
        for (const QByteArray& l : trace->lines)
            if (l.contains(fragment))
                return true;
        return false;
    }
};

// Records the links' effects on the window and the life cycle, in order.
struct RecordingHost : LinkWindowHost {
    int interfaceType = 0;
    QList<QByteArray> log;
    QList<QByteArray> messages;
    QByteArray status;
    int setupEnabled = 0;
    bool linError = false;

    int InterfaceType() const override { return interfaceType; }
    void SetStatusB(const QByteArray& t) override { status = t; log.append("status " + t); }
    void SetBusyPointer(bool b) override { log.append(b ? "pointer busy" : "pointer normal"); }
    void SetFrameColor(quint32 c) override { log.append("frame " + QByteArray::number(c)); }
    void Beep() override { log.append("beep"); }
    void SetLinError(bool on) override { linError = on; log.append(on ? "flash on" : "flash off"); }
    void EnableSetupRequests(int ms) override
    {
        ++setupEnabled;
        log.append("setup requests " + QByteArray::number(ms));
    }
    void OnLinkMessage(LinkKind, const QByteArray& m) override { messages.append(m); }
};

// Processes events until the condition holds; false after two seconds.

}  // namespace pultora::testing
