#pragma once
// The main window's companion windows: it loads, shows, hides and unloads the
// toolbar window and the two BLF pages, and closes the port-list window with
// them when the main window unloads.
#include "console/window/CompanionWindows.h"

#include <QPointer>
#include <functional>
#include <memory>

class ComRegistry;

namespace pultora {

class BlfPages;
class BlfPortList;
class Comm;
class ConsoleCore;
class frm_main;
class frm_toolbar;

class OperatorPanels : public CompanionWindows {
public:
    // main: the main window, made after this and gone before it; only its
    // load and the operator reach this. openWholeBook: the phone-book editor
    // over the whole phone book, the toolbar's phone-book button.
    OperatorPanels(ConsoleCore& core, Comm& comm, ComRegistry& registry, BlfPages& pages, BlfPortList& portList,
                   frm_main& main, std::function<void()> openWholeBook);
    ~OperatorPanels() override;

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
    BlfPages& m_pages;
    BlfPortList& m_portList;
    frm_main& m_main;
    std::function<void()> m_openWholeBook;
    QPointer<frm_toolbar> m_toolbar;
};

} // namespace pultora
