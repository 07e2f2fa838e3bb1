#include "console/toolbar/frm_toolbar.h"

#include "console/core/ConsoleCore.h"
#include "console/toolbar/ToolbarPictures.h"
#include "console/window/Geometry.h"
#include "console/window/frm_main.h"
#include "platform/com/ComContainer.h"
#include "platform/com/ComDispatch.h"
#include "platform/com/ComEventSink.h"
#include "platform/ui/DialogFont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

namespace pultora {
namespace {

constexpr const char* kButtonProgId = "KuvButton.KuvButtonControl";
// The design, in twips: one column of buttons 300 apart, the client area 2385 x 6930.
constexpr int kDesignWidth = 2385;
constexpr int kDesignHeight = 6930;
constexpr int kRowStep = 300;
constexpr int kButtonHeight = 285;
constexpr int kMenuButtonLeft = 2100;
// The function buttons that have a menu button to their right.
constexpr int kMenuRows[frm_toolbar::MenuButtons] = {15, 16, 17, 18, 21};
constexpr int kMenuPicture = 24;
constexpr int kSize16x16 = 0;

void put(QObject* o, const char* name, const QVariant& v)
{
    if (o)
        dispatch::put(o, QString::fromLatin1(name), v); // a failing statement is skipped
}

} // namespace

frm_toolbar::frm_toolbar(const ToolbarServices& services, QWidget* owner)
    : CompanionWindow(services.core, setting::ToolBar::Window, services.core.flags().ToolbarShown, owner), m_s(services)
{
    setObjectName(QStringLiteral("frm_toolbar"));
    m_form = std::make_unique<ComContainer>(&m_s.registry, this);
    // The design's MS Sans Serif 8.25 pt is the 8-point dialog face (8.25 is
    // its 11-pixel height rounded to points): the dialog font at 8 points.
    m_form->setFont(ui::dialogFont());
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    resize(twipsToPixels(kDesignWidth, tx), twipsToPixels(kDesignHeight, ty));
    installEventFilter(this);
    buildButtons();
    m_doorMenu = std::make_unique<QMenu>(this);
    m_doorMenu->setObjectName(QStringLiteral("M_Door"));
    m_doorItems.resize(1);
    m_doorNumbers.resize(1);
}

frm_toolbar::~frm_toolbar()
{
    m_resizer.detach();
    m_doorMenu.reset();
    m_form.reset();
}

void frm_toolbar::buildButtons()
{
    const auto make = [this](const char* name, int index) -> ComControlSite* {
        ComError err;
        ComControlSite* site = m_form->add(QString::fromLatin1(kButtonProgId), QString::fromLatin1(name), index,
                                           nullptr, &err);
        if (!site) {
            m_s.core.Write_ErrorLog({QByteArray::number(err.number) + ": " + err.description.toUtf8(),
                                     "frm_toolbar", QByteArray(name) + "_" + QByteArray::number(index) + " "
                                         + kButtonProgId});
            return nullptr;
        }
        if (QWidget* w = site->widget())
            w->installEventFilter(this);
        site->setVisible(true);
        return site;
    };
    for (int i = 0; i < FunctionButtons; ++i) {
        ComControlSite* b = make("KuvLmButton", i);
        m_buttons.append(b);
        if (!b)
            continue;
        bool besideMenu = false;
        for (int row : kMenuRows)
            besideMenu = besideMenu || row == i;
        b->setLeft(0);
        b->setTop(kRowStep * i);
        b->setHeight(kButtonHeight);
        b->setWidth(besideMenu ? kMenuButtonLeft : kDesignWidth);
        new ComEventSink(b->control(), {QStringLiteral("Click")}, [this, i](const ComEvent&) {
            KuvLmButton_Click(i);
        }, this);
    }
    for (int i = 0; i < MenuButtons; ++i) {
        ComControlSite* b = make("KuvButtonMenu", i);
        m_menuButtons.append(b);
        if (!b)
            continue;
        put(b, "Caption", QString());
        b->setLeft(kMenuButtonLeft);
        b->setTop(kRowStep * kMenuRows[i]);
        b->setHeight(kButtonHeight);
        b->setWidth(kButtonHeight);
        new ComEventSink(b->control(), {QStringLiteral("Click")}, [this, i](const ComEvent&) {
            KuvButtonMenu_Click(i);
        }, this);
    }
}

ComControlSite* frm_toolbar::KuvLmButton(int i) const
{
    return i >= 0 && i < m_buttons.size() ? m_buttons.at(i).data() : nullptr;
}

ComControlSite* frm_toolbar::KuvButtonMenu(int i) const
{
    return i >= 0 && i < m_menuButtons.size() ? m_menuButtons.at(i).data() : nullptr;
}

QAction* frm_toolbar::s_door(int i) const
{
    return i >= 1 && i < m_doorItems.size() ? m_doorItems.at(i) : nullptr;
}

// ---------------------------------------------------------------- load and unload

void frm_toolbar::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    WindowFlags& flags = m_s.core.flags();
    if (flags.ShuttingDown) {
        // Nothing is built: the window is not the console's toolbar.
        flags.ToolbarShown = false;
        return;
    }
    m_built = true;
    Make_Toolbar_Strings();
    QList<QWidget*> controls;
    for (const auto& b : m_buttons + m_menuButtons)
        if (b && b->widget())
            controls.append(b->widget());
    m_resizer.attach(this, controls);
    placeFromSettings();
    flags.ToolbarShown = true;
    for (int i = 0; i < FunctionButtons; ++i) {
        put(KuvLmButton(i), "BorderEdged", false);
        put(KuvLmButton(i), "PictureSize", kSize16x16);
        put(KuvLmButton(i), "Picture", pictures::toolbarPicture(i + 1));
    }
    for (int i = 0; i < MenuButtons; ++i) {
        put(KuvButtonMenu(i), "BorderEdged", false);
        put(KuvButtonMenu(i), "PictureSize", kSize16x16);
        put(KuvButtonMenu(i), "Picture", pictures::toolbarPicture(kMenuPicture));
    }
}

