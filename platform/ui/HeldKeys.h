#pragma once
// One key stroke is one press and one release, however long the key is held
// and however busy the machine is; stroke or repeat is decided here, once,
// for every window of the program.
//
// The X server repeats a held key as a release and a press with the same time
// stamp, which the toolkit tells from a stroke only when it finds both queued
// together. With the keyboard extension's detectable repeat the server sends
// the repeats as presses alone and one release when the key comes up: a press
// of a key that is down is a repeat, a release takes the key up. That is read
// here from the server's events in the order the server sent them, before the
// toolkit can drop (for a window a modal question blocks), batch or misjudge
// any; each key event then reaches the windows marked as the server meant it
// (QKeyEvent::isAutoRepeat()).
//
// A key that comes up while no window of the program has the keyboard is not
// reported; the server's keyboard state at each focus-in, read in its order,
// takes it up.
//
// A stroke goes on where it began: its repeats and its release reach only the
// window that took its press. A key pressed in a question that closed on it,
// or whose press a shortcut or a modal question took, neither repeats nor
// comes up in the window below.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <deque>

class QKeyEvent;

namespace pultora::ui {

class HeldKeys : public QObject, public QAbstractNativeEventFilter {
public:
    enum Repeat { DetectableRepeat };

    // Asks the X server for detectable repeat (nothing on other platforms) and
    // watches the application's key events for as long as it lives.
    explicit HeldKeys(QObject* parent = nullptr);
    // The same, with the server's detectable repeat taken as granted.
    explicit HeldKeys(Repeat, QObject* parent = nullptr);
    ~HeldKeys() override;

    // Whether the X server sends repeats as presses alone for this program.
    bool detectableRepeat() const { return m_detectable; }

    // Reads the X server's key events in its order; lets every event pass.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HeldKeys(bool detectable, QObject* parent);

    // One key event as the server sent it, until the toolkit hands it on.
    struct ServerKey {
        bool press;
        quint32 time;
        bool repeat;
        quint64 stroke;
    };
    // The window that took a stroke's press.
    struct StrokeWindow {
        quint64 stroke = 0;
        QPointer<QObject> window;
    };

    bool takeServerKey(quint32 code, bool press, quint32 time, ServerKey* key);
    bool deliver(QObject* window, QKeyEvent* key, bool repeat);

    bool m_detectable = false;
    // The marked copy on its way to the windows, passed on untouched.
    const QEvent* m_copy = nullptr;
    quint64 m_lastStroke = 0;
    // Native key codes of the keys that are down, with their stroke.
    QHash<quint32, quint64> m_down;
    // Per native key code, its server events not yet handed on, oldest first.
    QHash<quint32, std::deque<ServerKey>> m_pending;
    // Per native key code, the window that took the press of its last stroke.
    QHash<quint32, StrokeWindow> m_pressedIn;
};

} // namespace pultora::ui
