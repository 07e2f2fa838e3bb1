#pragma once
// Companion windows for the main window's own tests: a toolbar and two BLF
// pages that load and unload with their flags and geometry, and the toolbar's
// menu captions.
#include "console/window/CompanionWindow.h"
#include "console/window/CompanionWindows.h"

#include <QPointer>

namespace pultora {
class ConsoleCore;
class frm_main;
} // namespace pultora

namespace pultora::testing {

class StandInCompanions : public CompanionWindows {
public:
    // main: the main window, which owns the windows and gives the toolbar's
    // menu items their captions; made after this and gone before it.
    StandInCompanions(ConsoleCore& core, frm_main& main);
    ~StandInCompanions() override;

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
    frm_main& m_main;
    QPointer<CompanionWindow> m_toolbar, m_blf1, m_blf2;
};

} // namespace pultora::testing
