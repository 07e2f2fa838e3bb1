/*
 * Builds the settings dialog, switches its pages and closes it with or without saving. The
 * constructor makes the tab bar, six overlapping frames and their controls; load then fills
 * captions and lists and ends with lese_setup for the stored values. From then on the current tab
 * decides which frame is visible and which help context F1 opens. The save button checks the
 * message texts, writes the store through speicher_setup and only then calls the core's loaders
 * for colours and key codes.
 */
#include "console/setup/frm_setup.h"

#include "console/core/ConsoleCore.h"
#include "console/setup/SetupWidgets.h"
#include "console/window/WindowPictures.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/WindowKind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace pultora {

using setupui::indexed;
using setupui::make;

namespace {
constexpr double kClientWidth = 7095, kClientHeight = 7005;   // twips (outer 7185 x 7425)
constexpr double kOffset = 300;                               // from the main window's corner
// In page order; Tab1_Click copies the visible page's number to m_helpContext.
constexpr int kHelpContexts[6] = {1005, 1007, 1008, 1006, 1009, 1019};
} // namespace

frm_setup::frm_setup(ConsoleCore& core, SetupParts parts, QWidget* owner)
    : QDialog(owner, ui::windowFlagsOf(ui::WindowKind::FixedDialog)),
      m_core(core), m_parts(std::move(parts)), m_owner(owner)
{
    setObjectName(QStringLiteral("frm_setup"));
    setModal(true);
    setSizeGripEnabled(false);
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    ui::makeFixedWindow(this, ui::WindowKind::FixedDialog,
                        QSize(twipsToPixels(kClientWidth, tx), twipsToPixels(kClientHeight, ty)));

    m_tab1 = make<QTabBar>(this, QStringLiteral("Tab1"), {60, 30, 6915, 855});
    // Six tabs share the dialog's width: a slightly smaller font and no
    // scrolling, so that no tab is pushed out of sight.
    m_tab1->setExpanding(false);
    m_tab1->setDrawBase(true);
    m_tab1->setUsesScrollButtons(false);
    m_tab1->setElideMode(Qt::ElideNone);
    QFont small = m_tab1->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_tab1->setFont(small);
    for (int i = 0; i < 6; ++i) {
        // All six frames share one place, so Tab1_Click must keep exactly one of them visible.
        m_frame_setup[i] = make<QGroupBox>(this, indexed("Frame_setup", i), {90, 1050, 6900, 5350});
        m_frame_setup[i]->setProperty("HelpContextID", kHelpContexts[i]);
    }
    buildConnectionPage(m_frame_setup[0]);
    buildBlfPage(m_frame_setup[1]);
    buildColourPage(m_frame_setup[2]);
    buildKeyPage(m_frame_setup[3]);
    buildMiscPage(m_frame_setup[4]);
    buildGroupPage(m_frame_setup[5]);
    for (int i = 0; i < 2; ++i) {
        m_command_setup[i] = make<QPushButton>(this, indexed("Command_setup", i), {i == 0 ? 5670.0 : 4260.0, 6515, 1275, 405});
        connect(m_command_setup[i], &QPushButton::clicked, this, [this, i] { Command_setup_Click(i); });
    }
    // Push buttons in a dialog are auto-default at first; with that off, Return typed in a field
    // does not press save or close.
    m_command_setup[0]->setDefault(false);
    m_command_setup[0]->setAutoDefault(false);
    m_command_setup[1]->setAutoDefault(false);
    m_txt_IP_Drelk->installEventFilter(this);
    load();
    // Connected after load, because adding the first tab already emits currentChanged; load calls
    // Tab1_Click itself.
    connect(m_tab1, &QTabBar::currentChanged, this, [this] { Tab1_Click(); });
}

frm_setup::~frm_setup() = default;

QString frm_setup::text(int number) const
{
    return ui::screenText(m_core.lese_Sprache(number));
}

void frm_setup::beep()
{
    m_core.prompter().Beep();
}

