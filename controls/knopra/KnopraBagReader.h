#pragma once
// The entries of a bag read in the order the button loads them. A key copied
// from key 0 has a bag of a few entries and misses most properties: the bag
// is walked once and each property looks among its few names by length
// first, with no key string built and no tree walked; a missing entry takes
// its default as it is. The error's source is only made for an entry that
// does not convert.
#include "platform/com/ComDispatch.h"
#include "platform/com/ComError.h"
#include "platform/com/PropertyBag.h"

#include <QStringView>
#include <QVarLengthArray>
#include <QVariant>
#include <functional>

namespace knopra {

class BagReader {
public:
    BagReader(const PropertyBag& bag, ComErrorSlot& error, std::function<QString()> source)
        : m_error(error), m_source(std::move(source))
    {
        for (auto it = bag.constBegin(); it != bag.constEnd(); ++it)
            m_entries.push_back({it.key(), &it.value()});
    }

    // False, with the error raised, when the entry does not convert.
    template <class T>
    bool read(QStringView name, const T& def, T* target)
    {
        return readOr(name, [&def] { return def; }, target);
    }

    // The same, with a default that is only made when the entry is missing.
    template <class T, class Def>
    bool readOr(QStringView name, Def makeDefault, T* target)
    {
        const QVariant* entry = find(name);
        if (!entry) {
            *target = makeDefault();
            return true;
        }
        return convert(*entry, target);
    }

private:
    struct Entry {
        QStringView name;
        const QVariant* value;
    };

    const QVariant* find(QStringView name) const
    {
        for (const Entry& e : m_entries)
            if (e.name.size() == name.size() && e.name == name)
                return e.value;
        return nullptr;
    }

    template <class T>
    bool convert(const QVariant& value, T* target)
    {
        // A value of the property's own type converts to itself.
        if (value.metaType() == QMetaType::fromType<T>()) {
            *target = *static_cast<const T*>(value.constData());
            return true;
        }
        QVariant out;
        ComError e = dispatch::convert(value, QMetaType::fromType<T>(), &out, QString());
        if (e.failed()) {
            e.source = m_source();
            m_error.raise(e);
            return false;
        }
        *target = out.value<T>();
        return true;
    }

    QVarLengthArray<Entry, 32> m_entries;
    ComErrorSlot& m_error;
    std::function<QString()> m_source;
};

} // namespace knopra
