#include "platform/com/ComEventSink.h"

#include "platform/com/ComDispatch.h"

#include <QMetaObject>

namespace {

// The first class of the chain that belongs to Qt: its signals are not events.
int firstEventMethod(const QMetaObject* mo)
{
    const QMetaObject* m = mo;
    while (m) {
        const char* n = m->className();
        if (n[0] == 'Q' && n[1] >= 'A' && n[1] <= 'Z')
            return m->methodCount();
        m = m->superClass();
    }
    return QObject::staticMetaObject.methodCount();
}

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
    if (t.flags() & QMetaType::PointerToQObject)
        return QVariant::fromValue<QObject*>(*static_cast<QObject**>(slot));
    if (t.flags() & QMetaType::IsPointer) {
        void* p = *static_cast<void**>(slot);
        const QMetaType inner = QMetaType::fromName(pointee(t));
        if (!p || !inner.isValid())
            return QVariant();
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
    QVariant converted;
    if (dispatch::convert(v, inner, &converted, QString()).failed())
        return false;
    inner.destruct(p);
    inner.construct(p, converted.constData());
    return true;
}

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
    const QMetaObject* mo = source->metaObject();
    for (int i = firstEventMethod(mo); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal)
            names << QString::fromLatin1(m.name());
    }
    return names;
}

void ComEventSink::connectEvents(const QStringList& only)
{
    m_relayIndex = ComEventRelay::staticMetaObject.indexOfSlot("relay()");
    if (!m_source)
        return;
    const QMetaObject* mo = m_source->metaObject();
    for (int i = firstEventMethod(mo); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(m.name()), Qt::CaseInsensitive))
            continue;
        // Index-based connect: the call arrives in qt_metacall with the
        // signal's own argument array, whatever its signature.
        QMetaObject::connect(m_source, i, this, m_relayIndex, Qt::DirectConnection);
    }
}

int ComEventSink::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    if (call == QMetaObject::InvokeMetaMethod && id == m_relayIndex) {
        QObject* src = sender();
        const int signalIndex = senderSignalIndex();
        if (src && src == m_source && signalIndex >= 0 && m_handler) {
            ComEvent e;
            e.signal = src->metaObject()->method(signalIndex);
            e.name = QString::fromLatin1(e.signal.name());
            e.args = args;
            m_handler(e);
        }
        return -1;
    }
    return ComEventRelay::qt_metacall(call, id, args);
}
