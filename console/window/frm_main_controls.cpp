// The main window's controls, as designed: display frame with the telephone's
// two display lines, the display keys, the brand picture, the status labels
// and feature indicators; the call bar; the result and status lists over the
// same area; the status line.
#include "console/window/frm_main.h"

#include "console/core/ConsoleCore.h"
#include "console/window/CallBarAdapter.h"
#include "console/window/PreparedPictures.h"
#include "console/window/WindowPictures.h"
#include "platform/ui/WindowResizer.h"
#include "platform/ui/KuvListBox.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/MenuBar.h"
#include "platform/com/ComEventSink.h"

#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pultora {
namespace {

// Builds the main window's widget tree in one pass and wires the few events that belong to it. The
// central widget carries one vertical layout: the display frame, the call bar, the two lists in
// one shared cell, and the status line at the bottom. The widgets are kept in members which the
// menu and key code use later, so buildControls has to run before Load_listbox and BuildMenues,
// which dereference them. Labels come from one small helper that names them; buttons come from
// createControl, are set up through dynamic properties and may be null.
QLabel* label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// The display keys and the speed button are flat: focus shows neither a
// dotted rectangle nor a bolder frame.
void setPictureButtonDesign(QWidget* button)
{
    button->setProperty("PictureWidth", 16);
    button->setProperty("PictureHeight", 16);
    button->setProperty("ShowBorderOnFocus", false);
    button->setProperty("ShowFocusRect", false);
}

} // namespace

