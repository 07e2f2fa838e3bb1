#pragma once
// The main window's companion windows with the real BLF pages: the pages come
// from BlfPages, the toolbar is still the stand-in window.
#include "console/window/CompanionWindows.h"

#include <memory>

namespace pultora {

class BlfPages;
class BlfPortList;
class ConsoleCore;
class PlaceholderCompanions;
class frm_main;

class BlfCompanions : public CompanionWindows {
public:
    BlfCompanions(ConsoleCore& core, BlfPages& pages);
    ~BlfCompanions() override;

    // The main window, once made (before its load).
    void attach(frm_main& main);
    // The port-list window, closed with the other windows when the main window unloads.
    void setPortList(BlfPortList* portList) { m_portList = portList; }

    void Show_BLF_Forms() override;
    void showToolbar(QWidget* owner) override;
    void unloadToolbar() override;
    void unloadBlf(int page) override;
    void unloadOthers() override;
    void setToolbarOnScreen(bool shown) override;
    void setBlfOnScreen(int page, bool shown) override;
    QWidget* toolbarWindow() const override;
    void Make_Toolbar_Strings() override;

private:
    ConsoleCore& m_core;
    BlfPages& m_pages;
    std::unique_ptr<PlaceholderCompanions> m_toolbar;
    BlfPortList* m_portList = nullptr;
};

} // namespace pultora
