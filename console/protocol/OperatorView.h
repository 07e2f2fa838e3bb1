#pragma once
// What the attendant protocol shows on the operator window. The main window
// implements it; texts are bytes (Windows-1252), turned into screen text there.
#include <QByteArray>
#include <optional>

namespace pultora {

// A window's place and size in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class OperatorView {
public:
    virtual ~OperatorView() = default;

    // The main window's second status line LB_statusB.
    virtual void SetStatusB(const QByteArray& text) = 0;
    // Shows or hides the feature indicator picture Lm_Pic(index), index 0..9.
    virtual void SetLmPic(int index, bool visible) = 0;
    // Busy (hourglass) or normal mouse pointer of the main window.
    virtual void SetBusyPointer(bool busy) = 0;
    // The main window's title, the title of the hold and forwarding questions.
    virtual QByteArray MainTitle() const = 0;
    // Caption of a menu item of the menu bar, addressed by its key (e.g. "umltgziel").
    virtual void SetMenuCaption(const QByteArray& key, const QByteArray& caption) = 0;
    // Place of the toolbar window, when it is shown; the input dialogs of the
    // toolbar's commands are placed next to it.
    virtual std::optional<TwipsRect> ToolbarGeometry() const = 0;
};

} // namespace pultora
