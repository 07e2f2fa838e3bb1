/*
 * Carries out key edits by writing the key file first and only then bringing the screen into step.
 * A single key is updated property by property, while a move or an import reloads the whole page
 * through BlfPages. The page and the port-list window can close while events run, so they are held
 * by guarded pointers or fetched again between steps.
 */
#include "console/blf/BlfKeyEditing.h"

#include "console/blf/BlfKeyFile.h"
#include "console/blf/BlfKeyStore.h"
#include "console/blf/BlfPages.h"
#include "console/blf/BlfPortList.h"
#include "console/blf/frm_Blf.h"
#include "console/blf/frm_import.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "platform/com/ComControlSite.h"
#include "platform/com/ComDispatch.h"
#include "platform/ui/ScreenText.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <limits>

namespace pultora {
namespace {

// Same rule as BlfPages::keysOf: BLF1 in any case is page 1, anything else page 2.
int pageOf(const QByteArray& section) { return section.toUpper() == "BLF1" ? 1 : 2; }

} // namespace

// Only logs: Set_BLF_Key and Move_BLF_Keys give up after it, the import goes on with the next
// selected line.
void BlfKeyEditing::cannotWrite(const char* operation, const QByteArray& section, int index)
{
    m_core.Write_ErrorLog({"75: Path/File access error", operation,
                           section + " " + QByteArray::number(index) + " " + m_core.paths().File_UserCfg.toLocal8Bit()});
}

void BlfKeyEditing::Set_BLF_Key(const QByteArray& section, int16_t index, const QByteArray& number,
                                const QByteArray& name, int16_t mode)
{
    // Mode 1 puts a number on the key, 2 frees it, 3 makes it a heading; other modes change
    // nothing.
    if (mode < 1 || mode > 3)
        return;
    // Mode 3 stores the number as passed, so the entry reads back as a heading only when the
    // caller passes XXX.
    const QByteArray value = mode == 2 ? QByteArray() : blfkeys::entryValue(number, name);
    if (!blfkeys::writeEntries(m_core.paths().File_UserCfg, section, {{index, value}})) {
        cannotWrite("Set_BLF_Key", section, index);
        return;
    }
    const int n = pageOf(section);
    // Bounded by the table: a key beyond the stored count keeps no number.
    m_pages.keys(n).set(index, mode == 1 ? number : QByteArray());

    QPointer<frm_Blf> page = m_pages.page(n);
    if (!page)
        return;
    QPointer<ComControlSite> key = page->BT_BLF(index);
    // Every property repaints the key and lets events run: the page may close between two.
    const auto set = [&](const char* property, const QVariant& v) {
        // A false result ends the && chains below, so nothing more is put on a closed page.
        if (!page || page->isUnloaded() || !key)
            return false;
        dispatch::put(key, QString::fromLatin1(property), v);
        return true;
    };
    const quint32 idle = m_core.colors().ColorBlfIdle;
    switch (mode) {
    case 1: {
        const bool bold = BlfPageSettings::read(m_core, section).Bold != 0;
        // The tag of key 0 tells how the page is labelled: with number 4711 and name Lobby, tag 1
        // gives caption Lobby and tooltip 4711, anything else the reverse.
        ComControlSite* key0 = page->BT_BLF(0);
        const bool showsNames = key0 && key0->tag() == QLatin1String("1");
        set("Image", QPixmap()) && set("FontBold", bold) && set("FontUnderline", false)
            && set("Caption", ui::screenText(showsNames ? name : number))
            && set("ToolTipText", ui::screenText(showsNames ? number : name));
        break;
    }
    case 2:
        set("FontUnderline", false) && set("FontBold", false) && set("Caption", QString())
            && set("ToolTipText", QString()) && set("BackColor", idle) && set("Image", QPixmap());
        break;
    case 3:
        set("Caption", ui::screenText(name)) && set("FontUnderline", true) && set("FontBold", true)
            && set("BackColor", idle) && set("Image", QPixmap()) && set("ToolTipText", QString());
        break;
    }
}

void BlfKeyEditing::Move_BLF_Keys(const QByteArray& section, int16_t index, int16_t mode)
{
    // With a Totalcount of 0, last is -1 and every index is refused.
    const int last = BlfPageSettings::read(m_core, section).Totalcount - 1;
    if (index < 0 || index > last)
        return;
    if (!blfkeys::moveEntries(m_core.paths().File_UserCfg, section, index, last, mode == 1)) {
        cannotWrite("Move_BLF_Keys", section, index);
        return;
    }
    const int n = pageOf(section);
    if (frm_Blf* page = m_pages.page(n)) {
        QPointer<frm_Blf> alive(page);
        if (ComControlSite* key = page->BT_BLF(index))
            dispatch::put(key, QStringLiteral("Image"), QPixmap());
        if (alive && !alive->isUnloaded())
            m_pages.Load_BLF_Captions(*alive, setting::Blf::Page(n));
    }
    // The caption reload puts the keys back to the idle colour without pictures, so the line
    // states have to be painted again.
    m_pages.Refresh_BLF_Status();
}

void BlfKeyEditing::Import_BLF_Liste(const QByteArray& section, QWidget* pageWindow, int16_t firstIndex)
{
    QPointer<frm_Blf> page = qobject_cast<frm_Blf*>(pageWindow);
    // Remembers whether there was a page at the start: an import without one runs to its end, one
    // whose page closes stops.
    const bool forPage = page && !page->isUnloaded();
    const auto pageGone = [&] { return forPage && (!page || page->isUnloaded()); };
    // Read afresh after every line: events run between the lines, and the
    // port-list window may close meanwhile (then no line is selected any more).
    int index = firstIndex;
    // index is an int, so it can pass 32767 and end the loop instead of wrapping.
    for (int row = 0; index <= std::numeric_limits<int16_t>::max(); ++row) {
        frm_import* list = m_portList.window();
        if (!list || row >= list->List1().count())
            break;
        QListWidgetItem* item = list->List1().item(row);
        if (!item->isSelected())
            continue;
        list->List1().setCurrentItem(item, QItemSelectionModel::NoUpdate);
        const QByteArray text = list->line(row);
        item->setSelected(false);
        const QByteArray number = Get_Piece(text, "\t", 1);
        const QByteArray name = Get_Piece(text, "\t", 2);
        if (!blfkeys::writeEntries(m_core.paths().File_UserCfg, section,
                                   {{index, blfkeys::entryValue(number, name)}}))
            cannotWrite("Import_BLF_Liste", section, index);
        // Moves on after a failed write too: from firstIndex 5, the third selected line belongs to
        // key 7 even if the second was not written.
        ++index;
        QCoreApplication::processEvents();
        if (pageGone())
            return;
    }
    if (page && !page->isUnloaded())
        m_pages.Load_BLF_Captions(*page, section);
    m_pages.Refresh_BLF_Tasten();
}

void BlfKeyEditing::Refresh_BLF_Tasten() { m_pages.Refresh_BLF_Tasten(); }

void BlfKeyEditing::SetPageResizerAttached(QWidget* page, bool attached)
{
    // A null pointer or another kind of widget is ignored.
    if (auto* blf = qobject_cast<frm_Blf*>(page))
        blf->setResizerAttached(attached);
}

} // namespace pultora
