#pragma once
// The console's floating toolbar: a sizable tool window owned by the main
// window with 23 function buttons KuvLmButton_i and five menu buttons
// KuvButtonMenu_0.._4 (picture buttons made through the component host),
// the door-opener menu M_Door, and every keystroke passed on to the main
// window. The commands go to the telephone system through the console's
// attendant protocol; the popup menus are the main window's.
#include "platform/ui/WindowResizer.h"
#include "console/window/CompanionWindow.h"

#include <QByteArray>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

class ComContainer;
class ComControlSite;
class ComRegistry;
class QAction;
class QKeyEvent;
class QMenu;

namespace pultora {

class Comm;
class ConsoleCore;
class frm_main;

// What the toolbar works with.
struct ToolbarServices {
    ConsoleCore& core;
    Comm& comm;
    frm_main& main;
    ComRegistry& registry;
    // The phone-book editor over the whole phone book (its last query
    // forgotten first).
    std::function<void()> openWholeBook;
};

class frm_toolbar : public CompanionWindow {
    Q_OBJECT
public:
    static constexpr int FunctionButtons = 23;
    static constexpr int MenuButtons = 5;

    frm_toolbar(const ToolbarServices& services, QWidget* owner);
    ~frm_toolbar() override;

    // Load builds texts, resizer, place and pictures (nothing while the
    // console shuts down); unload saves the place and clears ToolbarShown.
    void Form_Load();
    void Form_Unload();
    bool isUnloaded() const { return m_unloaded; }
    bool isBuilt() const { return m_built; }

    void Make_Toolbar_Strings();
    void KuvLmButton_Click(int index);
    void KuvButtonMenu_Click(int index);
    // Fills the door menu from the port table file's door list and pops it up, or beeps.
    void Check_DoorEntry();
    void s_door_Click(int index);
    // Copies the main menu's redial list into the toolbar's and pops it up.
    void Copy_WW_Liste();

    ComControlSite* KuvLmButton(int i) const;
    ComControlSite* KuvButtonMenu(int i) const;
    QMenu* M_Door() const { return m_doorMenu.get(); }
    // Door menu item i (1..), null when it was never made.
    QAction* s_door(int i) const;

signals:
    // The window has unloaded itself (closed by the operator or by the main window).
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void placeFromSettings();
    bool keyEvent(QKeyEvent* event);
    void dialCode(int featureKey);
    bool askAndSendInfo();
    void popupMenu(const char* root);
    void focusMainWindow();

    ToolbarServices m_s;
    std::unique_ptr<ComContainer> m_form;
    QVector<QPointer<ComControlSite>> m_buttons;
    QVector<QPointer<ComControlSite>> m_menuButtons;
    std::unique_ptr<QMenu> m_doorMenu;
    QVector<QAction*> m_doorItems;        // index 0 unused: items are 1..n
    QVector<QByteArray> m_doorNumbers;
    ui::WindowResizer m_resizer;
    bool m_loaded = false;
    bool m_built = false;   // the load ran to its end
    bool m_unloaded = false;
};

} // namespace pultora
