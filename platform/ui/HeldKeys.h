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
#include <QObject>
#include <QSet>

namespace pultora::ui {

class HeldKeys : public QObject {
public:
    // Asks the X server for detectable repeat (nothing on other platforms) and
    // watches the application's key events for as long as it lives.
    explicit HeldKeys(QObject* parent = nullptr);
    ~HeldKeys() override;

    // Whether the X server sends repeats as presses alone for this program.
    bool detectableRepeat() const { return m_detectable; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_detectable = false;
    QSet<quint32> m_down; // native key codes of the keys that are down
};

} // namespace pultora::ui
