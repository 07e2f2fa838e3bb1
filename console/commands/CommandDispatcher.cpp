/*
 * Turns a clicked menu item into its command in two steps: menuCommand compares the key with fixed
 * names, and what it does not know goes to numberedCommand, which recognises families such as
 * "Msg1" to "Msg5". Both return true once the key is theirs, even if the operator cancelled or
 * nothing was sent. Many items carry their data in the caption, so whoever fills the menu also
 * decides what is dialled or sent. The BLF key record and the main window's selection supply the
 * rest.
 */
#include "console/commands/CommandDispatcher.h"

#include "console/window/BlfEditContext.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/commands/BlfKeyCommands.h"
#include "console/window/CompanionWindows.h"
#include "console/commands/LinkCommands.h"
#include "console/commands/PhoneBookCommands.h"
#include "console/protocol/TextRefusals.h"
#include "console/window/PortListWindow.h"
#include "console/window/ServiceWindows.h"
#include "console/window/SettingsDialog.h"
#include "console/service/SupportMail.h"
#include "console/window/frm_main.h"
#include "platform/codepage/Cp1252.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QDir>
#include <cmath>

namespace pultora {
namespace {

// n when key is prefix followed by n (first <= n <= last) written as the
// menu writes it, else -1.
int familyNumber(const QByteArray& key, const char* prefix, int first, int last)
{
    const QByteArray p(prefix);
    if (!key.startsWith(p))
        return -1;
    // Length and ending must both fit, so "BLF10" is not taken for 1 or 0, "BLF07" gives -1, and
    // "MsgSP3" does not count as a member of "Msg".
    for (int n = first; n <= last; ++n)
        if (key.size() == p.size() + QByteArray::number(n).size() && key.endsWith(QByteArray::number(n)))
            return n;
    return -1;
}

} // namespace

void CommandDispatcher::MenuBar1_ItemClick(ui::MenuItem& item)
{
    // The caption as shown: a mail or a calendar lookup takes every letter of
    // it, a command to the telephone system its Windows-1252 form.
    const QByteArray key = item.key();
    const QString caption = item.text();
    if (!menuCommand(key, caption))
        numberedCommand(key, caption);
}

InputRequest CommandDispatcher::besideToolbar(int prompt, int title)
{
    InputRequest r;
    r.prompt = m_core.lese_Sprache(prompt);
    r.title = m_core.lese_Sprache(title);
    r.caption1 = m_core.Std_Text(1024);
    r.caption2 = m_core.Std_Text(1025);
    // Without toolbar geometry the request keeps its default place. Otherwise the dialog starts at
    // half the bar's height and one bar width to its left: top 100, height 30, left 400 and width
    // 50 give top 115 and left 350. nearbyint normally rounds a half to the even number, so 112.5
    // becomes 112.
    if (const auto bar = m_window.ToolbarGeometry()) {
        r.top = int(std::nearbyint(bar->top + bar->height / 2.0));
        r.left = bar->left - bar->width;
    }
    return r;
}

QByteArray CommandDispatcher::askBesideToolbar(int prompt, int title)
{
    return m_core.Show_Input(besideToolbar(prompt, title));
}

QByteArray CommandDispatcher::askTargetBesideToolbar(int title, const QByteArray& target)
{
    // The request's title is used again in the refusal message, so the operator sees which
    // question it belongs to.
    const InputRequest r = besideToolbar(1022, title);
    return m_core.Show_InputForSystem(r, TargetNotStored(r.title, target));
}

bool CommandDispatcher::infoTextSendable(const QString& text)
{
    // Checked on the full text before any conversion, because the Windows-1252 form no longer
    // shows which letters were lost.
    if (codepage::holdsAll(text))
        return true;
    m_core.prompter().MsgBoxText(StoredInfoTextNotSent(text), Msg::OkOnly | Msg::Exclamation, m_core.App_Title());
    return false;
}

QString CommandDispatcher::selectedResultField(int field) const
{
    // The selection is read when the command runs, not when the menu opened.
    ui::ListControl& list = m_window.roListBox1();
    return list.rowField(list.selectedIndex(), field);
}

bool CommandDispatcher::menuCommand(const QByteArray& key, const QString& caption)
{
    // Numbers and addresses of the phone-book menu stand behind a blank.
    const QString value = caption.trimmed();
    if (key == "Toolbar") {
        m_window.companions().showToolbar(&m_window);
    } else if (key == "Blf") {
        // The busy pointer is set only around the opening of the BLF windows and must be taken
        // back on the same path.
        m_window.setBusyPointer(true);
        m_window.companions().Show_BLF_Forms();
        m_window.setBusyPointer(false);
    } else if (key == "Einstellungen") {
        m_n.settings.Show_frm_setup(&m_window);
        // Runs after the settings call returns, so that the main window takes up what was changed
        // there.
        m_window.check_after_Setup();
    } else if (key == "exit") {
        m_window.close();
    } else if (key == "SearchName" || key == "popB_SearchName") {
        m_n.phoneBook.Suche_Telefonbuch(0);
    } else if (key == "SearchCompany" || key == "popB_SearchCompany") {
        m_n.phoneBook.Suche_Telefonbuch(1);
    } else if (key == "StatusSingle") {
        m_link.show_tln_Status(0, QByteArray());
    } else if (key == "HelpAbout") {
        m_n.service.Show_frm_about(&m_window);
    } else if (key == "HelpHelp") {
        m_core.Show_Help();
    } else if (key == "Msg0") {
        m_link.Sende_Info(m_blfKey.KeyNumber, QByteArray());
    } else if (key == "popVerbinden") {
        m_link.Sende_Transfer();
    } else if (key == "popZur\xfc" "ck") {
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the "c" would become part of the character code.
        m_link.Sende_Return();
    } else if (key == "popHalten") {
        m_link.Sende_Halten();
    } else if (key == "popParken") {
        m_link.Sende_Parken();
    } else if (key == "popTrennen") {
        m_link.Sende_Trennen();
    } else if (key == "popB_Mobil" || key == "popB_Home") {
        // The trimmed value is used, since the result list puts a blank before the number in the
        // caption.
        m_link.Waehle_Nummer(codepage::toWindows1252(value));
    } else if (key == "popB_Email") {
        m_n.mail.Send_SupportMail(caption, QByteArray(), 0, false);
    } else if (key == "popB_Entry") {
        m_n.phoneBook.Show_Book_Details();
    } else if (key == "popB_Termin") {
        // The address comes from the caption of the neighbouring mail item, so it is the one set
        // when the popup was last filled; field 7 comes from the row selected now.
        m_n.service.getUserAppointments(m_window.menuText("popB_Email").trimmed(), selectedResultField(7));
    } else if (key == "popSP_Transfer") {
        const QByteArray speed = m_window.speedButtonCaption();
        if (!speed.isEmpty())
            m_link.Sende_Umlegen(speed);
    } else if (key == "umltgziel") {
        m_link.Sende_Umleitung();
    } else if (key == "umltgchange") {
        const QByteArray destination = askTargetBesideToolbar(2032, "forwarding target");
        // An empty answer keeps the stored target and the caption. The key was still recognised,
        // hence true, which stops the search in the numbered families.
        if (destination.isEmpty())
            return true;
        m_core.SaveSetting(setting::Setup::Forward, destination);
        // The caption is read back from the settings, so the menu shows the target as stored.
        m_window.setMenuCaption("umltgziel", m_core.GetSetting(setting::Setup::Forward));
    } else if (key == "Nachtziel") {
        m_link.Sende_Nachtschaltung();
    } else if (key == "Nachtchange") {
        const QByteArray destination = askTargetBesideToolbar(2031, "night service target");
        if (destination.isEmpty())
            return true;
        m_core.SaveSetting(setting::Setup::Night, destination);
        m_window.setMenuCaption("Nachtziel", destination);
    } else if (key == "MService0") {
        m_link.Sende_Update_Req();
    } else if (key == "MService1") {
        m_n.mail.Send_SupportMail(m_core.settings().text(setting::Sonstiges::Supportadr),
                                  "Need support for " + m_core.Reg_AppName(), 1, true);
    } else if (key == "MService2") {
        m_n.portList.Show_frm_import(&m_window);
    } else if (key == "MService3") {
        Start_Statistic();
    } else if (key == "MService4") {
        m_link.Sende_Wahl_Check(m_link.FeatureCode(K31_FEAT_SILENT_CALL_ON));
    } else if (key == "MService5") {
        m_link.Sende_Wahl_Check(m_link.FeatureCode(K29_FEAT_SCW_ON));
    } else {
        return false;
    }
    return true;
}

bool CommandDispatcher::numberedCommand(const QByteArray& key, const QString& text)
{
    const QByteArray caption = codepage::toWindows1252(text);
    // A message text stored by hand may hold letters the telephone system
    // cannot take; such a text is not sent changed.
    const bool infoText = familyNumber(key, "Msg", 1, 5) >= 0 || familyNumber(key, "MsgSP", 1, 5) >= 0
                          || familyNumber(key, "TMsg", 1, 5) >= 0;
    // Refused before any family acts, so for "TMsg" items the operator is not asked for a number
    // in vain. True marks the item as dealt with.
    if (infoText && !infoTextSendable(text))
        return true;
    int n;
    // The number matters only for the BLF family; elsewhere it just proves membership and the
    // caption carries the data. The order of the branches is free, because exact lengths keep the
    // families apart.
    if ((n = familyNumber(key, "StatusGrp", 1, 15)) >= 0) {
        m_link.show_tln_Status(1, caption);
    } else if ((n = familyNumber(key, "BLF", 0, 13)) >= 0) {
        // BLF5 and BLF9 are separators' places; BLF10 opens the message submenu.
        if (n != 5 && n != 9 && n != 10)
            m_n.blfKeys.Pop_BLF_Function(int16_t(n));
    } else if ((n = familyNumber(key, "Msg", 1, 5)) >= 0) {
        m_link.Sende_Info(m_blfKey.KeyNumber, caption);
    } else if ((n = familyNumber(key, "WW", 0, 10)) >= 0 || (n = familyNumber(key, "TWW", 0, 10)) >= 0) {
        m_link.Waehle_Nummer(caption);
    } else if ((n = familyNumber(key, "MsgSP", 1, 5)) >= 0) {
        // The speed button's caption serves as the number to send to; an empty one sends nothing.
        const QByteArray speed = m_window.speedButtonCaption();
        if (!speed.isEmpty())
            m_link.Sende_Info(speed, caption);
    } else if ((n = familyNumber(key, "TMsg", 1, 5)) >= 0) {
        const QByteArray number = askBesideToolbar(1014, 2019);
        if (!number.isEmpty())
            m_link.Sende_Info(number, caption);
    } else {
        return false;
    }
    return true;
}

void CommandDispatcher::Start_Statistic()
{
    // The title in the operator's language is also what finds a running viewer, so it has to match
    // that window's title. "Statistik" is the fallback text.
    const QByteArray title = m_core.lese_Sprache(1801, "Statistik");
    if (m_core.Activate_Window(title))
        return;
    // A failing start is not reported.
    m_core.shell().StartDetached(QDir(m_core.paths().App_Path).filePath(QStringLiteral("Statistic.dll")),
                                 {m_core.paths().File_Language});
}

} // namespace pultora
