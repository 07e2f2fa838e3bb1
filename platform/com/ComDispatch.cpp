#include "platform/com/ComDispatch.h"

#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatchTable.h"
#include "platform/com/ComObject.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QPixmap>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace dispatch {

namespace {

// Names are short and the cache small: a plain multiplicative hash does, where
// Qt's own string hash costs as much as the look-up it saves.
struct SpellingHash {
    size_t operator()(const QString& name) const
    {
        size_t h = 0;
        for (const QChar c : name)
            h = h * 31 + c.unicode();
        return h;
    }
};

// A class's properties by the hash of their case-folded names, so that a
// key's ten writes at start need not walk its whole property list for each.
// Names of one hash are kept most derived first: a control's own "Enabled"
// before QWidget's "enabled", whatever the caller's spelling.
struct PropertyIndex {
    int count = -1;
    QHash<size_t, QVarLengthArray<int, 1>> byHash;
    // The callers' own spellings already looked up, found or not: a page of
    // keys writes the same few names hundreds of times in the same spelling.
    std::unordered_map<QString, int, SpellingHash> bySpelling;
};

// Spellings kept per class; a caller that makes up names cannot grow it beyond this.
constexpr size_t kMaxSpellings = 256;

// Member names are nearly always ASCII: those letters fold without the
// Unicode tables.
char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
    return char16_t(QChar::toCaseFolded(c));
}

template <typename Text>
size_t foldedHash(const Text& name)
{
    size_t h = 0;
    for (const QChar c : name)
        h = h * 31 + folded(c.unicode());
    return h;
}

bool sameFolded(const QString& name, QLatin1String candidate)
{
    if (candidate.size() != name.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (folded(name[i].unicode()) != folded(char16_t(uchar(candidate[i].toLatin1()))))
            return false;
    }
    return true;
}

// The last look-ups, answered without hashing: a page of keys writes the same
// dozen names of two classes in turn, key after key.
struct RecentLookup {
    const QMetaObject* mo = nullptr;
    int count = -1;
    QString name;
    int found = -1;
};

struct Lookups {
    // The meta-objects are the classes' own constant tables, so the index of
    // one never goes stale.
    QHash<const QMetaObject*, PropertyIndex> indexes;
    std::array<RecentLookup, 16> recent;
    size_t next = 0;
};

int lookUp(PropertyIndex& index, const QMetaObject* mo, const QString& name)
{
    if (index.count != mo->propertyCount()) {
        index.byHash.clear();
        index.bySpelling.clear();
        index.count = mo->propertyCount();
        for (int i = index.count - 1; i >= 0; --i)
            index.byHash[foldedHash(QLatin1String(mo->property(i).name()))].append(i);
    }
    const auto known = index.bySpelling.find(name);
    if (known != index.bySpelling.end())
        return known->second;
    int found = -1;
    const auto it = index.byHash.constFind(foldedHash(name));
    if (it != index.byHash.cend()) {
        for (const int i : *it) {
            if (sameFolded(name, QLatin1String(mo->property(i).name()))) {
                found = i;
                break;
            }
        }
    }
    if (index.bySpelling.size() < kMaxSpellings)
        index.bySpelling.emplace(name, found);
    return found;
}

int findProperty(const QMetaObject* mo, const QString& name)
{
    // Kept per thread so that no lock is needed.
    thread_local Lookups lookups;
    const int count = mo->propertyCount();
    for (const RecentLookup& r : lookups.recent) {
        if (r.mo == mo && r.count == count && r.name == name)
            return r.found;
    }
    PropertyIndex& index = lookups.indexes[mo];
    const int found = lookUp(index, mo, name);
    RecentLookup& slot = lookups.recent[lookups.next];
    lookups.next = (lookups.next + 1) % lookups.recent.size();
    slot.mo = mo;
    slot.count = count;
    slot.name = name;
    slot.found = found;
    return found;
}

ComError takeObjectError(QObject* obj)
{
    if (ComObject* c = qobject_cast<ComObject*>(obj))
        return c->takeError();
    return ComError();
}

