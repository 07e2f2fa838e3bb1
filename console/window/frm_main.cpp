// The main window's life cycle: load, resize, unload and the work area.
#include "console/window/frm_main.h"

#include "console/core/CallBar.h"
#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/window/CompanionWindows.h"
#include "platform/ui/WindowResizer.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <exception>

namespace pultora {

// The references are taken from m_parts, not from the moved-from parameter, which relies on
// m_parts being declared before them in the class.
frm_main::frm_main(ConsoleCore& core, MainWindowParts parts, QWidget* parent)
    : QMainWindow(parent),
      m_core(core),
      m_parts(std::move(parts)),
      m_link(m_parts.link),
      m_directory(m_parts.directory),
      m_companions(m_parts.companions)
{
    // Must come first: m_menuBar is null until the controls are built, and the connection below
    // needs it.
    buildControls();
    connect(m_menuBar, &ui::MenuBar::itemClick, this, [this](ui::MenuItem* item) {
        if (item && m_parts.dispatch)
            m_parts.dispatch(*item);
    });
    installCallControl();
}

// Defined here, where CallBar and ui::WindowResizer are complete types, because the header only
// declares them and the unique_ptr members need the full type to delete them.
frm_main::~frm_main() = default;

// Runs one step of loading or unloading and logs a std::exception under the given name. What the
// step did before it threw is not undone, so work that must happen regardless belongs in a step of
// its own.
void frm_main::runStep(const char* name, const std::function<void()>& step)
{
    // A failing step is skipped; the next one runs.
    try {
        step();
    } catch (const std::exception& e) {
        m_core.Write_ErrorLog({QByteArray("0: ") + e.what(), QByteArray(name), QByteArray()});
    }
}

QWidget* frm_main::createControl(const QString& progId, const QString& name, int index, QWidget* parent)
{
    // An element of a control array gets its index appended: name Bar with index 2 becomes Bar_2,
    // while a negative index leaves the name as Bar.
    const QString objectName = index >= 0 ? QStringLiteral("%1_%2").arg(name).arg(index) : name;
    // Set beforehand so that the log has a reason even when there is no factory or the factory
    // leaves the text alone.
    QString error = QStringLiteral("429: Component can't create object");
    QWidget* w = m_parts.controls ? m_parts.controls(progId, name, index, parent, &error) : nullptr;
    if (!w) {
        m_core.Write_ErrorLog({error.toUtf8(), "frm_main", objectName.toLatin1() + " " + progId.toLatin1()});
        return nullptr;
    }
    w->setObjectName(objectName);
    return w;
}

// Loads the console once, as a list of separate steps whose order matters: the work area is
// measured before the window is placed, and the link and phone book checks wait until the window
// is on screen.
void frm_main::Form_Load()
{
    if (m_loaded)
        return;
    // Set before the steps, so a second call during the load returns at once and Form_Resize
    // already acts on the size changes the load causes.
    m_loaded = true;
    // A close inside one of the load's pauses unloads the window: the rest of the load is not run.
    const auto runStep = [this](const char* name, const std::function<void()>& step) {
        if (!m_unloaded)
            this->runStep(name, step);
    };
    runStep("Form_Load", [this] { setWindowTitle(QString::fromLatin1(m_core.Reg_AppName())); });
    runStep("Form_Load", [this] {
        QString folder = m_core.paths().App_Path;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString file = folder + QStringLiteral("branding.gif");
        QPixmap brand;
        // The designed picture is replaced only after the file has loaded, so a missing or
        // unreadable file leaves it in place.
        if (QFileInfo::exists(file) && brand.load(file))
            m_brand->setPixmap(brand);
    });
    runStep("Form_Load", [this] {
        setStatusLine(QByteArray());
        setDisplayLine(0, QByteArray());
        setDisplayLine(1, QByteArray());
    });
    runStep("Load_listbox", [this] { Load_listbox(); });
    runStep("BuildMenues", [this] { BuildMenues(); });
    runStep("make_strings", [this] { make_strings(); });
    runStep("Load_Msg_Menue", [this] { Load_Msg_Menue(); });
    runStep("Load_Portlist", [this] {
        m_link.Load_Portlist();
        // The list just loaded is the stored one, not one received over the link. Form_Unload
        // saves the list only once this flag is true.
        m_link.setPortTableReceived(false);
    });
    runStep("CheckResolution", [this] { CheckResolution(); });
    runStep("Form_Load", [this] {
        StoredGeometry g = StoredGeometry::read(m_core, setting::Main::Window);
        // Both values are in twips. With a work area ending at 28800, a stored left of 30000 would
        // open the window beyond the right edge, so it is moved to 10. This needs CheckResolution
        // to have run.
        if (g.left > m_workAreaWidth)
            g.left = 10;
        g.applyTo(*this);
        // Kept with the corrected left, because Form_Unload passes it on when it stores the
        // window's place.
        m_loadedGeometry = g;
    });
    // The resizer is attached once the window is placed: asking for the window's
    // handle makes its native window, and one made before the placing would be
    // placed by its client area instead of its frame.
    runStep("Form_Load", [this] {
        winId();
        m_resizer->attach(centralWidget());
    });
    runStep("Make_Attendant_Status", [this] { m_link.Make_Attendant_Status(0); });
    runStep("Show_BLF_Forms", [this] { m_companions.Show_BLF_Forms(); });
    runStep("Form_Load", [this] { show(); });
    runStep("Form_Load", [this] { setBusyPointer(true); });
    runStep("Form_Load", [this] {
        if (ValInt(m_core.GetSetting(setting::Sonstiges::ShowToolbar)) == 1)
            m_companions.showToolbar(this);
    });
    runStep("Switch_Trace", [this] { m_core.Switch_Trace(0); });
    // Kept apart from the toolbar step, so the pointer is restored even if showing the toolbar
    // throws.
    runStep("Form_Load", [this] {
        setBusyPointer(false);
        show();
        raise();
        activateWindow();
    });
    runStep("Warte", [this] { m_core.Warte(1.0); });
    runStep("check_attendant_server", [this] { m_link.check_attendant_server(0); });
    runStep("Check_PhoneBook", [this] { m_directory.Check_PhoneBook(); });
    runStep("Load_grp_menue", [this] { Load_grp_menue(); });
    runStep("init_systemInterface", [this] { m_link.init_systemInterface(); });
}

// Works out the work area's right edge in twips and the number of BLF keys per column. Without a
// valid area both edges count as 0, which gives a width of 0 and 25 keys.
void frm_main::CheckResolution()
{
    QRect area;
    if (m_parts.workArea) {
        area = m_parts.workArea();
    } else if (const QScreen* s = QGuiApplication::primaryScreen()) {
        area = s->availableGeometry();
    }
    if (!area.isValid())
        area = QRect();
    // The platform's rectangle has exclusive right and bottom edges.
    const int right = area.isNull() ? 0 : area.x() + area.width();
    const int bottom = area.isNull() ? 0 : area.y() + area.height();
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    // An inch has 1440 twips: at 96 dpi a pixel is 15 twips, and a right edge of 1920 pixels
    // becomes 28800.
    m_workAreaWidth = right * (dpi > 0 ? 1440.0 / dpi : 15.0);
    m_blfKeysPerColumn = bottom >= 800 ? 30 : 25;
}

// Lets the toolbar and the BLF windows follow the main window when it is minimised or restored. It
// runs on every resize and state change, so the calls below are repeated with the same values.
void frm_main::Form_Resize()
{
    if (!m_loaded || m_unloaded)
        return;
    const WindowFlags& f = m_core.flags();
    if (windowState() & Qt::WindowMinimized) {
        const bool hideBlf = ValInt(m_core.GetSetting(setting::Setup::HideBlf)) == 1;
        if (f.ToolbarShown)
            m_companions.setToolbarOnScreen(false);
        if (f.Blf1Shown && hideBlf)
            m_companions.setBlfOnScreen(1, false);
        if (f.Blf2Shown && hideBlf)
            m_companions.setBlfOnScreen(2, false);
    } else {
        if (f.ToolbarShown)
            m_companions.setToolbarOnScreen(true);
        // The HideBlf setting is not asked here, so a BLF window hidden on minimising comes back
        // even if the setting was switched off in between.
        if (f.Blf1Shown)
            m_companions.setBlfOnScreen(1, true);
        if (f.Blf2Shown)
            m_companions.setBlfOnScreen(2, true);
    }
}

// Takes the console down once; every step is tried even when an earlier one failed. The companion
// windows go before the link is closed, and the settings are written after that.
void frm_main::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the pause below, so another close arriving meanwhile returns at once, and an
    // unfinished Form_Load skips its remaining steps.
    m_unloaded = true;
    runStep("Form_Unload", [this] {
        m_core.flags().ShuttingDown = true;
        setBusyPointer(true);
    });
    runStep("Form_Unload", [this] { m_resizer->detach(); });
    runStep("Warte", [this] { m_core.Warte(0.5); });
    runStep("Form_Unload", [this] {
        // The flag is read inside the step, after the pause, so it reflects the state at that
        // moment.
        if (m_core.flags().ToolbarShown)
            m_companions.unloadToolbar();
    });
    runStep("Form_Unload", [this] { m_companions.unloadOthers(); });
    runStep("Form_Unload", [this] { m_directory.ResetDirectorySearch(); });
    runStep("Form_Unload", [this] {
        if (m_core.flags().Blf1Shown)
            m_companions.unloadBlf(1);
        if (m_core.flags().Blf2Shown)
            m_companions.unloadBlf(2);
    });
    runStep("CloseInterface", [this] { m_link.CloseInterface(); });
    runStep("Save_Portlist", [this] {
        if (m_link.PortTableReceived())
            m_link.Save_Portlist();
    });
    runStep("Form_Unload", [this] {
        // A minimised window does not have its normal place on screen, so the geometry stored
        // earlier is kept.
        if (!(windowState() & Qt::WindowMinimized))
            StoredGeometry::ofKeeping(*this, m_loadedGeometry).write(m_core, setting::Main::Window);
    });
    runStep("Form_Unload", [this] {
        m_list1->saveColumnWidths("Phonebook", "Width", m_core.paths().File_UserCfg);
        m_list2->saveColumnWidths("StatusList", "Width", m_core.paths().File_UserCfg);
    });
    runStep("Form_Unload", [this] { setBusyPointer(false); });
    runStep("Log_StartStop", [this] { m_core.Log_StartStop(false); });
}

