#pragma once
// Receives the events of a created object by name. The events of an object are
// the signals its own classes declare (not those of the Qt base classes:
// destroyed, objectNameChanged, customContextMenuRequested, ...); they are
// connected directly, so a handler runs before the control goes on and a value
// it writes into a by-reference argument (a short*, float*, qint32* or bool*
// parameter) goes back to the control.
//
//     ComEventSink sink(button, [](const ComEvent& e) {
//         if (e.name == "MouseDown" && e.value(0).toInt() == 2) ...
//     });
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct ComEvent {
    QString name;       // the signal's name: "Click", "MouseDown", ...
    QMetaMethod signal;
    void** args = nullptr; // Qt's argument array: args[1 + i] points at argument i

    int count() const { return signal.parameterCount(); }
    // Argument i; for a by-reference argument the value it points at.
    // A ComDataObject* argument comes as QVariant::fromValue<QObject*>.
    QVariant value(int i) const;
    // Writes through by-reference argument i (converted to its type); false
    // for an argument that is not by reference or a value that does not convert.
    bool setValue(int i, const QVariant& v) const;
};

class ComEventRelay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
public Q_SLOTS:
    void relay() {}
};

class ComEventSink : public ComEventRelay {
public:
    using Handler = std::function<void(const ComEvent&)>;

    // Listens to every event of source until either side is destroyed.
    ComEventSink(QObject* source, Handler handler, QObject* parent = nullptr);
    // Listens to the named events only (an empty list: every event).
    ComEventSink(QObject* source, const QStringList& events, Handler handler, QObject* parent = nullptr);

    // The names of an object's events, in declaration order.
    static QStringList eventNames(const QObject* source);

    int qt_metacall(QMetaObject::Call call, int id, void** args) override;

private:
    void connectEvents(const QStringList& only);

    // Only compared with the sender: a source that died took its connections with it.
    const QObject* m_source;
    Handler m_handler;
};