void frm_toolbar::placeFromSettings()
{
    // A value that is not above 0 leaves its part of the window at the design:
    // the design size, and the place beside the main window, where the toolbar
    // opens before the section holds values.
    const StoredGeometry now = StoredGeometry::of(*this);
    const StoredGeometry main = StoredGeometry::of(m_s.main);
    StoredGeometry g = StoredGeometry::read(m_s.core, setting::ToolBar::Window);
    if (g.left > m_s.main.WorkAreaWidth())
        g.left = 10;
    if (!(g.left > 0))
        g.left = main.left + main.width;
    if (!(g.top > 0))
        g.top = main.top;
    if (!(g.width > 0))
        g.width = now.width;
    if (!(g.height > 0))
        g.height = now.height;
    g.applyTo(*this);
}

void frm_toolbar::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_doorMenu->hide();
    if (m_built)
        unload();
    else
        hide();
    m_resizer.detach();
    emit unloaded();
}

void frm_toolbar::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// ---------------------------------------------------------------- keys

bool frm_toolbar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::KeyPress || t == QEvent::KeyRelease) && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this)
        return keyEvent(static_cast<QKeyEvent*>(event));
    return CompanionWindow::eventFilter(watched, event);
}

bool frm_toolbar::keyEvent(QKeyEvent* event)
{
    // The window sees every key before its focused button does. F1 is the
    // window's own (help); Tab moves between the buttons as on every window.
    if (event->key() == Qt::Key_F1) {
        if (event->type() == QEvent::KeyPress && !event->isAutoRepeat())
            m_s.core.Show_Help();
        return true;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    // Every other key is the main window's, on its way down: the key and its
    // character, one action per stroke. The buttons never see it.
    if (event->type() == QEvent::KeyPress)
        m_s.main.ForwardKeyDown(*event, true);
    return true;
}

} // namespace pultora
