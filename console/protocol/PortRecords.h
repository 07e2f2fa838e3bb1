#pragma once
// The telephone system's ports by port index 0..2000 (the console's PortTable),
// with an index by number: which entries hold a number, so that the first
// entry of a number is found without walking the table.
#include "console/protocol/LinkError.h"

#include <QByteArray>
#include <QHash>
#include <QVarLengthArray>
#include <cstdint>
#include <vector>

namespace pultora {

class PortRecords;

// LineState codes of a port, as Port_Rec.Status, "SI" lines and NetState.idx carry them.
namespace LineState {
constexpr int16_t Unknown = 0;
constexpr int16_t Idle = 1;
constexpr int16_t Called = 2;
constexpr int16_t InternalBusy = 3;
constexpr int16_t ExternalBusy = 4;
constexpr int16_t NoChange = 5;
constexpr int16_t Forwarded = 6;
constexpr int16_t Called7 = 7;
constexpr int16_t DoNotDisturb = 8;
constexpr int16_t OwnPicture = 80;
} // namespace LineState

// The number of a port: reads as its text; every write of the number of a
// table entry reaches the table's index. A copy belongs to no table.
class PortNumber {
public:
    PortNumber() = default;
    PortNumber(const QByteArray& text) : m_text(text) {}
    PortNumber(const char* text) : m_text(text) {}
    PortNumber(const PortNumber& other) : m_text(other.m_text) {}
    PortNumber& operator=(const PortNumber& other) { return set(other.m_text); }
    PortNumber& operator=(const QByteArray& text) { return set(text); }
    PortNumber& operator=(const char* text) { return set(QByteArray(text)); }
    void clear() { set(QByteArray()); }

    const QByteArray& text() const { return m_text; }
    operator const QByteArray&() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    qsizetype size() const { return m_text.size(); }
    const char* data() const { return m_text.constData(); }
    const char* constData() const { return m_text.constData(); }
    QByteArray::const_iterator begin() const { return m_text.begin(); }
    QByteArray::const_iterator end() const { return m_text.end(); }

    friend bool operator==(const PortNumber& a, const PortNumber& b) { return a.m_text == b.m_text; }
    friend bool operator==(const PortNumber& a, const QByteArray& b) { return a.m_text == b; }
    friend bool operator==(const QByteArray& a, const PortNumber& b) { return a == b.m_text; }
    friend bool operator==(const PortNumber& a, const char* b) { return a.m_text == b; }
    friend bool operator!=(const PortNumber& a, const PortNumber& b) { return !(a == b); }
    friend bool operator!=(const PortNumber& a, const QByteArray& b) { return !(a == b); }
    friend bool operator!=(const QByteArray& a, const PortNumber& b) { return !(a == b); }
    friend bool operator!=(const PortNumber& a, const char* b) { return !(a == b); }

private:
    friend class PortRecords;
    PortNumber& set(const QByteArray& text);

    QByteArray m_text;
    PortRecords* m_table = nullptr; // the table whose entry m_entry this is
    int m_entry = -1;
};

struct Port_Rec {
    PortNumber Nummer;  // extension number; empty = free index
    QByteArray Name;
    int16_t Flag = 0;   // -1 when the port table file gave a third piece
    int16_t Typ = 0;    // 3 = door station
    int16_t Status = 0; // LineState
};

class PortRecords {
public:
    static constexpr int First = 0;
    static constexpr int Last = 2000;
    static bool inRange(int64_t index) { return index >= First && index <= Last; }

    PortRecords();
    // The entries know their table: a table is never copied or moved.
    PortRecords(const PortRecords&) = delete;
    PortRecords& operator=(const PortRecords&) = delete;

    // Entry of a port index; outside 0..2000 raises LinkError::outOfRange().
    Port_Rec& at(int64_t index)
    {
        if (!inRange(index))
            throw LinkError::outOfRange();
        return m_ports[size_t(index)];
    }
    const Port_Rec& at(int64_t index) const { return const_cast<PortRecords*>(this)->at(index); }

    // Empties number and name of every entry; type, flag and line state stay.
    void Clear_Portlist();

    // True when some entry holds exactly this number (whole text, case-sensitive).
    bool Is_Port_Nummer(const QByteArray& number) const;

    // The lowest index whose entry holds exactly this number, as a walk from
    // entry 0 finds it; -1 when none does (always for the empty number).
    int firstWithNumber(const QByteArray& number) const;

private:
    friend class PortNumber;
    void renumber(int entry, const QByteArray& from, const QByteArray& to);

    std::vector<Port_Rec> m_ports;
    // Number -> the indexes of the entries holding it, ascending; free entries are not in it.
    QHash<QByteArray, QVarLengthArray<int, 2>> m_byNumber;
};

} // namespace pultora
