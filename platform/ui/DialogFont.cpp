/*
 * Supplies the dialog font and its narrow variant, makes the first the application's default, and
 * switches a label to the narrow family when its text is too wide.
 */
#include "platform/ui/DialogFont.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>

namespace pultora::ui {
namespace {
const QString kFamily = QStringLiteral("Liberation Sans");
const QString kNarrowFamily = QStringLiteral("Liberation Sans Narrow");
} // namespace

QFont dialogFont()
{
    QFont f(kFamily);
    f.setPointSize(8);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont narrowDialogFont()
{
    QFont f = dialogFont();
    f.setFamily(kNarrowFamily);
    return f;
}

void useDialogFont()
{
    // Without the font installed, the metric twin's own name is the next best.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {kFamily, QStringLiteral("Arial")});
    QApplication::setFont(dialogFont());
}

void fitLabel(QLabel* label, int room)
{
    if (!label || label->sizeHint().width() <= room)
        return;
    // Starts from the label's own font, so its size and weight stay and only the family changes.
    QFont narrow = label->font();
    narrow.setFamily(narrowDialogFont().family());
    label->setFont(narrow);
    label->adjustSize();
}

} // namespace pultora::ui