void frm_main::buildControls()
{
    setObjectName(QStringLiteral("frm_main"));
    // The two image lists are filled first; BuildMenues and Load_listbox later hand their
    // addresses to the menu bar and the call bar, so the lists must live as long as those bars use
    // them.
    pictures::fillMenuImages(m_imageList1);
    pictures::fillCallIcons(m_image1);

    menuBar()->setObjectName(QStringLiteral("MenuBar1"));
    m_menuBar = new ui::MenuBar(menuBar(), this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar1"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    auto* main = new QVBoxLayout(central);
    main->setContentsMargins(4, 4, 4, 4);
    main->setSpacing(4);

    // Display frame.
    m_frame1 = new QFrame(central);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::StyledPanel);
    m_frame1->setFrameShadow(QFrame::Sunken);
    m_frame1->setAutoFillBackground(true);
    auto* grid = new QGridLayout(m_frame1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    auto* display = new QFrame(m_frame1);
    display->setObjectName(QStringLiteral("DisplayPanel"));
    display->setStyleSheet(QStringLiteral(
        "#DisplayPanel { background: #C9D9A8; border: 2px inset #7C8A60; border-radius: 3px; }"
        "QLabel { color: #1F2A10; background: transparent; }"));
    auto* dispLayout = new QVBoxLayout(display);
    dispLayout->setContentsMargins(6, 3, 6, 3);
    dispLayout->setSpacing(0);
    QFont lcd(QStringLiteral("DejaVu Sans Mono"));
    lcd.setPixelSize(14);
    lcd.setBold(true);
    for (int i = 0; i < 2; ++i) {
        m_disp[i] = label(QStringLiteral("Lb_disp_%1").arg(i), display);
        m_disp[i]->setFont(lcd);
        m_disp[i]->setMinimumHeight(18);
        // The window's own eventFilter sees the events of this label before the label does; a
        // plain QLabel has no click signal to connect to.
        m_disp[i]->installEventFilter(this);
        dispLayout->addWidget(m_disp[i]);
    }
    grid->addWidget(display, 0, 0);

    m_brand = label(QStringLiteral("BrandPicture"), m_frame1);
    m_brand->setFixedSize(pictures::kBrandSize);
    m_brand->setScaledContents(true);
    m_brand->setPixmap(pictures::preparedBrandPicture());
    m_brand->installEventFilter(this);
    grid->addWidget(m_brand, 0, 1, Qt::AlignRight | Qt::AlignTop);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(3);
    for (int i = 0; i < 3; ++i) {
        m_buttonMenu[i] = createControl(QStringLiteral("KuvButton.KuvButtonControl"),
                                        QStringLiteral("KuvButtonMenu"), i, m_frame1);
        // createControl can return null. That key is then missing from the row and its member
        // stays null, so later users of m_buttonMenu have to test it too.
        if (m_buttonMenu[i]) {
            // Picture buttons without caption, each with its own picture.
            m_buttonMenu[i]->setProperty("Caption", QString());
            m_buttonMenu[i]->setProperty("PictureSize", 0);
            m_buttonMenu[i]->setProperty("Picture", pictures::preparedDisplayKeyPicture(i));
            m_buttonMenu[i]->setProperty("BorderEdged", false);
            setPictureButtonDesign(m_buttonMenu[i]);
            m_buttonMenu[i]->setFixedSize(21, 21);
            keys->addWidget(m_buttonMenu[i]);
        }
    }
    keys->addStretch(1);
    m_speedBt = createControl(QStringLiteral("KuvButton.KuvButtonControl"), QStringLiteral("SpeedBt"), -1, m_frame1);
    if (m_speedBt) {
        m_speedBt->setProperty("Caption", QString());
        m_speedBt->setProperty("PictureSize", 0);
        m_speedBt->setProperty("BorderEdged", false);
        setPictureButtonDesign(m_speedBt);
        m_speedBt->setFixedSize(90, 22);
        m_speedBt->hide();
        keys->addWidget(m_speedBt);
        // The sink listens to MouseDown alone and has the window as owner. The menu opens when the
        // first event argument is 2, at the pointer's global position, as Popup_speedDialMenu
        // expects screen coordinates.
        new ComEventSink(m_speedBt, {QStringLiteral("MouseDown")}, [this](const ComEvent& e) {
            if (e.value(0).toInt() == 2)
                Popup_speedDialMenu(QCursor::pos());
        }, this);
    }
    m_pictureStop = label(QStringLiteral("PictureStop"), m_frame1);
    m_pictureStop->setPixmap(pictures::preparedDoNotDisturbPicture());
    m_pictureStop->hide();
    keys->addWidget(m_pictureStop);
    grid->addLayout(keys, 1, 0, 1, 2);

    QFont statusFont = font();
    statusFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        m_status[i] = label(QStringLiteral("LB_status_%1").arg(i), m_frame1);
        m_status[i]->setMinimumHeight(16);
        if (i == 0)
            m_status[i]->setFont(statusFont);
        m_status[i]->installEventFilter(this);
        // Rows 0 and 1 hold display and keys, so the status labels take rows 2, 3 and 4 and the
        // indicators follow in row 5. Another status label would need that row moved down.
        grid->addWidget(m_status[i], 2 + i, 0, 1, 2);
    }

    auto* indicators = new QHBoxLayout;
    indicators->setSpacing(4);
    for (int i = 0; i < 10; ++i) {
        m_lmPic[i] = label(QStringLiteral("Lm_Pic_%1").arg(i), m_frame1);
        // The picture is set although the label starts hidden, because BuildMenues copies it from
        // here for the matching menu entry.
        m_lmPic[i]->setPixmap(pictures::preparedIndicatorPicture(i));
        m_lmPic[i]->setFixedSize(16, 16);
        m_lmPic[i]->hide();
        indicators->addWidget(m_lmPic[i]);
    }
    indicators->addStretch(1);
    auto* indicatorRow = new QWidget(m_frame1);
    // A widget of fixed height holds the row open. With a bare layout the row would collapse while
    // all ten labels are hidden, and the frame would jump when the first one shows.
    indicatorRow->setFixedHeight(18);
    indicatorRow->setLayout(indicators);
    indicators->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(indicatorRow, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    m_frame1->installEventFilter(this);
    main->addWidget(m_frame1);

    // Call bar.
    m_barMain = new ui::KuvListBox(central);
    m_barMain->setObjectName(QStringLiteral("Bar_Main"));
    m_barMain->setMinimumHeight(60);
    // Stretch 2 here and 3 for the lists: of 500 pixels to share, the bar gets 200 and the lists
    // 300, unless a minimum size demands more.
    main->addWidget(m_barMain, 2);
    m_callBar = std::make_unique<CallBarAdapter>(*m_barMain);
    connect(m_barMain, &ui::KuvListBox::mouseButton, this, [this](int button, int, int x, int y) {
        if (button == 2)
            popupCallMenu(m_barMain->view()->viewport()->mapToGlobal(QPoint(x, y)));
    });

    // Result list and status list over the same area, one of them visible.
    auto* lists = new QWidget(central);
    lists->setObjectName(QStringLiteral("lists"));
    auto* stack = new QGridLayout(lists);
    stack->setContentsMargins(0, 0, 0, 0);
    m_list1 = new ui::ListControl(lists);
    m_list1->setObjectName(QStringLiteral("roListBox1"));
    m_list2 = new ui::ListControl(lists);
    m_list2->setObjectName(QStringLiteral("roListBox2"));
    m_list2->hide();
    stack->addWidget(m_list1, 0, 0);
    // Both lists lie in cell 0, 0, and a hidden one takes no room. Whoever shows one must hide the
    // other, or they overlap.
    stack->addWidget(m_list2, 0, 0);
    main->addWidget(lists, 3);

    m_statusB = label(QStringLiteral("LB_statusB"), central);
    m_statusB->setFrameShape(QFrame::Panel);
    m_statusB->setFrameShadow(QFrame::Sunken);
    m_statusB->setMinimumHeight(20);
    main->addWidget(m_statusB);

    m_statusTimer = new QTimer(this);
    m_statusTimer->setObjectName(QStringLiteral("StatusTimer"));
    // Only the interval is set; the timer is not started here. Once started it fires every 15
    // seconds until stopped.
    m_statusTimer->setInterval(15000);
    connect(m_statusTimer, &QTimer::timeout, this, &frm_main::StatusTimer_Timer);

    m_resizer = std::make_unique<ui::WindowResizer>();
}

} // namespace pultora
