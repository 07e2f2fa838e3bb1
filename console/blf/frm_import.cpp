/*
 * Shows the ports that have a number as a sorted list, with a button that switches on the caller's
 * copy mode. Form_Load restores the saved place and fills the list while events keep running, so
 * the window can be closed halfway through. Form_Unload saves the place, hides the window and
 * leaves its deletion to the event loop. Both act only once per window, so a window that was
 * closed is not loaded again but replaced.
 */
#include "console/blf/frm_import.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/protocol/PortRecords.h"
#include "console/window/Geometry.h"
#include "controls/knopra/KnopraEnums.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/ini/IniNames.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/WindowKind.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace pultora {
namespace {

// Rounds to a whole number, a half going to the even neighbour: 7.5 and 8.5 both give 8.
QByteArray numberText(double v) { return QByteArray::number(qint64(std::nearbyint(v))); }

} // namespace

frm_import::frm_import(ConsoleCore& core, ComRegistry& registry, const PortRecords& ports, bool& importCopyMode,
                       QWidget* owner)
    : QWidget(owner, ui::windowFlagsOf(ui::WindowKind::FixedDialog)),
      m_core(core), m_ports(ports), m_importCopyMode(importCopyMode)
{
    setObjectName(QStringLiteral("frm_import"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    const auto px = [tx](double twips) { return twipsToPixels(twips, tx); };
    const auto py = [ty](double twips) { return twipsToPixels(twips, ty); };
    ui::makeFixedWindow(this, ui::WindowKind::FixedDialog, QSize(px(3090), py(8835)));

    m_form = std::make_unique<ComContainer>(&registry, this);
    ComError err;
    m_copyButton = m_form->add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("CopyButton"), -1,
                               nullptr, &err);
    if (m_copyButton) {
        m_copyButton->setLeft(120);
        m_copyButton->setTop(60);
        m_copyButton->setWidth(2865);
        m_copyButton->setHeight(375);
        m_copyButton->setVisible(true);
        m_copyClick = new ComEventSink(m_copyButton->control(), {QStringLiteral("Click")},
                                       [this](const ComEvent&) { CopyButton_Click(); }, this);
    } else {
        // The window goes on without its button; later uses of m_copyButton therefore test it for
        // null.
        m_core.Write_ErrorLog({QByteArray::number(err.number) + ": " + err.description.toUtf8(), "frm_import",
                               "CopyButton " + QByteArray(knopra::kButtonProgId)});
    }

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setGeometry(px(90), py(450), px(2895), py(8250));
    // First in the tab order.
    if (m_copyButton && m_copyButton->widget())
        setTabOrder(m_list, m_copyButton->widget());
}

// The container goes first, while the window's other members still exist.
frm_import::~frm_import() { m_form.reset(); }

ComControlSite* frm_import::CopyButton() const { return m_copyButton; }

// Orders by folded bytes, not by numeric value: "100" comes before "20". When one text is the
// beginning of the other, the shorter comes first.
bool frm_import::lessThan(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = ini::foldCase(uchar(a.at(i))), y = ini::foldCase(uchar(b.at(i)));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// Finds the place by halving, which relies on the list being sorted already, so lines should enter
// only through here. With lines sorting as 20 and 30, a second 20 is below 30 (hi = 1) but not
// below 20 (lo = 1), and goes in at row 1.
void frm_import::addLine(const QByteArray& text)
{
    // After the lines that sort equal, so that equal lines keep the order they came in.
    int lo = 0, hi = m_list->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (lessThan(text, line(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    auto* item = new QListWidgetItem(ui::screenText(text));
    // The original bytes travel with the item, because sorting and line() need them and not the
    // converted screen text.
    item->setData(Qt::UserRole, text);
    m_list->insertItem(lo, item);
}

// A row outside the list gives an empty array.
QByteArray frm_import::line(int row) const
{
    const QListWidgetItem* item = m_list->item(row);
    return item ? item->data(Qt::UserRole).toByteArray() : QByteArray();
}

void frm_import::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // Guards against deletion during the event passes below; m_unloaded may be read only after
    // this pointer has been tested.
    QPointer<frm_import> self(this);
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    m_left = Val(m_core.GetSetting(setting::Import::Left));
    m_top = Val(m_core.GetSetting(setting::Import::Top));
    // Kept beside the exact twips, so that the unload can tell whether the window was moved.
    m_placedAt = QPoint(twipsToPixels(m_left, tx), twipsToPixels(m_top, ty));
    move(m_placedAt);

    setWindowTitle(ui::screenText(m_core.lese_Sprache(1046)));
    if (m_copyButton)
        dispatch::put(m_copyButton, QStringLiteral("Caption"), ui::screenText(m_core.lese_Sprache(1056)));

    for (int i = PortRecords::First; i <= PortRecords::Last; ++i) {
        const Port_Rec& port = m_ports.at(i);
        // The tab parts number and name within the one line that is stored and sorted.
        if (!port.Nummer.isEmpty())
            addLine(port.Nummer + '\t' + port.Name);
        QCoreApplication::processEvents();
        // The window may have been closed meanwhile.
        if (!self || m_unloaded)
            return;
    }
}

void frm_import::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before anything else, so that a second call returns at once and the filling loop in
    // Form_Load stops after its current event pass.
    m_unloaded = true;
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    // An unmoved window saves what it was given, whichever of frame or client
    // the window manager put at that place. A moved one saves its frame's
    // place: the load moves a window that has no native window yet, and such
    // a move places the frame.
    const QPoint frame = frameGeometry().topLeft(), client = geometry().topLeft();
    // Converting back from pixels would shift the stored place: at 15 twips per pixel, 100 twips
    // is no whole pixel and would return as 90 or 105.
    const bool unmoved = frame == m_placedAt || client == m_placedAt;
    const QPoint now = frame;
    m_core.SaveSetting(setting::Import::Left, numberText(unmoved ? m_left : now.x() * tx));
    m_core.SaveSetting(setting::Import::Top, numberText(unmoved ? m_top : now.y() * ty));
    hide();
    // Deferred, because the close can arrive during the event pass in Form_Load, with this
    // object's methods still on the call stack.
    deleteLater();
}

// Copies nothing itself: it sets the flag the caller passed in by reference, which must outlive
// this window and stays set after the unload.
void frm_import::CopyButton_Click() { m_importCopyMode = true; }

void frm_import::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

} // namespace pultora
