#pragma once
// Filling the own phone book from a text file: one entry per line of ten
// fields at ";" (name, company, street, postal code, city, note, office,
// mobile, home, e-mail), no quoting; a UTF-8 file is read as UTF-8, any other
// as Windows-1252. Lines are stored in batches, each its own transaction on
// one connection held for the import (a commit per line would take minutes
// for a large file); a batch is committed before any message and at the end,
// so every line read before a stop is stored. Window events run every few
// hundred lines.
#include <QString>
#include <functional>

namespace pultora {

class ConsoleCore;

class CsvImport {
public:
    static constexpr int kBatchLines = 10000;   // lines per transaction
    static constexpr int kEventLines = 500;     // lines between two turns of the window system

    explicit CsvImport(ConsoleCore& core);

    // The busy pointer over the window that started the import; none when
    // unset. The program's is ModalWindowBusyPointer().
    std::function<void(bool busy)> SetBusyPointer;
    // Lets pending window events run; the application's event loop when unset.
    std::function<void()> DoEvents;

    // Imports the file and reports the outcome in a message box. While one
    // import runs another one is refused with a beep.
    void Import_CsvToBook(const QString& path);
    bool running() const { return m_running; }

private:
    void run(const QString& path);
    void busy(bool on);

    ConsoleCore& m_core;
    bool m_running = false;
};

} // namespace pultora
