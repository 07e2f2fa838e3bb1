// Line states on the speed button and on the keys of the shown pages.
#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"
#include "console/core/ConsoleCore.h"
#include "console/protocol/PortRecords.h"
#include "console/window/frm_main.h"
#include "platform/com/ComControlSite.h"

#include <QLabel>
#include <QPixmap>
#include <QVariant>

namespace pultora {
namespace {

// The indicator pictures of the main window that the paints show.
QPixmap pictureOf(const frm_main* main, BlfPaint::Picture which)
{
    if (!main || which == BlfPaint::Picture::None)
        return {};
    const char* name = which == BlfPaint::Picture::ReceivedInfo ? "Lm_Pic_1"
                       : which == BlfPaint::Picture::Forwarded  ? "Lm_Pic_2"
                                                                 : "PictureStop";
    const QLabel* label = main->findChild<QLabel*>(QLatin1String(name));
    return label ? label->pixmap() : QPixmap();
}

} // namespace

bool BlfPages::applyPaint(QObject* control, const char* pictureProperty, const BlfPaint& paint,
                          const std::function<bool()>& stillThere)
{
    // A picture goes on first and the idle colour under it; a colour goes on
    // first and the picture off after it. Every change repaints the control at
    // once; what it shows already is not set again.
    const auto setPicture = [&](const QPixmap& picture) {
        const QPixmap now = control->property(pictureProperty).value<QPixmap>();
        if (now.isNull() && picture.isNull())
            return true;
        if (!now.isNull() && now.cacheKey() == picture.cacheKey())
            return true;
        control->setProperty(pictureProperty, picture);
        return stillThere();
    };
    const auto setBackColor = [&] {
        if (control->property("BackColor").toUInt() == paint.backColor)
            return true;
        control->setProperty("BackColor", paint.backColor);
        return stillThere();
    };
    if (paint.picture != BlfPaint::Picture::None)
        return setPicture(pictureOf(mainWindow, paint.picture)) && setBackColor();
    return setBackColor() && setPicture(QPixmap());
}

void BlfPages::PaintBlfState(const QByteArray& number, int state, bool speedButtonOnly)
{
    if (state == LineState::NoChange)
        return;
    const BlfPaint paint = paintOf(m_core.colors(), state);
    if (mainWindow && mainWindow->speedButtonCaption() == number) {
        QPointer<QWidget> speed = mainWindow->findChild<QWidget*>(QStringLiteral("SpeedBt"));
        if (speed)
            applyPaint(speed, "Picture", paint, [&speed] { return !speed.isNull(); });
    }
    if (speedButtonOnly)
        return;
    // Pending events run once per report, before the first shown page is
    // walked, so that a single report keeps the pages responsive; in a whole
    // port list of reports the posted events run at each report and the
    // window system, sockets and timers are looked at once per few
    // milliseconds, so that the list is not spent in the event loop.
    bool eventsRan = false;
    for (int n = 1; n <= 2; ++n) {
        if (!shownFlag(n))
            continue;
        if (!eventsRan) {
            eventsRan = true;
            m_reportEvents.pass();
        }
        paintKeys(n, number, paint);
    }
}

bool BlfPages::showsNumber(const QByteArray& number)
{
    if (mainWindow && mainWindow->speedButtonCaption() == number)
        return true;
    for (int n = 1; n <= 2; ++n)
        if (shownFlag(n) && keys(n).carries(number))
            return true;
    return false;
}

void BlfPages::paintKeys(int n, const QByteArray& number, const BlfPaint& paint)
{
    QPointer<frm_Blf> p = page(n);
    BlfKeyTable& table = keys(n);
    const quint64 generation = table.generation();
    const auto still = [&] { return p && !p->isUnloaded() && shownFlag(n) && table.generation() == generation; };
    for (const int i : table.indexesOf(number)) {
        if (!still())
            return;
        // Bounded by the keys that exist and by the table, whichever ends first;
        // an entry changed while events ran is looked at again.
        if (i >= p->keyCount() || table.at(i) != number)
            continue;
        if (QWidget* key = p->keyWidget(i))
            if (!applyPaint(key, "Image", paint, still))
                return;
    }
}

} // namespace pultora
