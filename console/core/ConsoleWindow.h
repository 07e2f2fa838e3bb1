#pragma once
// The main window as the console core reaches it. The core knows no widgets:
// the window implements this interface, tests use a recording fake.
// Texts are bytes (Windows-1252); colours are 32-bit OLE values.
#include <QByteArray>
#include <QtGlobal>

namespace pultora {

class CallBar;

class ConsoleWindow {
public:
    virtual ~ConsoleWindow() = default;

    // The status line (second status label) and the three status labels
    // (0 current call, 1 held call, 2 port of the current call).
    virtual void setStatusLine(const QByteArray& text) = 0;
    virtual QByteArray statusLine() const = 0;
    virtual void setStatusLabel(int line, const QByteArray& text) = 0;
    virtual QByteArray statusLabel(int line) const = 0;

    // The two display lines of the console telephone's display and the
    // background of the display frame.
    virtual void setDisplayLine(int line, const QByteArray& text) = 0;
    virtual QByteArray displayLine(int line) const = 0;
    virtual void setDisplayFrameColor(quint32 oleColor) = 0;

    // The feature indicators 0 to 9: shown or hidden.
    virtual void setIndicatorVisible(int index, bool shown) = 0;
    virtual bool indicatorVisible(int index) const = 0;

    // The speed button: the number it serves as caption, and whether it is shown.
    virtual void setSpeedButtonCaption(const QByteArray& caption) = 0;
    virtual QByteArray speedButtonCaption() const = 0;
    virtual void setSpeedButtonVisible(bool shown) = 0;
    virtual bool speedButtonVisible() const = 0;

    // Menu items by key; false for a key the menu bar does not have.
    virtual bool setMenuCaption(const QByteArray& key, const QByteArray& caption) = 0;
    virtual QByteArray menuCaption(const QByteArray& key) const = 0;
    virtual bool setMenuVisible(const QByteArray& key, bool shown) = 0;
    virtual bool setMenuEnabled(const QByteArray& key, bool enabled) = 0;

    // The busy (hourglass) pointer over the window, or the default pointer.
    virtual void setBusyPointer(bool busy) = 0;
    // Restores the window when minimised and brings it to the front.
    virtual void bringToFront() = 0;

    virtual CallBar& callBar() = 0;
};

} // namespace pultora
