#pragma once
// Where a window's captions do not fit: every label, button, check box, frame
// title, tab and picture button of a window that is shown, measured in the
// font it is drawn with. A label sized to its text must not run into a
// neighbour; any other caption must fit inside its control.
#include <QList>
#include <QString>

class QWidget;

namespace layoutcheck {

struct Misfit {
    QString control; // object name, with its window's
    QString text;
    QString why;
};

// The misfits of the widgets of a window that are visible in it now.
QList<Misfit> misfits(QWidget* window);

QString describe(const QList<Misfit>& list);

} // namespace layoutcheck
