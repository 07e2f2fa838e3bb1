#pragma once
// One key stroke is one press and one release, however long the key is held
// and however busy the machine is.
//
// The X server repeats a held key as a release and a press with the same time
// stamp. The toolkit marks the pair as a repeat only when it finds the press
// already queued as it handles the release; on a loaded machine it often does
// not, and one held key then reaches the windows as many strokes. With the
// keyboard extension's detectable repeat the server sends the repeats as
// presses alone and one release when the key comes up; this filter marks each
// such press of a key that is down as the repeat it is, before any window of
// the application sees it. Windows then tell a repeat from a stroke as they do
// on an idle machine: QKeyEvent::isAutoRepeat().
//
// A release is not always handed on as a key event: the toolkit drops key
// events for a window that a modal dialog blocks, so a key whose press opened
// a question comes up unseen when the release still goes to the window below.
// The releases are therefore also read as the X server sends them, before the
// toolkit drops any: a press that follows a release of its key is a stroke.
#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>

namespace pultora::ui {

class HeldKeys : public QObject, public QAbstractNativeEventFilter {
public:
    // Asks the X server for detectable repeat (nothing on other platforms) and
    // watches the application's key events for as long as it lives.
    explicit HeldKeys(QObject* parent = nullptr);
    ~HeldKeys() override;

    // Whether the X server sends repeats as presses alone for this program.
    bool detectableRepeat() const { return m_detectable; }

    // Notes the key releases among the X server's events; lets every event pass.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_detectable = false;
    // Native key codes of the keys that are down, with the time of the press
    // that put them down.
    QHash<quint32, quint32> m_down;
    // Native key code to the time of its last release as the X server sent it.
    QHash<quint32, quint32> m_released;
};

} // namespace pultora::ui
