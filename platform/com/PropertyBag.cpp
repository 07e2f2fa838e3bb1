/*
 * Stores properties by name, leaving out those at their default, and turns a bag into bytes and
 * back. read() and write() must be given the same default for a property, since a missing entry
 * reads as that default.
 */
#include "platform/com/PropertyBag.h"

#include <QDataStream>
#include <QFont>
#include <QIODevice>
#include <QPixmap>

namespace bag {

namespace {
constexpr quint32 kMagic = 0x50424147; // "PBAG"
// fromBytes() takes this version alone, so raising it turns away bags stored before.
constexpr quint16 kVersion = 1;

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Pixmaps are compared by content; equal cache keys spare the costly image comparison.
    if (a.metaType() == QMetaType::fromType<QPixmap>() || b.metaType() == QMetaType::fromType<QPixmap>()) {
        const QPixmap pa = a.value<QPixmap>(), pb = b.value<QPixmap>();
        if (pa.isNull() || pb.isNull())
            return pa.isNull() && pb.isNull();
        return pa.cacheKey() == pb.cacheKey() || pa.toImage() == pb.toImage();
    }
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}
} // namespace

QVariant read(const PropertyBag& b, const QString& name, const QVariant& def)
{
    const auto it = b.constFind(name);
    return it == b.constEnd() ? def : it.value();
}

void write(PropertyBag& b, const QString& name, const QVariant& value, const QVariant& def)
{
    if (sameValue(value, def))
        b.remove(name);
    else
        b.insert(name, value);
}

QByteArray toBytes(const PropertyBag& b)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Fixed, and the same in fromBytes(), so the bytes don't depend on the Qt version in use.
    s.setVersion(QDataStream::Qt_6_0);
    s << kMagic << kVersion << b;
    return out;
}

PropertyBag fromBytes(const QByteArray& bytes, ComError* error)
{
    QDataStream s(bytes);
    s.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    PropertyBag b;
    s >> magic >> version;
    if (s.status() == QDataStream::Ok && magic == kMagic && version == kVersion)
        s >> b;
    // The status is checked again because reading the entries can fail too; a partly read bag is
    // dropped for an empty one.
    if (s.status() != QDataStream::Ok || magic != kMagic || version != kVersion) {
        if (error)
            *error = ComError::make(ComError::kInvalidCall, QStringLiteral("Property bag is damaged"),
                                    QStringLiteral("PropertyBag"));
        return PropertyBag();
    }
    if (error)
        *error = ComError();
    return b;
}

} // namespace bag
