/*
 * Passes the signals of an object's own classes to one handler, by name. connectEvents() ties each
 * chosen signal by its index to the single slot relay(); qt_metacall() catches the call to that
 * slot, works out which signal it was and wraps Qt's raw argument array in a ComEvent. The handler
 * reads and changes arguments through value() and setValue(), which work on the emitter's own
 * memory, so a ComEvent must not be kept after the handler returns.
 */
#include "platform/com/ComEventSink.h"

#include "platform/com/ComDispatch.h"

#include <QHash>
#include <QMetaObject>

#include <algorithm>

namespace {

// The first class of the chain that belongs to Qt: its signals are not events.
int firstEventMethod(const QMetaObject* mo)
{
    const QMetaObject* m = mo;
    while (m) {
        const char* n = m->className();
        // A Q followed by a capital, as in QWidget, marks a Qt class. Its methodCount() includes
        // inherited methods, so it is also the index of the first method declared below it.
        // Control classes must not be named in this pattern, or their signals are left out.
        if (n[0] == 'Q' && n[1] >= 'A' && n[1] <= 'Z')
            return m->methodCount();
        m = m->superClass();
    }
    return QObject::staticMetaObject.methodCount();
}

struct EventMethod {
    int index;
    QByteArray name;
};

// The events of a class, by method index. The meta-objects are constant, so
// the list never goes stale; kept per thread, as no lock is needed then.
const QList<EventMethod>& eventMethods(const QMetaObject* mo)
{
    thread_local QHash<const QMetaObject*, QList<EventMethod>> byClass;
    const auto known = byClass.constFind(mo);
    if (known != byClass.cend())
        return *known;
    QList<EventMethod> events;
    for (int i = firstEventMethod(mo); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal)
            events.append({i, m.name()});
    }
    // The reference points into the hash, and an insert for another class may move the entry: use
    // it at once, don't keep it.
    return *byClass.insert(mo, std::move(events));
}

bool sameName(const QString& wanted, QLatin1String event)
{
    return wanted.size() == event.size()
        && (wanted == event || wanted.compare(event, Qt::CaseInsensitive) == 0);
}

// The type name without its star, "short*" giving "short", for QMetaType::fromName to look up.
QByteArray pointee(const QMetaType& t)
{
    QByteArray n = t.name();
    if (n.endsWith('*'))
        n.chop(1);
    return n;
}

} // namespace

QVariant ComEvent::value(int i) const
{
    if (!args || i < 0 || i >= count())
        return QVariant();
    const QMetaType t = signal.parameterMetaType(i);
    void* slot = args[i + 1];
    // Tested before IsPointer, because a QObject pointer carries both flags and must be passed on
    // as a pointer, not copied as a value.
    if (t.flags() & QMetaType::PointerToQObject)
        return QVariant::fromValue<QObject*>(*static_cast<QObject**>(slot));
    if (t.flags() & QMetaType::IsPointer) {
        void* p = *static_cast<void**>(slot);
        const QMetaType inner = QMetaType::fromName(pointee(t));
        if (!p || !inner.isValid())
            return QVariant();
        // Copies the value pointed at, so the variant stays good after the call.
        return QVariant(inner, p);
    }
    return QVariant(t, slot);
}

bool ComEvent::setValue(int i, const QVariant& v) const
{
    if (!args || i < 0 || i >= count())
        return false;
    const QMetaType t = signal.parameterMetaType(i);
    if (!(t.flags() & QMetaType::IsPointer) || (t.flags() & QMetaType::PointerToQObject))
        return false;
    void* p = *static_cast<void**>(args[i + 1]);
    const QMetaType inner = QMetaType::fromName(pointee(t));
    if (!p || !inner.isValid())
        return false;
    // Converted into a local first: a value that does not convert leaves the control's variable
    // untouched.
    QVariant converted;
    if (dispatch::convert(v, inner, &converted, QString()).failed())
        return false;
    // The variable belongs to the emitter, so the value is replaced in place. The old one is
    // destroyed first, as a type like QString would otherwise leak its data.
    inner.destruct(p);
    inner.construct(p, converted.constData());
    return true;
}

namespace {

int relayIndex()
{
    // The index counts inherited methods too, which is the form in which qt_metacall() receives it
    // from an index-based connect.
    static const int index = ComEventRelay::staticMetaObject.indexOfSlot("relay()");
    return index;
}

} // namespace

ComEventSink::ComEventSink(QObject* source, Handler handler, QObject* parent)
    : ComEventRelay(parent), m_source(source), m_handler(std::move(handler))
{
    connectEvents(QStringList());
}

ComEventSink::ComEventSink(QObject* source, const QStringList& events, Handler handler, QObject* parent)
    : ComEventRelay(parent), m_source(source), m_handler(std::move(handler))
{
    connectEvents(events);
}

QStringList ComEventSink::eventNames(const QObject* source)
{
    QStringList names;
    if (!source)
        return names;
    for (const EventMethod& m : eventMethods(source->metaObject()))
        names << QString::fromLatin1(m.name);
    return names;
}

void ComEventSink::connectEvents(const QStringList& only)
{
    if (!m_source)
        return;
    QObject* source = const_cast<QObject*>(m_source);
    const QMetaObject* mo = source->metaObject();
    for (const EventMethod& m : eventMethods(mo)) {
        const bool listed = only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [&](const QString& n) {
            return sameName(n, QLatin1String(m.name.constData(), m.name.size()));
        });
        // Index-based connect: the call arrives in qt_metacall with the
        // signal's own argument array, whatever its signature.
        if (listed)
            QMetaObject::connect(source, m.index, this, relayIndex(), Qt::DirectConnection);
    }
}

int ComEventSink::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    if (call == QMetaObject::InvokeMetaMethod && id == relayIndex()) {
        // sender() and senderSignalIndex() only give an answer while a slot called by a signal is
        // running, so both are read here.
        QObject* src = sender();
        if (src && src == m_source && m_handler) {
            const int signalIndex = senderSignalIndex();
            if (signalIndex >= 0) {
                ComEvent e;
                e.signal = src->metaObject()->method(signalIndex);
                e.name = QString::fromLatin1(e.signal.name());
                e.args = args;
                m_handler(e);
            }
        }
        // A negative id tells Qt that the call has been handled.
        return -1;
    }
    return ComEventRelay::qt_metacall(call, id, args);
}
