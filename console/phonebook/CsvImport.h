#pragma once
// Filling the own phone book from a text file: one entry per line of ten
// fields at ";" (name, company, street, postal code, city, note, office,
// mobile, home, e-mail), no quoting; a UTF-8 file is read as UTF-8, any other
// as Windows-1252. The lines go through one connection held for the import,
// committed by time, not by count: what was read at least kTurnMs ago (on
// the console's clock) is committed before the next line is stored, so a
// process killed at any moment has lost only the last moment's lines. A
// commit per line would take minutes for a large file. Window events run
// right after each commit, never with lines left uncommitted: an event that
// opens a window of its own can hold the import for as long as it likes.
#include <QString>
#include <functional>

namespace pultora {

class ConsoleCore;

class CsvImport {
public:
    // Time between two turns: the lines read since the last one are
    // committed and window events run.
    static constexpr qint64 kTurnMs = 100;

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
    void doEvents();
    qint64 nowMs() const;

    ConsoleCore& m_core;
    bool m_running = false;
};

} // namespace pultora
