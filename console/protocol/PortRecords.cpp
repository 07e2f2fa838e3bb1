/*
 * Keeps the index by number in step with the port table. A write to an entry's number goes through
 * PortNumber::set, which has renumber move the entry from its old key to the new one. Lookups then
 * read the index alone.
 */
#include "console/protocol/PortRecords.h"

#include <algorithm>

namespace pultora {

PortNumber& PortNumber::set(const QByteArray& text)
{
    // The index is changed first, while m_text still holds the old key to remove; an unchanged
    // text skips the work.
    if (m_table && text != m_text)
        m_table->renumber(m_entry, m_text, text);
    m_text = text;
    return *this;
}

PortRecords::PortRecords() : m_ports(Last + 1)
{
    for (int i = First; i <= Last; ++i) {
        m_ports[size_t(i)].Nummer.m_table = this;
        m_ports[size_t(i)].Nummer.m_entry = i;
    }
}

void PortRecords::renumber(int entry, const QByteArray& from, const QByteArray& to)
{
    if (!from.isEmpty()) {
        const auto it = m_byNumber.find(from);
        if (it != m_byNumber.end()) {
            auto& entries = *it;
            entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
            if (entries.empty())
                m_byNumber.erase(it);
        }
    }
    if (!to.isEmpty()) {
        auto& entries = m_byNumber[to];
        // Inserting in order keeps the lowest entry in front: 3 added to {1, 7} gives {1, 3, 7}.
        entries.insert(std::lower_bound(entries.begin(), entries.end(), entry), entry);
    }
}

void PortRecords::Clear_Portlist()
{
    for (Port_Rec& port : m_ports) {
        port.Nummer.clear();
        port.Name.clear();
    }
}

bool PortRecords::Is_Port_Nummer(const QByteArray& number) const
{
    // A free entry never matches, not even an empty number.
    return firstWithNumber(number) >= 0;
}

int PortRecords::firstWithNumber(const QByteArray& number) const
{
    if (number.isEmpty())
        return -1;
    const auto it = m_byNumber.constFind(number);
    // A list found here has a front, since renumber removes a number whose list runs empty.
    return it == m_byNumber.constEnd() ? -1 : it->front();
}

} // namespace pultora
