#pragma once
// The toolbar's image list: pictures 1 to 23 for the function buttons in
// index order, picture 24 for every menu button; 16 x 16 pixels each.
#include <QPixmap>

namespace pultora::pictures {

// Picture n (1..24) of the toolbar's image list; a null picture outside.
QPixmap toolbarPicture(int n);

} // namespace pultora::pictures