// The object whose member 'name' is meant: a site's own extender property, else
// the control behind the site. *index: the member's property index when the
// target is obj itself and it was looked up on the way, else -2.
QObject* resolveProperty(QObject* obj, const QString& name, int* index)
{
    *index = -2;
    if (auto* site = qobject_cast<ComControlSite*>(obj)) {
        const int i = findProperty(obj->metaObject(), name);
        if (i >= QObject::staticMetaObject.propertyCount()) {
            *index = i;
            return obj;
        }
        return site->control();
    }
    return obj;
}

int propertyOf(QObject* target, const QString& name, int known)
{
    return known != -2 ? known : findProperty(target->metaObject(), name);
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
    // The usual numbers, read without the general conversion (the same values).
    case QMetaType::Int:
        *d = *static_cast<const int*>(v.constData());
        return true;
    case QMetaType::UInt:
        *d = *static_cast<const uint*>(v.constData());
        return true;
    case QMetaType::Double:
        *d = *static_cast<const double*>(v.constData());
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

// A conversion's outcome: 0, or the number of the platform error it fails with.
using Failure = qint32;
constexpr Failure kConverted = 0;

// v as an integer in [lo, hi], or the failure.
Failure integerValue(const QVariant& v, double lo, double hi, long long* out)
{
    double d = 0;
    if (!numberOf(v, &d))
        return ComError::kTypeMismatch;
    if (!std::isfinite(d))
        return ComError::kOverflow;
    d = std::nearbyint(d);
    if (d < lo || d > hi)
        return ComError::kOverflow;
    *out = static_cast<long long>(d);
    return kConverted;
}

template <typename T>
Failure integer(const QVariant& v, double lo, double hi, QVariant* out)
{
    long long n = 0;
    const Failure f = integerValue(v, lo, hi, &n);
    if (f == kConverted)
        *out = QVariant::fromValue<T>(T(n));
    return f;
}

// The types whose every value convertValue gives back unchanged when it is
// already of that type (not LongLong: its range and precision go through a double).
bool keepsItsOwnType(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QPixmap:
    case QMetaType::QFont:
        return true;
    default:
        return false;
    }
}

