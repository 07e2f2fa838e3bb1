#pragma once
// A console core started in a temporary folder of its own (program folder
// "bin", settings "config"), with the test doubles for the keyring and the
// questions to the operator, for the benchmarks that need a core and no window.
#include "console/core/ConsoleCore.h"
#include "tests/support/MemoryCredentialStore.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace benchsupport {

inline std::unique_ptr<pultora::ConsoleCore> startedCore(const QTemporaryDir& dir)
{
    pultora::CoreOptions o;
    o.appPath = dir.path() + "/bin";
    o.settingsDir = dir.path() + "/config";
    o.credentials = std::make_shared<pultora::MemoryCredentialStore>();
    o.prompter = std::make_shared<pultora::ScriptedPrompter>();
    QDir().mkpath(o.appPath);
    auto core = std::make_unique<pultora::ConsoleCore>(o);
    core->Start_Core();
    return core;
}

} // namespace benchsupport