// Swaps the normal list for an empty status list and restarts the timer, so reopening it while it
// is showing gives it the full time again. AddStatusRow does not extend that time.
void frm_main::OpenStatusList()
{
    m_statusTimer->stop();
    m_list1->hide();
    m_list2->clearRows();
    m_list2->show();
    m_statusTimer->start();
}

void frm_main::AddStatusRow(const QByteArray& row) { m_list2->addRow(row); }

void frm_main::StatusTimer_Timer()
{
    // Stopping the timer makes it act once for each opening, even if it is a repeating one.
    m_statusTimer->stop();
    m_list2->hide();
    m_list1->show();
    m_list2->clearRows();
}

void frm_main::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Minimising need not bring a resize event, so the state change is handled as well.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frm_main::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frm_main::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // The close is accepted in every case; Form_Unload cannot refuse it.
    event->accept();
}

bool frm_main::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        const bool displayArea = watched == m_frame1 || watched == m_brand || watched == m_disp[0] ||
                                 watched == m_disp[1] || watched == m_status[0] || watched == m_status[1] ||
                                 watched == m_status[2];
        // A right click on the display area opens the call menu, but the event is still passed on
        // below and not swallowed.
        if (displayArea && me->button() == Qt::RightButton)
            popupCallMenu(me->globalPosition().toPoint());
    }
    return QMainWindow::eventFilter(watched, event);
}

void frm_main::popupCallMenu(const QPoint& globalPos)
{
    if (ui::MenuItem* root = m_menuBar->find("MenuPopupAttp"))
        m_menuBar->popup(*root, globalPos);
}

} // namespace pultora