// The conversion itself; the error, with its source, is made only by a caller
// that reports one, so that a write that succeeds builds no error text.
Failure convertValue(const QVariant& v, QMetaType t, QVariant* out)
{
    const Failure mismatch = ComError::kTypeMismatch;
    if (v.metaType() == t && keepsItsOwnType(t)) {
        *out = v;
        return kConverted;
    }
    switch (t.id()) {
    case QMetaType::Bool: {
        if (v.metaType().id() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                *out = true;
                return kConverted;
            }
            if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                *out = false;
                return kConverted;
            }
        }
        double d = 0;
        if (!numberOf(v, &d))
            return mismatch;
        *out = d != 0;
        return kConverted;
    }
    case QMetaType::Short: return integer<short>(v, -32768, 32767, out);
    case QMetaType::UShort: return integer<ushort>(v, 0, 65535, out);
    case QMetaType::UChar: return integer<uchar>(v, 0, 255, out);
    case QMetaType::SChar:
    case QMetaType::Char: return integer<qint8>(v, -128, 127, out);
    case QMetaType::Int: return integer<int>(v, -2147483648.0, 2147483647.0, out);
    case QMetaType::UInt: {
        // Colours: a signed 32-bit value (&H8000000F as a Long) is the same colour.
        long long wide = 0;
        const Failure f = integerValue(v, -2147483648.0, 4294967295.0, &wide);
        if (f == kConverted)
            *out = QVariant::fromValue<quint32>(quint32(wide));
        return f;
    }
    case QMetaType::LongLong: return integer<qint64>(v, -9.2e18, 9.2e18, out);
    case QMetaType::Float:
    case QMetaType::Double: {
        double d = 0;
        if (!numberOf(v, &d))
            return mismatch;
        if (t.id() == QMetaType::Float) {
            if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
                return ComError::kOverflow;
            *out = QVariant::fromValue<float>(float(d));
        } else {
            *out = d;
        }
        return kConverted;
    }
    case QMetaType::QVariant:
        *out = v; // a Variant takes any value as it is
        return kConverted;
    case QMetaType::QString:
        if (!v.isValid())
            *out = QString();
        else if (v.metaType().id() == QMetaType::Bool)
            *out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        else if (v.canConvert<QString>())
            *out = v.toString();
        else
            return mismatch;
        return kConverted;
    case QMetaType::QPixmap:
        if (!v.isValid())
            *out = QVariant::fromValue(QPixmap());
        else if (v.metaType().id() == QMetaType::QPixmap)
            *out = v;
        else if (v.metaType().id() == QMetaType::QImage)
            *out = QVariant::fromValue(QPixmap::fromImage(v.value<QImage>()));
        else
            return mismatch;
        return kConverted;
    case QMetaType::QFont:
        if (v.metaType().id() != QMetaType::QFont)
            return ComError::kObjectRequired;
        *out = v;
        return kConverted;
    default:
        break;
    }
    if (t.flags() & QMetaType::PointerToQObject) {
        QObject* o = nullptr;
        if (v.isValid()) {
            if (!(v.metaType().flags() & QMetaType::PointerToQObject))
                return ComError::kObjectRequired;
            o = *static_cast<QObject* const*>(v.constData());
        }
        if (o && t.metaObject() && !o->metaObject()->inherits(t.metaObject()))
            return mismatch;
        *out = QVariant(t, &o);
        return kConverted;
    }
    if (v.metaType() == t) {
        *out = v;
        return kConverted;
    }
    QVariant c = v;
    if (!c.convert(t))
        return mismatch;
    *out = c;
    return kConverted;
}

} // namespace

QString sourceOf(const QObject* obj)
{
    return obj ? QString::fromLatin1(obj->metaObject()->className()) : QString();
}

namespace {

// The error of a failed conversion for a member of target.
ComError conversionError(Failure f, const QObject* target)
{
    return ComError::platform(ComError::Platform(f), sourceOf(target));
}

} // namespace

ComError convert(const QVariant& v, QMetaType t, QVariant* out, const QString& source)
{
    const Failure f = convertValue(v, t, out);
    return f == kConverted ? ComError() : ComError::platform(ComError::Platform(f), source);
}

ComError get(QObject* obj, const QString& name, QVariant* value)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    int known = -2;
    QObject* target = resolveProperty(obj, name, &known);
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const int i = propertyOf(target, name, known);
    const QMetaProperty p = i < 0 ? QMetaProperty() : target->metaObject()->property(i);
    if (i < 0 || !p.isReadable())
        return ComError::platform(ComError::kNotSupported, sourceOf(target));
    const QVariant v = p.read(target);
    const ComError e = takeObjectError(target);
    if (value)
        *value = e.ok() ? v : QVariant();
    return e;
}

ComError put(QObject* obj, const QString& name, const QVariant& value)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    int known = -2;
    QObject* target = resolveProperty(obj, name, &known);
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const int i = propertyOf(target, name, known);
    if (i < 0)
        return ComError::platform(ComError::kNotSupported, sourceOf(target));
    const QMetaProperty p = target->metaObject()->property(i);
    if (!p.isWritable())
        return ComError::platform(ComError::kReadOnly, sourceOf(target));
    // A value already of the property's type is written as it is, without the
    // copy the conversion would make: the ten writes per key at start take this way.
    QVariant converted;
    const QMetaType type = p.metaType();
    const bool asIs = value.metaType() == type && keepsItsOwnType(type);
    if (!asIs) {
        const Failure f = convertValue(value, type, &converted);
        if (f != kConverted)
            return conversionError(f, target);
    }
    ComObject* com = qobject_cast<ComObject*>(target);
    if (com)
        com->takeError(); // nothing stale may be reported for this write
    if (!p.write(target, asIs ? value : converted))
        return ComError::platform(ComError::kTypeMismatch, sourceOf(target));
    return com ? com->takeError() : ComError();
}

