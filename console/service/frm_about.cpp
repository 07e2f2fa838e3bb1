/*
 * Builds a modal about window from positions kept in twips and converted to pixels for the display
 * in use. The constructor creates and places the widgets; Form_Load() then fills in the texts and
 * moves the window near the main window, so it has to run before the window is shown. The button
 * ends the dialog, while a left click on the picture, caught by an event filter, calls
 * Switch_Trace(1) on the core.
 */
#include "console/service/frm_about.h"

#include "console/core/ConsoleCore.h"
#include "console/window/Geometry.h"
#include "console/window/WindowPictures.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/WindowKind.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace pultora {

namespace {
// A twip is 1/1440 inch: at 96 pixels per inch 15 twips make a pixel, so the client area is 374 by
// 236 pixels.
constexpr double kClientWidth = 5610, kClientHeight = 3540;   // twips
constexpr double kOffset = 500;                               // from the main window's corner, twips

struct TwipsBox {
    double left, top, width, height;
};
constexpr TwipsBox kPicture{240, 240, 1215, 810};
constexpr TwipsBox kLabel1{1680, 240, 3690, 375};
constexpr TwipsBox kFrame1{1680, 720, 3690, 1935};
// This box and kVersion are measured from Frame1, whose children the two labels are: the left edge
// lies 1680 + 120 = 1800 twips into the window.
constexpr TwipsBox kLegal{120, 360, 3450, 1005};
constexpr TwipsBox kVersion{120, 1440, 3450, 315};
constexpr TwipsBox kCommand1{4155, 2910, 1215, 420};
} // namespace

frm_about::frm_about(ConsoleCore& core, QWidget* mainWindow, ProgramVersion version)
    : QDialog(mainWindow, ui::windowFlagsOf(ui::WindowKind::FixedToolWindow)),
      m_core(core), m_main(mainWindow), m_programVersion(std::move(version))
{
    setObjectName(QStringLiteral("frm_about"));
    setModal(true);
    setSizeGripEnabled(false);
    // Across and down have their own factors, as the two resolutions of a display may differ.
    const double tx = twipsPerPixelX(this), ty = twipsPerPixelY(this);
    auto place = [tx, ty](QWidget* w, const TwipsBox& b) {
        w->setGeometry(twipsToPixels(b.left, tx), twipsToPixels(b.top, ty), twipsToPixels(b.width, tx),
                       twipsToPixels(b.height, ty));
    };
    ui::makeFixedWindow(this, ui::WindowKind::FixedToolWindow,
                        QSize(twipsToPixels(kClientWidth, tx), twipsToPixels(kClientHeight, ty)));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture2"));
    place(m_picture, kPicture);
    // The picture is requested in the label's pixel size, so place() has to come first.
    m_picture->setPixmap(pictures::brandPicture(m_picture->size()));
    // A QLabel has no clicked signal; its mouse events reach eventFilter() this way.
    m_picture->installEventFilter(this);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // font() gives a copy, so the bold setting takes effect only through setFont().
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);
    place(m_label1, kLabel1);

    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    place(m_frame1, kFrame1);
    m_legal = new QLabel(m_frame1);
    m_legal->setObjectName(QStringLiteral("lbl_legal"));
    m_legal->setWordWrap(true);
    m_legal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(m_legal, kLegal);
    m_version = new QLabel(m_frame1);
    m_version->setObjectName(QStringLiteral("lbl_version"));
    place(m_version, kVersion);

    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    place(m_command1, kCommand1);
    connect(m_command1, &QPushButton::clicked, this, &frm_about::Command1_Click);
}

void frm_about::Form_Load()
{
    // Without a main window the caption stays empty and the window is not moved below.
    const QString caption = m_main ? m_main->windowTitle() : QString();
    m_label1->setText(caption);
    setWindowTitle(caption);
    m_frame1->setTitle(ui::screenText(m_core.lese_Sprache(1023)));
    m_command1->setText(ui::screenText(m_core.lese_Sprache(1024)));
    m_legal->setText(ui::screenText(m_programVersion.legalNotice));
    m_version->setText(ui::screenText("Build: " + m_programVersion.numbers()));
    if (m_main) {
        // For a top-level window pos() and move() both include the frame, so corner is offset from
        // corner: 500 twips are about 33 pixels at 15 twips per pixel.
        const QPoint corner = m_main->pos();
        move(corner.x() + twipsToPixels(kOffset, twipsPerPixelX(m_main)),
             corner.y() + twipsToPixels(kOffset, twipsPerPixelY(m_main)));
    }
}

// Ends the exec() loop, after which the caller deletes the window.
void frm_about::Command1_Click() { accept(); }

// The window stays open whatever the operator answers.
void frm_about::Picture2_Click() { m_core.Switch_Trace(1); }

bool frm_about::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for mouse events. The position
    // test drops a press that began on the picture but was released outside it.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        m_picture->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Picture2_Click();
        // True stops the event here, so the label does not handle the release as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pultora
