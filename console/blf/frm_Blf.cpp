#include "console/blf/frm_Blf.h"

#include "console/blf/BlfGrid.h"
#include "console/blf/BlfKeyActions.h"
#include "console/blf/BlfKeyFile.h"
#include "console/blf/BlfKeyTable.h"
#include "console/blf/BlfPages.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/window/Geometry.h"
#include "console/window/frm_main.h"
#include "controls/knopra/KnopraEnums.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComElementCopier.h"
#include "platform/com/ComEventSink.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/ScreenText.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <cmath>

namespace pultora {
namespace {

constexpr int kHelpContext = 1002;

QByteArray numberText(double v) { return QByteArray::number(qint64(std::nearbyint(v))); }

void put(QObject* o, const char* name, const QVariant& v)
{
    if (o)
        dispatch::put(o, QString::fromLatin1(name), v); // a failing statement is skipped
}

} // namespace

frm_Blf::frm_Blf(BlfPages& pages, int page) : QWidget(nullptr, Qt::Window), m_pages(pages), m_page(page)
{
    setObjectName(page == 1 ? QStringLiteral("frm_Blf1") : QStringLiteral("frm_Blf2"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_form = std::make_unique<ComContainer>(&pages.registry(), this);
    // The design's MS Sans Serif 8.25 pt is the 8-point dialog face (8.25 is
    // its 11-pixel height rounded to points): the dialog font at 8 points.
    m_form->setFont(ui::dialogFont());
    // The designed size: one column of 25 wide keys.
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    resize(twipsToPixels(1665, tx), twipsToPixels(9445, ty));
    installEventFilter(this);
    addKey0();
}

frm_Blf::~frm_Blf()
{
    m_resizer.detach();
    m_form.reset();
}

QByteArray frm_Blf::readSection() const { return setting::Blf::Page(m_page); }
QByteArray frm_Blf::writeSection() const { return setting::Blf::PlacePage(m_page); }

ComControlSite* frm_Blf::BT_BLF(int i) const { return i >= 0 && i < m_keys.size() ? m_keys.at(i).data() : nullptr; }

QWidget* frm_Blf::keyWidget(int i) const
{
    ComControlSite* s = BT_BLF(i);
    return s ? s->widget() : nullptr;
}

void frm_Blf::addKey0()
{
    ComError err;
    ComControlSite* key0 = m_form->add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("BT_BLF"), 0,
                                       nullptr, &err);
    if (!key0) {
        m_pages.core().Write_ErrorLog({QByteArray::number(err.number) + ": " + err.description.toUtf8(),
                                       objectName().toLatin1(), "BT_BLF_0 " + QByteArray(knopra::kButtonProgId)});
        return;
    }
    m_keys.append(key0);
    put(key0, "BorderStyle", int(knopra::kprGroove));
    put(key0, "Alignment", int(knopra::AlignLeft));
    put(key0, "ImageAlignment", int(knopra::kprLeftOfText));
    put(key0, "PressOffset", false);
    put(key0, "ShowFocus", false);
    put(key0, "Caption", QString());
    key0->setHelpContextId(kHelpContext);
    key0->setLeft(30);
    key0->setTop(30);
    key0->setHeight(345);
    key0->setWidth(1065);
    if (QWidget* w = key0->widget())
        w->installEventFilter(this);
    watchKey(key0, 0);
}

void frm_Blf::watchKey(ComControlSite* key, int index)
{
    QObject* control = key->control();
    if (!control)
        return;
    const auto handler = [this, index](const ComEvent& e) {
        BlfKeyActions* actions = m_pages.keyActions;
        if (!actions || m_unloaded)
            return;
        if (e.name == QLatin1String("Click"))
            actions->BT_BLF_Click(m_page, index);
        else
            actions->BT_BLF_MouseDown(m_page, index, e.value(0).toInt(), e.value(1).toInt(), QCursor::pos());
    };
    new ComEventSink(control, {QStringLiteral("Click"), QStringLiteral("MouseDown")}, handler, key);
}

// ---------------------------------------------------------------- events

void frm_Blf::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    ConsoleCore& core = m_pages.core();
    if (core.flags().ShuttingDown)
        return;
    QPointer<frm_Blf> self(this);
    hide();
    Load_BLF_Form(readSection());
    if (alive(self))
        m_pages.shownFlag(m_page) = true;
}

void frm_Blf::Form_Unload()
{
    if (m_unloaded)
        return;
    Save_BLF_Pos(writeSection());
    setResizerAttached(false);
    m_unloaded = true;
    m_pages.shownFlag(m_page) = false;
    hide();
    m_pages.pageUnloaded(*this);
}

void frm_Blf::Form_Resize()
{
    if (m_unloaded || !m_pages.shownFlag(m_page) || m_pages.core().flags().BlfShowIcon)
        return;
    // Without a task-bar icon a minimised page would be lost: it hides itself.
    setVisible(!(windowState() & Qt::WindowMinimized));
}

void frm_Blf::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frm_Blf::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

bool frm_Blf::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this)
        return keyEvent(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool frm_Blf::keyEvent(QKeyEvent* event)
{
    // The page sees every key before its focused key does.
    if (event->key() == Qt::Key_F1) {
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat())
            m_pages.core().Show_Help(kHelpContext);
        return true;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false; // moves between the keys, as on every window
    // Every other key is a keystroke of the console, and goes no further:
    // characters typed here dial nothing.
    if (event->type() == QEvent::KeyPress)
        if (frm_main* main = m_pages.mainWindow)
            main->ForwardKeyDown(*event, false);
    return true;
}

// ---------------------------------------------------------------- grid, place, size

void frm_Blf::setResizerAttached(bool attached)
{
    if (!attached) {
        m_resizer.detach();
        return;
    }
    QList<QWidget*> keys;
    for (int i = 0; i < keyCount(); ++i)
        keys.append(keyWidget(i));
    m_resizer.attach(this, keys);
}

void frm_Blf::setOuterSize(int widthTwips, int heightTwips)
{
    // The stored size is the window's outer size: the client gets it less
    // the frame, which the window manager is asked for before the first page
    // shows; afterwards it is what it last put around a page.
    const QMargins frame = m_pages.knownFrame(windowFlags());
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    QSize client = size();
    if (widthTwips > 0) {
        client.setWidth(qMax(1, twipsToPixels(widthTwips, tx) - frame.left() - frame.right()));
        m_placed.width = widthTwips;
    }
    if (heightTwips > 0) {
        client.setHeight(qMax(1, twipsToPixels(heightTwips, ty) - frame.top() - frame.bottom()));
        m_placed.height = heightTwips;
    }
    resize(client);
    m_placed.clientSize = client;
}

void frm_Blf::Build_BLF_Keys(const QByteArray& section)
{
    QPointer<frm_Blf> self(this);
    ConsoleCore& core = m_pages.core();
    hide();
    const BlfPageSettings s = BlfPageSettings::read(core, section);
    ComControlSite* key0 = BT_BLF(0);
    if (!key0)
        return;
    const BlfGrid grid = layoutBlfGrid(s.Totalcount, m_pages.ListRows());
    // The narrow keys of a page with several columns hold a name in the
    // narrow face of the dialog font; the design's face needs less room.
    put(key0, "Font", grid.keyWidth < blfgrid::kWideKey ? ui::narrowDialogFont() : ui::dialogFont());
    put(key0, "FontBold", s.Bold != 0);
    if (!alive(self))
        return;
    // A page without a usable count gets 50 keys and keeps that count, so that
    // the captions and the next close see the keys that were built.
    if (grid.countDefaulted)
        core.SaveSetting(setting::Blf::Totalcount.in(section), QByteArray::number(grid.keyCount));
    key0->setWidth(grid.keyWidth);
    if (s.Usedname == 1)
        key0->setTag(QStringLiteral("1"));
    BlfKeyTable& table = m_pages.keys(m_page);
    table.reset(grid.keyCount);
    m_keys.resize(grid.keyCount);
    const quint32 idle = core.colors().ColorBlfIdle;
    ComElementCopier copier(*m_form, QStringLiteral("BT_BLF"));
    for (int i = 1; i < grid.keyCount; ++i) {
        m_pages.keyStepEvents();
        if (!alive(self))
            return;
        ComControlSite* key = copier.load(i);
        m_keys[i] = key;
        if (!key)
            continue;
        if (QWidget* w = key->widget())
            w->installEventFilter(this);
        watchKey(key, i);
        put(key, "BackColor", idle);
        if (!alive(self) || !m_keys.value(i))
            return;
        key->setLeft(grid.keys[i].left);
        key->setTop(grid.keys[i].top);
        key->setVisible(true);
        m_pages.keyStepEvents();
        if (!alive(self))
            return;
    }
    put(key0, "BackColor", idle);
    if (!alive(self))
        return;
    const double ty = twipsPerPixelY(this);
    const QMargins frame = m_pages.knownFrame(windowFlags());
    setOuterSize(grid.windowWidth,
                 grid.windowHeight ? *grid.windowHeight : int(std::nearbyint((height() + frame.top() + frame.bottom()) * ty)));
}

void frm_Blf::Load_BLF_Form(const QByteArray& section)
{
    QPointer<frm_Blf> self(this);
    ConsoleCore& core = m_pages.core();
    double left = Val(core.GetSetting(setting::Blf::Left.in(section)));
    const double top = Val(core.GetSetting(setting::Blf::Top.in(section)));
    if (left > m_pages.WorkAreaWidth())
        left = 10;
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    QPoint at = pos();
    if (left > 1)
        at.setX(twipsToPixels(left, tx));
    if (top > 1)
        at.setY(twipsToPixels(top, ty));
    move(at);
    m_placed.pos = at;
    m_placed.left = left > 1 ? left : at.x() * tx;
    m_placed.top = top > 1 ? top : at.y() * ty;

    Build_BLF_Keys(section);
    if (!alive(self))
        return;
    m_pages.Load_BLF_Captions(*this, section);
    if (!alive(self))
        return;
    setResizerAttached(true);
    const double width = Val(core.GetSetting(setting::Blf::Width.in(section)));
    const double height = Val(core.GetSetting(setting::Blf::Height.in(section)));
    setOuterSize(width > 1 ? int(std::nearbyint(width)) : 0, height > 1 ? int(std::nearbyint(height)) : 0);
    setWindowTitle(core.settings().text(setting::Blf::Caption.in(section)));
}

void frm_Blf::Save_BLF_Pos(const QByteArray& section)
{
    ConsoleCore& core = m_pages.core();
    const int n = ValInt(core.GetSetting(setting::Blf::Totalcount.in(section))) - 1;
    if (n != keyCount() - 1) {
        // The key count changed while the page was open: its place and size
        // no longer fit; the next opening starts from the keys.
        core.SaveSetting(setting::Blf::Left.in(section), " 100");
        core.SaveSetting(setting::Blf::Top.in(section), "100");
        core.SaveSetting(setting::Blf::Height.in(section), "");
        core.SaveSetting(setting::Blf::Width.in(section), "");
        return;
    }
    if (windowState() & Qt::WindowMinimized)
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame != client)
        m_pages.noteFrameMargins(QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                          frame.right() - client.right(), frame.bottom() - client.bottom()));
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    // Unchanged since the load (the window manager may have put the frame or
    // the client at the place asked for): the values it was given.
    const bool samePlace = frame.topLeft() == m_placed.pos || client.topLeft() == m_placed.pos;
    const bool sameSize = client.size() == m_placed.clientSize;
    core.SaveSetting(setting::Blf::Left.in(section), numberText(samePlace ? m_placed.left : frame.x() * tx));
    core.SaveSetting(setting::Blf::Top.in(section), numberText(samePlace ? m_placed.top : frame.y() * ty));
    core.SaveSetting(setting::Blf::Height.in(section), numberText(sameSize ? m_placed.height : frame.height() * ty));
    core.SaveSetting(setting::Blf::Width.in(section), numberText(sameSize ? m_placed.width : frame.width() * tx));
}

} // namespace pultora
