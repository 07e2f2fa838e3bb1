#pragma once
// The companion windows until the toolbar and BLF pages are built: windows
// that load and unload with their flags and geometry, and the toolbar's menu
// captions.
#include "console/window/CompanionWindow.h"
#include "console/window/CompanionWindows.h"

#include <QPointer>

namespace pultora {

class CompanionWindow;
class ConsoleCore;
class ConsoleWindow;

class PlaceholderCompanions : public CompanionWindows {
public:
    // menus: where the toolbar's menu items get their captions.
    PlaceholderCompanions(ConsoleCore& core, ConsoleWindow& menus, QWidget* owner);
    ~PlaceholderCompanions() override;

    void Show_BLF_Forms() override;
    void showToolbar(QWidget* owner) override;
    void unloadToolbar() override;
    void unloadBlf(int page) override;
    void unloadOthers() override;
    void setToolbarOnScreen(bool shown) override;
    void setBlfOnScreen(int page, bool shown) override;
    void Make_Toolbar_Strings() override;
    QWidget* toolbarWindow() const override { return m_toolbar; }

    CompanionWindow* toolbar() const { return m_toolbar; }
    CompanionWindow* blf(int page) const { return page == 1 ? m_blf1 : page == 2 ? m_blf2 : nullptr; }

private:
    void unloadWindow(QPointer<CompanionWindow>& w);

    ConsoleCore& m_core;
    ConsoleWindow& m_menus;
    QWidget* m_owner;
    QPointer<CompanionWindow> m_toolbar, m_blf1, m_blf2;
};

} // namespace pultora
