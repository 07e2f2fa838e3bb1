#pragma once
// The windows that keep company with the main window: the toolbar, the two
// BLF pages and the other windows of the console. The main window's life
// cycle reaches them only through this interface.
class QWidget;

namespace pultora {

class CompanionWindows {
public:
    virtual ~CompanionWindows() = default;

    // Opens the BLF pages whose setting BLF_Show reads 1.
    virtual void Show_BLF_Forms() = 0;
    // Shows the toolbar window modeless, owned by owner; loads it when it is not loaded.
    virtual void showToolbar(QWidget* owner) = 0;
    virtual void unloadToolbar() = 0;
    virtual void unloadBlf(int page) = 0;            // page 1 or 2
    // Unloads every loaded window of the console but the main window.
    virtual void unloadOthers() = 0;
    // Hides or shows a loaded window without unloading it (minimise and restore).
    virtual void setToolbarOnScreen(bool shown) = 0;
    virtual void setBlfOnScreen(int page, bool shown) = 0;
    // The toolbar window while it is loaded, else null.
    virtual QWidget* toolbarWindow() const = 0;
    // The toolbar's language texts and the captions of its menu items.
    virtual void Make_Toolbar_Strings() = 0;
};

} // namespace pultora
