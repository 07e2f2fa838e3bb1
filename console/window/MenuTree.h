#pragma once
// The whole menu tree of the main window as data: bar menus, popup roots and
// their items in display order, with caption text numbers, images and shortcuts.
#include "platform/ui/MenuBar.h"

#include <QByteArray>
#include <vector>

namespace pultora {

struct MenuRow {
    QByteArray key;       // empty for a separator
    QByteArray parent;    // empty for a bar menu; a popup root's or an item's key
    int text = 0;         // language text number of the caption; 0: caption from elsewhere
    QByteArray image;     // key of the menu image list; empty: none
    ui::MenuShortcut shortcut;
    bool blank = false;   // added with the caption " "
    bool hidden = false;  // hidden right after it is added
    int indicatorPicture = -1; // image: the picture of feature indicator n
    bool separator() const { return key.isEmpty(); }
};

// The popup roots in the order they are added.
const std::vector<QByteArray>& menuPopupRoots();
// Every item in the order it is added (bar menus first).
const std::vector<MenuRow>& menuTree();

} // namespace pultora
