#pragma once
// The number behind each key of one page (Blf1_Keys with Blf1_Count, or the
// same of page 2): entry i is key i's number, empty for free and caption-only
// keys. Set afresh, all entries empty, whenever the page's keys are built or
// loaded; a walk that let events run checks the generation to see whether
// the table was set afresh meanwhile. The keys that carry a number are found
// through an index, so that a report does not compare every key.
#include <QByteArray>
#include <QHash>
#include <QVector>

namespace pultora {

class BlfKeyTable {
public:
    // The highest index (Totalcount - 1); -1 for an empty table.
    int Count() const { return int(m_keys.size()) - 1; }
    int size() const { return int(m_keys.size()); }
    quint64 generation() const { return m_generation; }

    void reset(int totalcount)
    {
        m_keys = QVector<QByteArray>(totalcount > 0 ? totalcount : 0);
        m_index.clear();
        m_indexed = false;
        ++m_generation;
    }
    // Entry i, or empty beyond the table.
    QByteArray at(int i) const { return i >= 0 && i < m_keys.size() ? m_keys.at(i) : QByteArray(); }
    // False (and nothing written) beyond the table.
    bool set(int i, const QByteArray& number)
    {
        if (i < 0 || i >= m_keys.size())
            return false;
        m_keys[i] = number;
        m_indexed = false;
        return true;
    }
    // The indexes whose entry is the number (compared exactly), lowest first.
    QVector<int> indexesOf(const QByteArray& number) const
    {
        if (number.isEmpty())
            return {};
        return index().value(number);
    }
    // Whether an entry is the number.
    bool carries(const QByteArray& number) const { return !number.isEmpty() && index().contains(number); }

private:
    const QHash<QByteArray, QVector<int>>& index() const
    {
        if (!m_indexed) {
            m_index.clear();
            for (int i = 0; i < m_keys.size(); ++i)
                if (!m_keys.at(i).isEmpty())
                    m_index[m_keys.at(i)].append(i);
            m_indexed = true;
        }
        return m_index;
    }

    QVector<QByteArray> m_keys;
    quint64 m_generation = 0;
    mutable QHash<QByteArray, QVector<int>> m_index;
    mutable bool m_indexed = false;
};

} // namespace pultora
