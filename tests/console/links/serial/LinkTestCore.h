#pragma once
// A console core in a temporary program folder with English texts, tracing
// on into a recording sink, a scripted prompter and a clock the test drives;
// and a host that records what the links did to the window and life cycle.
#include "console/links/LinkWindowHost.h"
#include "tests/support/CoreRig.h"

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

struct LinkTestCore : CoreRig {
    QTemporaryDir& dir = tmp;   // the program folder is its "bin"
    std::shared_ptr<RecordingTraceSink>& trace = debugOutput;
    QList<ErrorRecord> errors;

    explicit LinkTestCore(const std::function<void(ConsoleCore&)>& settings = {}) : CoreRig(NoCoreYet{})
    {
        installLanguage("[Language]\r\n1029=Ready\r\n1030=Connecting\r\n1031=Line error\r\n"
                        "92034=Error:\r\n92028=Braille display port\r\n");
        core = make();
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
