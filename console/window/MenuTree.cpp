/*
 * Builds the main window's menus as a flat list of rows, each naming its parent by key. The
 * helpers item(), separator() and numbered() make the rows, and build() adds them in display
 * order. A parent is either one of the popup roots or a row added earlier, so a reader can create
 * the menus in one pass once the roots exist. Both lists are made at their first use and then
 * shared as constants.
 */
#include "console/window/MenuTree.h"

namespace pultora {
namespace {

// Windows virtual-key codes, which run on from F1: F12 is 0x70 + 11 = 0x7B.
constexpr int F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F12 = 0x7B;

MenuRow item(const char* key, const char* parent, int text, const char* image = "",
             ui::MenuShortcut sc = {})
{
    MenuRow r;
    r.key = key;
    r.parent = parent;
    r.text = text;
    r.image = image;
    r.shortcut = sc;
    return r;
}

// The key stays empty, which is what MenuRow::separator() tests.
MenuRow separator(const char* parent)
{
    MenuRow r;
    r.parent = parent;
    return r;
}

// Makes one row of a numbered family: prefix "StatusGrp" with n = 2 gives the key "StatusGrp2".
// The text number stays 0, so the caption has to be set from elsewhere.
MenuRow numbered(const char* prefix, int n, const char* parent, bool hidden)
{
    MenuRow r;
    r.key = QByteArray(prefix) + QByteArray::number(n);
    r.parent = parent;
    r.hidden = hidden;
    return r;
}

std::vector<MenuRow> build()
{
    std::vector<MenuRow> t;
    auto add = [&t](MenuRow r) { t.push_back(std::move(r)); };
    const ui::MenuShortcut none;

    // The bar menus come first because the rows below name them as parents.
    add(item("MenuFile", "", 92029));
    add(item("MenuSearch", "", 92030));
    add(item("MenuStatus", "", 92038));
    add(item("MenuHelp", "", 92031));

    add(item("Toolbar", "MenuFile", 1004, "toolbar", {true, false, F1}));
    add(item("Blf", "MenuFile", 1041, "BLF", {true, false, F2}));
    add(separator("MenuFile"));
    add(item("Einstellungen", "MenuFile", 2034, "setup", {true, false, F12}));
    add(separator("MenuFile"));
    // F4 and F1 each serve two entries of the bar menus; the two flags before the key code tell
    // them apart, so change them only as a pair with the other entry.
    add(item("exit", "MenuFile", 3042, "", {false, true, F4}));

    add(item("SearchName", "MenuSearch", 1005, "find", {true, false, F3}));
    add(item("SearchCompany", "MenuSearch", 1006, "", {true, false, F4}));

    add(item("StatusSingle", "MenuStatus", 92038, "findperson", {true, false, F5}));
    add(separator("MenuStatus"));
    // The first group is written out because it alone carries an image; the loop adds groups 2 to
    // 15.
    add(item("StatusGrp1", "MenuStatus", 0, "GRP"));
    for (int i = 2; i <= 15; ++i)
        add(numbered("StatusGrp", i, "MenuStatus", false));

    add(item("HelpAbout", "MenuHelp", 1026));
    add(item("HelpHelp", "MenuHelp", 92031, "Help", {false, false, F1}));

    // The numbers in these keys follow the position in the menu, separators included: the
    // separators take places 5 and 9, so there is no BLF5 or BLF9.
    add(item("BLF0", "MenuPopupBLF", 3055));
    add(item("BLF1", "MenuPopupBLF", 1007, "new"));
    add(item("BLF2", "MenuPopupBLF", 1008, "del"));
    add(item("BLF3", "MenuPopupBLF", 1009));
    add(item("BLF4", "MenuPopupBLF", 1016));
    add(separator("MenuPopupBLF"));
    add(item("BLF6", "MenuPopupBLF", 1056, "copy"));
    add(item("BLF7", "MenuPopupBLF", 1052, "cut"));
    add(item("BLF8", "MenuPopupBLF", 1053, "paste"));
    add(separator("MenuPopupBLF"));
    add(item("BLF10", "MenuPopupBLF", 1018, "sms"));
    // BLF10 is an item and also the parent of these rows, so it must be added before them.
    add(item("Msg0", "BLF10", 1051));
    add(separator("BLF10"));
    for (int i = 1; i <= 5; ++i)
        add(numbered("Msg", i, "BLF10", false));
    add(item("BLF11", "MenuPopupBLF", 1019, "uml"));
    add(item("BLF12", "MenuPopupBLF", 1020));
    add(item("BLF13", "MenuPopupBLF", 1055));

    add(item("popVerbinden", "MenuPopupAttp", 2001, "verbinden"));
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // of "ck" is one. The key holds the single byte 0xFC, its Latin-1 form, and lookups must use
    // the same byte.
    add(item("popZur\xfc" "ck", "MenuPopupAttp", 2003, "zurueck"));
    add(item("popHalten", "MenuPopupAttp", 2007, "halten"));
    add(item("popParken", "MenuPopupAttp", 2006, "parken"));
    add(item("popTrennen", "MenuPopupAttp", 2002, "trennen"));
    add(item("popWW", "MenuPopupAttp", 2018, "ww"));
    // Eleven rows, WW0 to WW10, start hidden beneath popWW.
    for (int i = 0; i <= 10; ++i)
        add(numbered("WW", i, "popWW", true));

    // Only the first entry spells out its type; the other two are converted to it. These rows have
    // no text number and start with a blank caption.
    for (auto [key, image] : {std::pair{"popB_Mobil", "mobil"}, {"popB_Home", "home"}, {"popB_Email", "mail"}}) {
        MenuRow r = item(key, "MenuPopupBook", 0, image);
        r.blank = true;
        add(r);
    }
    add(item("popB_Entry", "MenuPopupBook", 1040, "contact"));
    add(item("popB_Termin", "MenuPopupBook", 92049, "termin"));
    add(item("popB_SearchName", "MenuPopupBook", 1005, "find"));
    add(item("popB_SearchCompany", "MenuPopupBook", 1006));

    MenuRow transfer = item("popSP_Transfer", "MenuPopupSpeed", 3055);
    // blank wins at the time of adding: the row starts with the caption " " although it has a text
    // number.
    transfer.blank = true;
    add(transfer);
    MenuRow msg = item("popSP_Msg", "MenuPopupSpeed", 1018, "sms");
    msg.blank = true;
    add(msg);
    for (int i = 1; i <= 5; ++i)
        add(numbered("MsgSP", i, "popSP_Msg", false));

    add(item("umltgziel", "MenuPopupTUmltg", 0));
    add(separator("MenuPopupTUmltg"));
    add(item("umltgchange", "MenuPopupTUmltg", 2032));
    add(item("Nachtziel", "MenuPopupTNacht", 0));
    add(separator("MenuPopupTNacht"));
    add(item("Nachtchange", "MenuPopupTNacht", 2031));
    // The toolbar popups for TWW and TMsg hold nothing but hidden rows, so they have no visible
    // item until some are shown.
    for (int i = 0; i <= 10; ++i)
        add(numbered("TWW", i, "MenuPopupTWW", true));
    for (int i = 1; i <= 5; ++i)
        add(numbered("TMsg", i, "MenuPopupTMSG", true));

    add(item("MService0", "MenuPopupTService", 2035, "systemupdate"));
    add(item("MService1", "MenuPopupTService", 2036));
    add(item("MService2", "MenuPopupTService", 1046));
    add(item("MService3", "MenuPopupTService", 92036, "statistic"));
    MenuRow s4 = item("MService4", "MenuPopupTService", 3038);
    // This row and the next take their image from a feature indicator's picture, 9 and 8, and
    // leave the image key empty.
    s4.indicatorPicture = 9;
    add(s4);
    MenuRow s5 = item("MService5", "MenuPopupTService", 90002);
    s5.indicatorPicture = 8;
    add(s5);
    (void)none;
    return t;
}

} // namespace

// These keys appear in the tree only as parents, never as rows, so a new popup needs its root
// listed here too.
const std::vector<QByteArray>& menuPopupRoots()
{
    static const std::vector<QByteArray> roots{"MenuPopupBLF",    "MenuPopupAttp",   "MenuPopupBook",
                                               "MenuPopupSpeed",  "MenuPopupTUmltg", "MenuPopupTNacht",
                                               "MenuPopupTWW",    "MenuPopupTMSG",   "MenuPopupTService"};
    return roots;
}

// The tree is built at the first call; later calls return the same vector, so references to its
// rows stay valid.
const std::vector<MenuRow>& menuTree()
{
    static const std::vector<MenuRow> tree = build();
    return tree;
}

} // namespace pultora
