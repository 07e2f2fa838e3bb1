#pragma once
// The toolbar window and the main window's status list, speed button and
// display keys, for one main window. As the main window's companion windows
// it loads, shows, hides and unloads the toolbar and hands everything about
// the BLF pages to the pages' own companions.
#include "console/window/CompanionWindows.h"

#include <QPointer>
#include <functional>
#include <memory>

class ComRegistry;

namespace pultora {

class Comm;
class ConsoleCore;
class DisplayKeys;
class SpeedButtonEvents;
class StatusListEvents;
class frm_main;
class frm_toolbar;

class OperatorPanels : public CompanionWindows {
public:
    // pages: the companions that keep the BLF pages.
    OperatorPanels(ConsoleCore& core, Comm& comm, ComRegistry& registry, CompanionWindows& pages);
    ~OperatorPanels() override;

    // The main window, once made (before its load).
    void attach(frm_main& main);
    // The phone-book editor over the whole phone book, once it is built.
    std::function<void()> openWholeBook;

    frm_toolbar* toolbar() const;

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
    Comm& m_comm;
    ComRegistry& m_registry;
    CompanionWindows& m_pages;
    QPointer<frm_main> m_main;
    QPointer<frm_toolbar> m_toolbar;
    QPointer<StatusListEvents> m_statusList;
    QPointer<SpeedButtonEvents> m_speed;
    QPointer<DisplayKeys> m_displayKeys;
};

} // namespace pultora