namespace {

// The type a parameter declared as a pointer to a value type passes by
// reference; an invalid type for every other parameter (object pointers included).
QMetaType byRefType(QMetaType param)
{
    if (param.flags() & QMetaType::PointerToQObject)
        return QMetaType();
    QByteArray name(param.name());
    if (!name.endsWith('*'))
        return QMetaType();
    name.chop(1);
    return QMetaType::fromName(name.trimmed());
}

// Calls one method with exactly its number of arguments; by-reference
// arguments are written back into args.
ComError invokeMethod(QObject* target, const QMetaMethod& method, QVariantList& args, QVariant* result)
{
    const int n = method.parameterCount();
    if (n != args.size() || n > 10)
        return ComError::platform(ComError::kWrongArguments, sourceOf(target));
    std::vector<QVariant> converted(static_cast<size_t>(n));
    // A Variant by reference is the caller's value itself, held here for the method to change.
    std::vector<QVariant> variants(static_cast<size_t>(n));
    std::vector<void*> pointers(static_cast<size_t>(n), nullptr);
    QGenericArgument ga[10];
    for (int a = 0; a < n; ++a) {
        const QMetaType param = method.parameterMetaType(a);
        const QMetaType ref = byRefType(param);
        QVariant& slot = converted[size_t(a)];
        if (ref.isValid()) {
            if (ref.id() == QMetaType::QVariant) {
                variants[size_t(a)] = args[a];
                pointers[size_t(a)] = &variants[size_t(a)];
            } else {
                const Failure f = convertValue(args[a], ref, &slot);
                if (f != kConverted)
                    return conversionError(f, target);
                pointers[size_t(a)] = slot.data();
            }
            ga[a] = QGenericArgument(param.name(), &pointers[size_t(a)]);
        } else if (param.id() == QMetaType::QVariant) {
            variants[size_t(a)] = args[a];
            ga[a] = QGenericArgument(param.name(), &variants[size_t(a)]);
        } else {
            const Failure f = convertValue(args[a], param, &slot);
            if (f != kConverted)
                return conversionError(f, target);
            ga[a] = QGenericArgument(param.name(), slot.data());
        }
    }
    QVariant rv;
    QGenericReturnArgument ret;
    const QMetaType rt = method.returnMetaType();
    if (rt.id() == QMetaType::QVariant) {
        // A Variant result is the value itself, not a Variant inside one.
        ret = QGenericReturnArgument(rt.name(), &rv);
    } else if (rt.isValid() && rt.id() != QMetaType::Void) {
        rv = QVariant(rt);
        ret = QGenericReturnArgument(rt.name(), rv.data());
    }
    takeObjectError(target);
    const bool ok = method.invoke(target, Qt::DirectConnection, ret, ga[0], ga[1], ga[2], ga[3], ga[4], ga[5],
                                  ga[6], ga[7], ga[8], ga[9]);
    if (!ok)
        return ComError::platform(ComError::kWrongArguments, sourceOf(target));
    for (int a = 0; a < n; ++a) {
        if (!pointers[size_t(a)])
            continue;
        args[a] = pointers[size_t(a)] == &variants[size_t(a)] ? variants[size_t(a)] : converted[size_t(a)];
    }
    const ComError e = takeObjectError(target);
    if (result)
        *result = e.ok() ? rv : QVariant();
    return e;
}

QObject* methodTarget(QObject* obj)
{
    if (auto* site = qobject_cast<ComControlSite*>(obj))
        return site->control();
    return obj;
}

const ComDispMember* findMember(QObject* target, qint32 dispId)
{
    const auto* table = qobject_cast<ComDispatchTable*>(target);
    if (!table)
        return nullptr;
    for (const ComDispMember& m : table->dispatchMembers())
        if (m.id == dispId)
            return &m;
    return nullptr;
}

// The method of that name with the most parameters (the most derived class first).
int findMethod(const QMetaObject* mo, const QString& name)
{
    int best = -1;
    for (int m = mo->methodCount() - 1; m >= 0; --m) {
        const QMetaMethod method = mo->method(m);
        if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            continue;
        if (name.compare(QLatin1String(method.name()), Qt::CaseInsensitive) != 0)
            continue;
        if (best < 0 || method.parameterCount() > mo->method(best).parameterCount())
            best = m;
    }
    return best;
}

} // namespace

