#include "platform/com/ComDispatch.h"

#include "platform/com/ComControlSite.h"
#include "platform/com/ComObject.h"

#include <QFont>
#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPixmap>
#include <cmath>
#include <limits>
#include <vector>

namespace dispatch {

namespace {

// The most derived class wins: a control's own "Enabled" before QWidget's
// "enabled", whatever the caller's spelling.
int findProperty(const QMetaObject* mo, const QString& name)
{
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        if (name.compare(QLatin1String(mo->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ComError takeObjectError(QObject* obj)
{
    if (ComObject* c = qobject_cast<ComObject*>(obj))
        return c->takeError();
    return ComError();
}

// The object whose member 'name' is meant: a site's own extender property, else
// the control behind the site.
QObject* resolveProperty(QObject* obj, const QString& name)
{
    if (auto* site = qobject_cast<ComControlSite*>(obj)) {
        const int i = findProperty(obj->metaObject(), name);
        if (i >= QObject::staticMetaObject.propertyCount())
            return obj;
        return site->control();
    }
    return obj;
}

bool numberOf(const QVariant& v, double* d)
{
    if (!v.isValid()) {
        *d = 0;
        return true;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        *d = v.toBool() ? -1 : 0;
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        *d = s.toDouble(&ok);
        return ok;
    }
    default:
        break;
    }
    if (!v.canConvert<double>())
        return false;
    bool ok = false;
    *d = v.toDouble(&ok);
    return ok;
}

template <typename T>
ComError integer(const QVariant& v, double lo, double hi, QVariant* out, const QString& source)
{
    double d = 0;
    if (!numberOf(v, &d))
        return ComError::platform(ComError::kTypeMismatch, source);
    if (!std::isfinite(d))
        return ComError::platform(ComError::kOverflow, source);
    d = std::nearbyint(d);
    if (d < lo || d > hi)
        return ComError::platform(ComError::kOverflow, source);
    *out = QVariant::fromValue<T>(T(static_cast<long long>(d)));
    return ComError();
}

} // namespace

QString sourceOf(const QObject* obj)
{
    return obj ? QString::fromLatin1(obj->metaObject()->className()) : QString();
}

ComError convert(const QVariant& v, QMetaType t, QVariant* out, const QString& source)
{
    const auto mismatch = [&] { return ComError::platform(ComError::kTypeMismatch, source); };
    switch (t.id()) {
    case QMetaType::Bool: {
        if (v.metaType().id() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                *out = true;
                return ComError();
            }
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                *out = false;
                return ComError();
            }
        }
        double d = 0;
        if (!numberOf(v, &d))
            return mismatch();
        *out = d != 0;
        return ComError();
    }
    case QMetaType::Short: return integer<short>(v, -32768, 32767, out, source);
    case QMetaType::UShort: return integer<ushort>(v, 0, 65535, out, source);
    case QMetaType::UChar: return integer<uchar>(v, 0, 255, out, source);
    case QMetaType::SChar:
    case QMetaType::Char: return integer<qint8>(v, -128, 127, out, source);
    case QMetaType::Int: return integer<int>(v, -2147483648.0, 2147483647.0, out, source);
    case QMetaType::UInt: {
        // Colours: a signed 32-bit value (&H8000000F as a Long) is the same colour.
        QVariant wide;
        ComError e = integer<qint64>(v, -2147483648.0, 4294967295.0, &wide, source);
        if (e.failed())
            return e;
        *out = QVariant::fromValue<quint32>(quint32(wide.toLongLong()));
        return ComError();
    }
    case QMetaType::LongLong: return integer<qint64>(v, -9.2e18, 9.2e18, out, source);
    case QMetaType::Float:
    case QMetaType::Double: {
        double d = 0;
        if (!numberOf(v, &d))
            return mismatch();
        if (t.id() == QMetaType::Float) {
            if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
                return ComError::platform(ComError::kOverflow, source);
            *out = QVariant::fromValue<float>(float(d));
        } else {
            *out = d;
        }
        return ComError();
    }
    case QMetaType::QString:
        if (!v.isValid())
            *out = QString();
        else if (v.metaType().id() == QMetaType::Bool)
            *out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.canConvert<QString>())
            *out = v.toString();
        else
            return mismatch();
        return ComError();
    case QMetaType::QPixmap:
        if (!v.isValid())
            *out = QVariant::fromValue(QPixmap());
        else if (v.metaType().id() == QMetaType::QPixmap)
            *out = v;
        else if (v.metaType().id() == QMetaType::QImage)
            *out = QVariant::fromValue(QPixmap::fromImage(v.value<QImage>()));
        else
            return mismatch();
        return ComError();
    case QMetaType::QFont:
        if (v.metaType().id() != QMetaType::QFont)
            return ComError::platform(ComError::kObjectRequired, source);
        *out = v;
        return ComError();
    default:
        break;
    }
    if (t.flags() & QMetaType::PointerToQObject) {
        QObject* o = nullptr;
        if (v.isValid()) {
            if (!(v.metaType().flags() & QMetaType::PointerToQObject))
                return ComError::platform(ComError::kObjectRequired, source);
            o = *static_cast<QObject* const*>(v.constData());
        }
        if (o && t.metaObject() && !o->metaObject()->inherits(t.metaObject()))
            return mismatch();
        *out = QVariant(t, &o);
        return ComError();
    }
    if (v.metaType() == t) {
        *out = v;
        return ComError();
    }
    QVariant c = v;
    if (!c.convert(t))
        return mismatch();
    *out = c;
    return ComError();
}

ComError get(QObject* obj, const QString& name, QVariant* value)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = resolveProperty(obj, name);
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const int i = findProperty(target->metaObject(), name);
    if (i < 0 || !target->metaObject()->property(i).isReadable())
        return ComError::platform(ComError::kNotSupported, sourceOf(target));
    const QVariant v = target->metaObject()->property(i).read(target);
    const ComError e = takeObjectError(target);
    if (value)
        *value = e.ok() ? v : QVariant();
    return e;
}

