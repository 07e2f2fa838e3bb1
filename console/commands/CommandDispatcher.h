#pragma once
// The one handler of every menu item of the main window's menu bar: the item's
// key (compared exactly) chooses the command; unknown keys, menu headers,
// separators and submenu items do nothing.
#include <QByteArray>
#include <QString>

namespace pultora {

class BlfKeyCommands;
class ConsoleCore;
class LinkCommands;
class PhoneBookCommands;
class PortListWindow;
class ServiceWindows;
class SettingsDialog;
class SupportMail;
class frm_main;
struct BlfEditContext;
struct InputRequest;
namespace ui {
class MenuItem;
}

class CommandDispatcher {
public:
    struct Neighbours {
        PortListWindow& portList;
        ServiceWindows& service;
        PhoneBookCommands& phoneBook;
        SettingsDialog& settings;
        SupportMail& mail;
        BlfKeyCommands& blfKeys;
    };
    CommandDispatcher(ConsoleCore& core, frm_main& window, LinkCommands& link, const BlfEditContext& blfKey,
                      Neighbours neighbours)
        : m_core(core), m_window(window), m_link(link), m_blfKey(blfKey), m_n(neighbours) {}

    void MenuBar1_ItemClick(ui::MenuItem& item);

    // The statistics viewer: brought to the front when it runs, else started.
    void Start_Statistic();

private:
    // caption: the chosen item's, every character kept.
    bool menuCommand(const QByteArray& key, const QString& caption);
    bool numberedCommand(const QByteArray& key, const QString& caption);
    // The asking commands' dialog, placed beside the toolbar.
    InputRequest besideToolbar(int prompt, int title);
    QByteArray askBesideToolbar(int prompt, int title);
    // A forwarding or night-service target: refused, the dialog open, while it
    // holds a letter Windows-1252 has not.
    QByteArray askTargetBesideToolbar(int title, const QByteArray& target);
    // False, after telling the operator, for a message text the telephone
    // system cannot take.
    bool infoTextSendable(const QString& text);
    // A field (from 1) of the selected result row, as the phone book gave it.
    QString selectedResultField(int field) const;

    ConsoleCore& m_core;
    frm_main& m_window;
    LinkCommands& m_link;
    const BlfEditContext& m_blfKey;
    Neighbours m_n;
};

} // namespace pultora
