// The main window's menus, language captions, call-bar groups, list columns
// and what happens after the settings dialog.
#include "console/window/frm_main.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/window/CompanionWindows.h"
#include "console/window/MenuTree.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QLabel>
#include <exception>

namespace pultora {
namespace {

// Fills the menus, the call bar's groups and the list columns, and refreshes them when settings or
// the language change. Building and captioning are separate: BuildMenues and Load_listbox create
// the entries, while MakeMenuStrings and make_strings only write texts onto them and can run
// again. Message and group entries are fixed in number; they are renamed, shown or hidden, not
// added. check_after_Setup ties this together after the settings dialog. The helper here drops std
// exceptions, so that one failing step does not stop the ones behind it.
template <typename F>
void skipOnFailure(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

QByteArray numbered(const char* prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n);
}

} // namespace

void frm_main::Load_listbox()
{
    m_barMain->setIconList(&m_image1);
    m_barMain->addGroup("B1", m_core.lese_Sprache(1000), true);
    m_barMain->addGroup("B2", m_core.lese_Sprache(1001), true);
    // Texts 1032 to 1037 head columns 1 to 6; the four without caption after them become columns 7
    // to 10, which are squeezed to width 5 below.
    for (int t = 1032; t <= 1037; ++t)
        m_list1->addColumn(QByteArray(), m_core.lese_Sprache(t));
    for (int i = 0; i < 4; ++i)
        m_list1->addColumn(QByteArray(), QByteArray());
    m_list1->loadColumnWidths("Phonebook", "Width", m_core.paths().File_UserCfg);
    // Set after the saved widths, so that no saved width brings the hidden fields into view.
    for (int c = 7; c <= 10; ++c)
        m_list1->setColumnWidth(c, 5);
    m_list2->addColumn(QByteArray(), m_core.lese_Sprache(1032));
    m_list2->addColumn(QByteArray(), m_core.lese_Sprache(1803, "Statistik"));
    m_list2->addColumn(QByteArray(), m_core.lese_Sprache(92048));
    m_list2->loadColumnWidths("StatusList", "Width", m_core.paths().File_UserCfg);
}

void frm_main::BuildMenues()
{
    ui::MenuBar& bar = *m_menuBar;
    bar.setImageList(&m_imageList1);
    bar.setStyle(ValInt(m_core.GetSetting(setting::Setup::MenuStyle)));
    switch (bar.style()) {
    case 1: bar.setColor1(0xE0E0E0); break;
    case 2: bar.setColor2(0xFFC0C0); break;
    case 4: bar.setColor1(0xC0C0C0); break;
    default: break;
    }

    const std::vector<MenuRow>& tree = menuTree();
    // Top entries and popup roots go in first, because the second pass looks up each row's parent
    // with bar.item. A row whose parent is itself a submenu must therefore stand after it in the
    // table.
    for (const MenuRow& row : tree)
        if (row.parent.isEmpty())
            bar.addItem(QByteArray(), row.key, nullptr);
    for (const QByteArray& root : menuPopupRoots())
        bar.addPopupRoot(root);
    for (const MenuRow& row : tree) {
        if (row.parent.isEmpty())
            continue;
        ui::MenuItem& parent = bar.item(row.parent);
        ui::MenuImage image = ui::MenuImage::byKey(row.image);
        if (row.indicatorPicture >= 0) {
            const QLabel* pic = m_lmPic[row.indicatorPicture];
            image = ui::MenuImage::fromPicture(QIcon(pic->pixmap()));
        }
        const QByteArray caption = row.separator() ? QByteArray("-") : row.blank ? QByteArray(" ") : QByteArray();
        bar.addItem(caption, row.key, &parent, image, row.shortcut);
        if (row.hidden)
            bar.item(row.key).setVisible(false);
    }
    MakeMenuStrings();
}

// Two entries show the configured targets from the settings and not a language text. Rows with
// text 0 keep the caption they have.
void frm_main::MakeMenuStrings()
{
    ui::MenuBar& bar = *m_menuBar;
    for (const MenuRow& row : menuTree()) {
        if (row.key == "umltgziel")
            bar.item(row.key).setCaption(m_core.GetSetting(setting::Setup::Forward));
        else if (row.key == "Nachtziel")
            bar.item(row.key).setCaption(m_core.GetSetting(setting::Setup::Night));
        else if (row.text != 0)
            bar.item(row.key).setCaption(m_core.lese_Sprache(row.text));
    }
}

void frm_main::make_strings()
{
    // A failure in the menu texts is swallowed, so the headers below still change language.
    skipOnFailure([this] { MakeMenuStrings(); });
    m_barMain->setGroupHeader(m_barMain->groupNumber("B1"), m_core.lese_Sprache(1000));
    m_barMain->setGroupHeader(m_barMain->groupNumber("B2"), m_core.lese_Sprache(1001));
    for (int c = 1; c <= 6; ++c)
        m_list1->setColumnCaption(c, m_core.lese_Sprache(1031 + c));
    m_list2->setColumnCaption(1, m_core.lese_Sprache(1032));
    m_list2->setColumnCaption(2, m_core.lese_Sprache(1803, "Statistik"));
    m_list2->setColumnCaption(3, m_core.lese_Sprache(92048));
    setStatusLine(QByteArray());
}

void frm_main::Load_grp_menue()
{
    // All fifteen are hidden first, so a group removed from the settings does not linger.
    for (int i = 1; i <= 15; ++i)
        setMenuVisible(numbered("StatusGrp", i), false);
    try {
        const auto entries = m_core.GetAllSettings(setting::Group);
        if (!entries || entries->isEmpty())
            return;
        int n = 0;
        for (const auto& entry : *entries) {
            if (entry.first.isEmpty())
                continue;
            // n counts the shown entries, not the stored ones: from the names A, empty, B the
            // first two items become A and B without a gap.
            ui::MenuItem& item = m_menuBar->item(numbered("StatusGrp", n + 1));
            item.setCaption(entry.first);
            item.setVisible(true);
            if (++n == 15)
                break;
        }
    } catch (const std::exception&) {
        // The items shown up to here stay shown.
    }
}

void frm_main::Load_Msg_Menue()
{
    // Here the number is tied to the setting: text i sits at MsgTxt[i - 1], and an empty text
    // leaves its own entry hidden, so the others keep their numbers.
    for (int i = 1; i <= 5; ++i) {
        const QString text = m_core.settings().text(setting::Setup::MsgTxt[i - 1]);
        setMenuVisible(numbered("Msg", i), false);
        setMenuVisible(numbered("TMsg", i), false);
        if (text.isEmpty())
            continue;
        for (const char* prefix : {"Msg", "TMsg"}) {
            setMenuText(numbered(prefix, i), text);
            setMenuVisible(numbered(prefix, i), true);
        }
    }
}

void frm_main::Popup_speedDialMenu(const QPoint& globalPos)
{
    // Texts are read at each opening, so a changed setting shows without a reload. An entry with
    // an empty text is only hidden and keeps its old caption.
    for (int i = 1; i <= 5; ++i) {
        const QString text = m_core.settings().text(setting::Setup::MsgTxt[i - 1]);
        if (!text.isEmpty())
            setMenuText(numbered("MsgSP", i), text);
        setMenuVisible(numbered("MsgSP", i), !text.isEmpty());
    }
    if (ui::MenuItem* root = m_menuBar->find("MenuPopupSpeed"))
        m_menuBar->popup(*root, globalPos);
}

void frm_main::check_after_Setup()
{
    m_core.Warte(0.3);
    m_directory.setPhoneBookType(ValInt(m_core.GetSetting(setting::Sonstiges::UsedPhoneBook)));
    const QPair<QString, QString> language = m_core.Language_Paths();
    if (language.first != m_core.paths().File_Language) {
        m_core.Set_Language_Paths(language.first, language.second);
        make_strings();
        if (m_core.flags().ToolbarShown)
            m_companions.Make_Toolbar_Strings();
        m_core.Load_Std_Texte();
    }
    m_link.check_attendant_server(0);
    Load_Msg_Menue();
    Load_grp_menue();
    const int usedPort = ValInt(m_core.GetSetting(setting::Setup::UsedPort));
    if (usedPort != m_link.InterfaceType()) {
        // The open interface is closed while the old type is still set, then the new type is
        // started. With an unchanged port the connection is left alone.
        m_link.CloseInterface();
        m_link.setInterfaceType(usedPort);
        m_link.init_systemInterface();
    }
}

} // namespace pultora
