// The captions, tooltips and text styles of a page's keys from the key file.
#include "console/blf/BlfKeyFile.h"
#include "console/blf/BlfPages.h"
#include "console/blf/frm_Blf.h"
#include "console/core/ConsoleCore.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/ScreenText.h"

#include <QPixmap>

namespace pultora {
namespace {

bool holds(ComControlSite* key, dispatch::PropertyReader& property, const QVariant& value)
{
    const QVariant now = property.read(key);
    if (value.metaType() == QMetaType::fromType<QPixmap>()) {
        const QPixmap held = now.value<QPixmap>(), wanted = value.value<QPixmap>();
        return held.isNull() ? wanted.isNull() : !wanted.isNull() && held.cacheKey() == wanted.cacheKey();
    }
    return now.isValid() && now == value;
}

} // namespace

void BlfPages::Load_BLF_Captions(frm_Blf& target, const QByteArray& section)
{
    QPointer<frm_Blf> page(&target);
    const BlfPageSettings s = BlfPageSettings::read(m_core, section);
    BlfKeyTable& table = keysOf(section);
    table.reset(s.Totalcount);
    const quint64 generation = table.generation();
    // Each property of a key repaints it and lets events run: the page may
    // close, or its keys be loaded afresh, between any two steps.
    int i = 0;
    const auto still = [&] { return page && !page->isUnloaded() && table.generation() == generation && i < page->keyCount(); };
    // A value the key already holds is not written again: a key just built
    // holds most of them, and every write costs a look-up, a conversion and a
    // change report for nothing.
    struct Property {
        QString name;
        dispatch::PropertyReader reader;
        explicit Property(const QString& n) : name(n), reader(n) {}
    };
    const auto set = [&](Property& property, const QVariant& v) {
        if (!still())
            return false;
        ComControlSite* key = page->BT_BLF(i);
        if (!key || holds(key, property.reader, v))
            return true;
        dispatch::put(key, property.name, v);
        return still();
    };
    const quint32 idle = m_core.colors().ColorBlfIdle;
    // The properties of the ten writes per key, looked up once for the walk.
    Property caption(QStringLiteral("Caption")), toolTip(QStringLiteral("ToolTipText")),
        underline(QStringLiteral("FontUnderline")), bold(QStringLiteral("FontBold")), image(QStringLiteral("Image")),
        backColor(QStringLiteral("BackColor"));
    for (i = 0; still(); ++i) {
        if (!(set(caption, QString()) && set(toolTip, QString()) && set(underline, false) && set(bold, false)
              && set(image, QPixmap()) && set(backColor, idle)))
            return;
    }
    for (i = 0; still(); ++i) {
        BlfKeyEntry entry;
        // Keys beyond the stored count (it was lowered while the page was open) stay free.
        if (i < table.size())
            entry = BlfKeyEntry::parse(readBlfKeyEntry(m_core, section, i));
        const BlfKeyDisplay d = displayOf(entry, s);
        table.set(i, d.tableEntry);
        if (!(set(bold, d.bold) && set(caption, ui::screenText(d.caption)) && set(toolTip, ui::screenText(d.toolTip))
              && set(underline, d.underline)))
            return;
        keyStepEvents();
    }
}

} // namespace pultora
