#pragma once
// The property bag a host keeps for each control it stores: entry name -> value.
// Fonts travel as QFont, pictures as QPixmap (a null QPixmap or a missing entry
// is "no picture"), colours as quint32 OLE values, texts as QString.
#include "platform/com/ComError.h"

#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

using PropertyBag = QVariantMap;

namespace bag {

// The entry, or def when the bag has none.
QVariant read(const PropertyBag& b, const QString& name, const QVariant& def);

// Stores the entry; an entry equal to def is left out (and removed).
void write(PropertyBag& b, const QString& name, const QVariant& value, const QVariant& def);

// A bag as bytes for the host's stored window state, and back. A broken or
// foreign byte string gives an error and an empty bag, never a crash.
QByteArray toBytes(const PropertyBag& b);
PropertyBag fromBytes(const QByteArray& bytes, ComError* error = nullptr);

} // namespace bag