ComError call(QObject* obj, const QString& name, const QVariantList& args, QVariant* result)
{
    QVariantList copy = args;
    return callRef(obj, name, copy, result);
}

ComError callRef(QObject* obj, const QString& name, QVariantList& args, QVariant* result)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = methodTarget(obj);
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
        return invokeMethod(target, method, args, result);
    }
    return ComError::platform(nameFound ? ComError::kWrongArguments : ComError::kNotSupported, sourceOf(target));
}

ComError invoke(QObject* obj, qint32 dispId, QVariantList& args, QVariant* result)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = methodTarget(obj);
    if (!target)
        return ComError::platform(ComError::kObjectRequired, sourceOf(obj));
    const ComDispMember* member = findMember(target, dispId);
    if (!member)
        return ComError::platform(ComError::kNotSupported, sourceOf(target));
    const QString name = QString::fromLatin1(member->name);
    const int m = findMethod(target->metaObject(), name);
    if (m < 0) {
        // A property: read with no arguments.
        if (!args.isEmpty())
            return ComError::platform(ComError::kWrongArguments, sourceOf(target));
        return get(target, name, result);
    }
    const QMetaMethod method = target->metaObject()->method(m);
    const int n = method.parameterCount();
    const int required = n - int(member->defaults.size());
    if (args.size() > n || args.size() < required)
        return ComError::platform(ComError::kWrongArguments, sourceOf(target));
    const int given = int(args.size());
    QVariantList full = args;
    for (int a = given; a < n; ++a)
        full << member->defaults[a - required];
    const ComError e = invokeMethod(target, method, full, result);
    for (int a = 0; a < given; ++a)
        args[a] = full[a];
    return e;
}

ComError invoke(QObject* obj, qint32 dispId, const QVariantList& args, QVariant* result)
{
    QVariantList copy = args;
    return invoke(obj, dispId, copy, result);
}

ComError putById(QObject* obj, qint32 dispId, const QVariant& value)
{
    if (!obj)
        return ComError::platform(ComError::kObjectRequired, QString());
    QObject* target = methodTarget(obj);
    const ComDispMember* member = target ? findMember(target, dispId) : nullptr;
    if (!member)
        return ComError::platform(ComError::kNotSupported, sourceOf(target ? target : obj));
    return put(target, QString::fromLatin1(member->name), value);
}

QVariant defaultValue(QObject* obj)
{
    QVariant v;
    QVariantList none;
    invoke(obj, 0, none, &v);
    return v;
}

QVariant value(QObject* obj, const QString& name)
{
    QVariant v;
    get(obj, name, &v);
    return v;
}

QVariant PropertyReader::read(QObject* obj)
{
    if (!obj)
        return {};
    if (obj->metaObject() != m_kind) {
        int known = -2;
        QObject* target = resolveProperty(obj, m_name, &known);
        if (!target)
            return {};
        m_kind = obj->metaObject();
        m_onObject = target == obj;
        m_target = target->metaObject();
        m_index = propertyOf(target, m_name, known);
    }
    QObject* target = m_onObject ? obj : static_cast<ComControlSite*>(obj)->control();
    if (!target || target->metaObject() != m_target)
        return value(obj, m_name); // a control of another kind behind a site of this one
    const QMetaProperty p = m_index < 0 ? QMetaProperty() : m_target->property(m_index);
    if (!p.isReadable())
        return {};
    const QVariant v = p.read(target);
    return takeObjectError(target).ok() ? v : QVariant();
}

} // namespace dispatch
