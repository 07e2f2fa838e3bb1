#pragma once
// Making the dialog's controls: each carries its control name (an array
// element as Name_i) and sits at a place given in twips inside its parent.
#include "console/window/Geometry.h"

#include <QString>
#include <QWidget>

namespace pultora::setupui {

struct Twips {
    double left, top, width, height;
};

template <typename W>
W* make(QWidget* parent, const QString& name, const Twips& at)
{
    W* w = new W(parent);
    w->setObjectName(name);
    const double tx = twipsPerPixelX(parent), ty = twipsPerPixelY(parent);
    w->setGeometry(twipsToPixels(at.left, tx), twipsToPixels(at.top, ty), twipsToPixels(at.width, tx),
                   twipsToPixels(at.height, ty));
    return w;
}

inline QString indexed(const char* name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

} // namespace pultora::setupui
