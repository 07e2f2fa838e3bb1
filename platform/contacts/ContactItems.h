#pragma once
// The contacts of a folder as one sequence, held file by file. Each file's
// list is shared with the file cache (Qt's lists share their data until one
// side changes), so a read of 10,000 unchanged contacts copies none of them,
// and a nested read that replaces a file in the cache leaves this one's
// contacts as they were.
#include "platform/contacts/ContactItem.h"

#include <QList>
#include <iterator>

namespace pultora::contacts {

class ContactItems {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ContactItem;
        using difference_type = qsizetype;
        using pointer = const ContactItem*;
        using reference = const ContactItem&;

        const_iterator() = default;
        const ContactItem& operator*() const { return (*m_files)[m_file][m_item]; }
        const ContactItem* operator->() const { return &**this; }
        const_iterator& operator++()
        {
            ++m_item;
            skipEmpty();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& o) const { return m_file == o.m_file && m_item == o.m_item; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        friend class ContactItems;
        const_iterator(const QList<QList<ContactItem>>* files, qsizetype file) : m_files(files), m_file(file)
        {
            skipEmpty();
        }
        void skipEmpty()
        {
            while (m_file < m_files->size() && m_item >= (*m_files)[m_file].size()) {
                ++m_file;
                m_item = 0;
            }
        }
        const QList<QList<ContactItem>>* m_files = nullptr;
        qsizetype m_file = 0;
        qsizetype m_item = 0;
    };

    // Appends the contacts of one more file: the list is shared, not copied.
    void appendFile(const QList<ContactItem>& items)
    {
        if (items.isEmpty())
            return;
        m_files.append(items);
        m_size += items.size();
    }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // i must be below size(), as for a QList.
    const ContactItem& operator[](qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        for (const QList<ContactItem>& f : m_files) {
            if (i < f.size())
                return f[i];
            i -= f.size();
        }
        Q_UNREACHABLE();
    }
    const_iterator begin() const { return const_iterator(&m_files, 0); }
    const_iterator end() const { return const_iterator(&m_files, m_files.size()); }

private:
    QList<QList<ContactItem>> m_files;
    qsizetype m_size = 0;
};

}