void frm_setup::load()
{
    m_lbl_IPPhone->setText(text(92051) + QStringLiteral("\r\n") + text(92052));
    m_txtTln->clear();
    // The offset of 300 twips is 20 pixels at 96 dpi, where a pixel is 15 twips. Without an owner
    // no position is set here.
    if (m_owner) {
        const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
        const QPoint corner = m_owner->frameGeometry().topLeft();
        move(corner.x() + twipsToPixels(kOffset, tx), corner.y() + twipsToPixels(kOffset, ty));
    }
    setWindowTitle(text(3000));
    for (int number : {3001, 3057, 3004, 3005, 3006, 92038})
        m_tab1->addTab(text(number));
    for (int i = 0; i < 5; ++i)
        m_frame_setup[i]->setTitle(m_tab1->tabText(i));
    m_lb_anschluss[0]->setText(text(3007));
    const QString port = text(3008);
    for (int n = 1; n <= 6; ++n)
        m_combo1->addItem(port + QString::number(n));
    m_combo1->addItem(text(92037));
    m_combo1->addItem(text(3009));
    m_combo1->setCurrentIndex(0);
    Combo1_Click();
    const int anschluss[] = {3010, 3011, 3012, 3013, 3014, 3058, 3044};
    // Index 0 already has text 3007. Index 6, over the volume slider, takes anschluss[5], which is
    // 3058.
    for (int i = 1; i <= 7; ++i)
        m_lb_anschluss[i]->setText(text(anschluss[i - 1]));
    m_frame2->setTitle(text(3016));
    m_frame2->setVisible(false);
    fillLists();

    for (int i = 0; i < 2; ++i) {
        m_lb_Anzahl[i]->setText(text(3017));
        m_lb_BLF_Caption[i]->setText(text(3020));
        m_check_BLF_Show[i]->setText(text(3018));
        m_check_ShowName[i]->setText(text(3019));
        m_checkBlfBold[i]->setText(text(3073));
    }
    m_frameBlf[0]->setTitle(text(3002));
    m_frameBlf[1]->setTitle(text(3003));
    m_frame_Color_BLF->setTitle(text(3022));
    for (int i = 0; i < 3; ++i)
        m_cmd_Color[i]->setText(text(3023 + i));
    m_frame_color_calls->setTitle(text(3059));
    // Indexes 0 to 7 take texts 3060 to 3067; index 8 lies outside that run and takes 92035.
    for (int i = 0; i < 9; ++i)
        m_lb_callColor[i]->setText(text(i < 8 ? 3060 + i : 92035));
    m_frameMsg->setTitle(text(1051));
    for (int i = 0; i < 13; ++i)
        m_lbKeyCode[i]->setText(text(3028 + i));

    m_check_Show->setText(text(3046));
    m_check_Parktext->setText(text(3078));
    m_check_Toolbar->setText(text(1004));
    m_checkStatistik->setText(text(3053));
    m_lb_book->setText(text(3070));
    for (int number : {3068, 3069, 3074, 3075})
        m_combo_book->addItem(text(number));
    m_cmdLdap->setText(text(3076));
    m_combo_book->setCurrentIndex(0);
    Combo_book_Click();
    m_lb_braile->setText(text(3071));
    for (int n = 1; n <= 6; ++n)
        m_combo_brail->addItem(port + QString::number(n));
    m_combo_brail->setCurrentIndex(-1);
    m_check1Brail->setText(text(3077));
    m_checkServer->setText(text(3077));
    m_lb_sprache->setText(text(3048));
    m_lbl_email->setText(text(92025));
    m_command_setup[0]->setText(ui::screenText(m_core.Std_Text(1024)));
    m_command_setup[1]->setText(ui::screenText(m_core.Std_Text(1025)));
    m_cmdLdapStandard->setText(text(4011));
    for (int i = 0; i < 10; ++i)
        m_label_ldap[i]->setText(text(4001 + i));
    m_label_ldap[10]->setText(text(4017));
    m_lbl_pultoServer[0]->setText(text(92024));
    m_lbl_pultoServer[1]->setText(text(4002));
    m_bt_neu->setText(text(92045));
    m_bt_del->setText(text(1008));
    m_lblGruppeWarnung->setText(text(92046));
    m_bt_ubernehmen->setText(text(92043));
    m_lblVorhanden->setText(text(92047));

    m_tab1->setCurrentIndex(0);
    Tab1_Click();
    // Runs last, since a stored value can select a list entry only once that entry exists.
    lese_setup();
}

