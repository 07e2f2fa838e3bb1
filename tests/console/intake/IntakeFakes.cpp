/*
 * Implements the in-memory call bar and the fixture that wires an intake to fakes. The call bar
 * counts groups and entries from 1 while its containers count from 0, so lookups go through
 * group() and subtract one for entries. A bad group or entry number gives false, 0 or an empty
 * value from the overridden methods. The fixture connects the intake to recording fakes that share
 * one event log, and its file helpers work in the temporary folder the intake also uses.
 */
#include "tests/console/intake/IntakeFakes.h"

#include <QDate>
#include <QFile>
#include <QTime>

namespace pultora::test {

// Meant for groups 1 and 2 only; the group pointer is used without a test.
QList<QByteArray> MemoryCallBar::listing(int g) const
{
    QList<QByteArray> out;
    for (const Entry& e : group(g)->entries)
        out.append(e.key + " " + e.text.toUtf8() + " #" + QByteArray::number(e.icon));
    return out;
}

// Returns 0 for an unknown key, which is no valid group number.
int MemoryCallBar::groupNumber(const QByteArray& key) const
{
    for (int g = 1; g <= 2; ++g)
        if (group(g)->key == key)
            return g;
    return 0;
}

bool MemoryCallBar::setGroupHeader(int g, const QByteArray& header)
{
    if (Group* gr = group(g)) {
        gr->header = header;
        return true;
    }
    return false;
}

QByteArray MemoryCallBar::groupHeader(int g) const
{
    const Group* gr = group(g);
    return gr ? gr->header : QByteArray();
}

bool MemoryCallBar::openGroup(int g, bool open)
{
    if (Group* gr = group(g)) {
        gr->open = open;
        return true;
    }
    return false;
}

// Gives the key of the selected entry, not the group's own "B1" or "B2". A selection outside 1 to
// the entry count, such as the initial 0, counts as the first entry.
QByteArray MemoryCallBar::groupKey(int g) const
{
    const Group* gr = group(g);
    if (!gr || gr->entries.empty())
        return {};
    const int e = gr->selected >= 1 && gr->selected <= int(gr->entries.size()) ? gr->selected : 1;
    return gr->entries[size_t(e - 1)].key;
}

int MemoryCallBar::entryCount(int g) const
{
    const Group* gr = group(g);
    return gr ? int(gr->entries.size()) : 0;
}

bool MemoryCallBar::addEntry(int g, const QByteArray& key, const QString& text, int icon)
{
    Group* gr = group(g);
    if (!gr)
        return false;
    gr->entries.push_back({key, text, icon});
    return true;
}

// Later entries move up by one, so entry numbers obtained earlier may no longer fit.
bool MemoryCallBar::removeEntry(int g, int entry)
{
    Group* gr = group(g);
    if (!gr || entry < 1 || entry > int(gr->entries.size()))
        return false;
    gr->entries.erase(gr->entries.begin() + (entry - 1));
    return true;
}

// Returns the position of the first match counted from 1, or 0 if the key or the group does not
// exist.
int MemoryCallBar::findEntry(int g, const QByteArray& key) const
{
    const Group* gr = group(g);
    for (int i = 0; gr && i < int(gr->entries.size()); ++i)
        if (gr->entries[size_t(i)].key == key)
            return i + 1;
    return 0;
}

QByteArray MemoryCallBar::entryKey(int g, int entry) const
{
    const Group* gr = group(g);
    if (!gr || entry < 1 || entry > int(gr->entries.size()))
        return {};
    return gr->entries[size_t(entry - 1)].key;
}

QString MemoryCallBar::entryText(int g, int entry) const
{
    const Group* gr = group(g);
    if (!gr || entry < 1 || entry > int(gr->entries.size()))
        return {};
    return gr->entries[size_t(entry - 1)].text;
}

IntakeFixture::IntakeFixture()
{
    // The clock stands at 17 December 2026, 09:05:07, and the locale is German, so dated or
    // formatted output does not depend on the machine.
    IntakeFiles files{file("PULTOVPL.cfg"), file("NetState.idx"), file("Statistic.txt"),
                      [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)); },
                      QLocale(QLocale::German, QLocale::Germany)};
    intake = std::make_unique<Intake>(link.comm, files);
    // The hooks point to members of the fixture. The intake is declared after them and is
    // therefore destroyed first.
    intake->hooks.window = &window;
    intake->hooks.timers = &timers;
    intake->hooks.blfPainter = &painter;
    intake->hooks.statusList = &statusList;
    intake->hooks.prompter = &prompter;
}

// A missing file reads as empty, so tests cannot tell it from an empty one.
QByteArray IntakeFixture::readFile(const char* name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Opening with WriteOnly replaces any earlier content.
void IntakeFixture::writeFile(const char* name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Writes straight into the table without a message, so no event is logged; Typ keeps its value.
void IntakeFixture::port(int index, const QByteArray& number, const QByteArray& name, int16_t status)
{
    Port_Rec& p = link.comm.state.PortTable.at(index);
    p.Nummer = number;
    p.Name = name;
    p.Status = status;
}

QList<QByteArray> IntakeFixture::errorTexts() const
{
    QList<QByteArray> out;
    for (const ErrorRecord& r : link.services.errors)
        out.append(r.source + " " + r.text + " " + r.detail);
    return out;
}

} // namespace pultora::test
