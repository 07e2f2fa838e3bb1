#pragma once
// A module of this program (a shared library in the program folder that links
// what the program itself must not load at start), opened on first use.
#include <QByteArray>
#include <QString>

namespace pultora::module {

// The folder of the running program, where its modules lie.
QString programFolder();

// Opens the module at path and returns its exported function name, or nullptr
// with the reason in *why (the loader's message, or that the function is
// missing). The module is never closed: what it made may live until the
// program ends.
void* openFunction(const QString& path, const char* name, QByteArray* why);

} // namespace pultora::module