void frm_setup::fillLists()
{
    const SoundDeviceNames devices = m_parts.soundDevices ? m_parts.soundDevices() : SoundDeviceNames();
    const QList<QByteArray>* lists[3] = {&devices.mixers, &devices.waveOut, &devices.waveIn};
    for (int i = 0; i < 3; ++i) {
        for (const QByteArray& name : *lists[i])
            m_combo_mixer[i]->addItem(ui::screenText(name));
        // An empty list has no position 0, so nothing is selected in it.
        m_combo_mixer[i]->setCurrentIndex(lists[i]->isEmpty() ? -1 : 0);
    }
    int rows = m_parts.listRows ? m_parts.listRows() : 25;
    // A step of 0 would keep the loop below from ending, so anything under 1 falls back to 25.
    if (rows < 1)
        rows = 25;
    for (int i = 0; i < 2; ++i) {
        // Entry k stands for (k + 1) * rows keys: 25 rows give 12 entries from 25 to 300, 40 rows
        // give 7 entries up to 280. stored::keyCountPosition is the inverse and relies on this
        // even step.
        for (int count = rows; count <= 300; count += rows)
            m_combo_Anzahl[i]->addItem(QString::number(count));
        m_combo_Anzahl[i]->setCurrentIndex(-1);
    }
    ui::ImageList icons;
    pictures::fillCallIcons(icons);
    for (int i = 0; i < 9; ++i) {
        // Each list offers the same icons, nine at the most, and position k is icon k.
        for (int k = 0; k < 9 && k < icons.count(); ++k)
            m_imageCombo[i]->addItem(icons.icon(k), QString());
        m_imageCombo[i]->setCurrentIndex(-1);
    }
}

void frm_setup::Tab1_Click()
{
    for (QGroupBox* frame : m_frame_setup)
        frame->setVisible(false);
    // currentIndex is -1 while there is no tab; the bound turns that into page 0 and keeps the
    // array access in range.
    const int shown = qBound(0, m_tab1->currentIndex(), 5);
    m_frame_setup[shown]->setVisible(true);
    m_helpContext = m_frame_setup[shown]->property("HelpContextID").toInt();
}

void frm_setup::Command_setup_Click(int index)
{
    if (index == 0) {
        // A text that cannot be sent ends the click here, before speicher_setup and with the
        // dialog still open.
        if (!messageTextsSendable())
            return;
        speicher_setup();
        m_core.Load_Colors();
        if (m_parts.setBlfBold)
            m_parts.setBlfBold();
        m_core.Load_Keycodes();
        m_saved = true;
        accept();
        return;
    }
    // Closing does not undo changes to status groups: bt_ubernehmen_Click and bt_del_Click have
    // written them already.
    reject();
}

void frm_setup::keyPressEvent(QKeyEvent* event)
{
    // F1 reaches the dialog from whichever element has the focus (none takes
    // it), on the press: a text field keeps its key releases to itself.
    if (event->key() == Qt::Key_F1) {
        // Repeats from a held key are swallowed, so help opens once per press.
        if (!event->isAutoRepeat())
            m_core.Show_Help(m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_setup::setColour(int index, qint64 colour)
{
    m_colours[index] = colour;
    // The cast wraps a negative number modulo 2^32, and the top byte plays no part in the display,
    // while m_colours keeps the full value. 255 is pure red; 8388608 has 128 in its third byte, a
    // dark blue.
    const quint32 c = static_cast<quint32>(colour);
    const QColor q(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    m_cmd_Color[index]->setProperty("BackColor", QVariant::fromValue(colour));
    // The caption turns white on dark colours: that dark blue has lightness 64, below 110, while
    // pure red has 127 and gets black.
    m_cmd_Color[index]->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                          .arg(q.name(), q.lightness() < 110 ? QStringLiteral("white")
                                                                             : QStringLiteral("black")));
}

} // namespace pultora