ComError put(QObject* obj, const QString& name, const QVariant& value)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = resolveProperty(obj, name);
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const int i = findProperty(target->metaObject(), name);
    if (i < 0)
        return ComError::platform(ComError::kNotSupported, sourceOf(target));
    const QMetaProperty p = target->metaObject()->property(i);
    if (!p.isWritable())
        return ComError::platform(ComError::kReadOnly, sourceOf(target));
    QVariant converted;
    const ComError ce = convert(value, p.metaType(), &converted, sourceOf(target));
    if (ce.failed())
        return ce;
    takeObjectError(target); // nothing stale may be reported for this write
    if (!p.write(target, converted))
        return ComError::platform(ComError::kTypeMismatch, sourceOf(target));
    return takeObjectError(target);
}

ComError call(QObject* obj, const QString& name, const QVariantList& args, QVariant* result)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = obj;
    if (auto* site = qobject_cast<ComControlSite*>(obj))
        target = site->control();
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const QMetaObject* mo = target->metaObject();
    bool nameFound = false;
    for (int m = mo->methodCount() - 1; m >= 0; --m) {
        const QMetaMethod method = mo->method(m);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        if (name.compare(QLatin1String(method.name()), Qt::CaseInsensitive) != 0)
            continue;
        nameFound = true;
        if (method.parameterCount() != args.size())
            continue;
        if (args.size() > 10)
            return ComError::platform(ComError::kWrongArguments, sourceOf(target));
        std::vector<QVariant> converted(size_t(args.size()));
        for (int a = 0; a < args.size(); ++a) {
            const ComError ce = convert(args[a], method.parameterMetaType(a), &converted[size_t(a)], sourceOf(target));
            if (ce.failed())
                return ce;
        }
        QGenericArgument ga[10];
        for (int a = 0; a < args.size(); ++a)
            ga[a] = QGenericArgument(method.parameterMetaType(a).name(), converted[size_t(a)].data());
        QVariant rv;
        QGenericReturnArgument ret;
        if (method.returnMetaType().isValid() && method.returnMetaType().id() != QMetaType::Void) {
            rv = QVariant(method.returnMetaType());
            ret = QGenericReturnArgument(method.returnMetaType().name(), rv.data());
        }
        takeObjectError(target);
        const bool ok = method.invoke(target, Qt::DirectConnection, ret, ga[0], ga[1], ga[2], ga[3], ga[4], ga[5],
                                      ga[6], ga[7], ga[8], ga[9]);
        if (!ok)
            return ComError::platform(ComError::kWrongArguments, sourceOf(target));
        const ComError e = takeObjectError(target);
        if (result)
            *result = e.ok() ? rv : QVariant();
        return e;
    }
    return ComError::platform(nameFound ? ComError::kWrongArguments : ComError::kNotSupported, sourceOf(target));
}

QVariant value(QObject* obj, const QString& name)
{
    QVariant v;
    get(obj, name, &v);
    return v;
}

} // namespace dispatch
