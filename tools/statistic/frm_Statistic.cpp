/*
 * Shows the records of the statistics file in a list and offers reload, delete and exit in a menu.
 * The constructor only builds the widgets; Form_Load must follow, and through main it derives the
 * paths, reads captions and headings from the language file, restores the widths and loads the
 * records. Closing the window goes through Form_Unload, which saves the widths. The menu's exit
 * sets m_unloaded first and so skips that saving.
 */
#include "tools/statistic/frm_Statistic.h"

#include "tools/statistic/StatisticLines.h"

#include "platform/codepage/TextNumbers.h"
#include "platform/prompt/Prompter.h"
#include "platform/ini/Profile.h"
#include "platform/shell/WindowRaise.h"
#include "platform/ui/ListControl.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowResizer.h"

#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>

namespace pultora::statistic {
namespace {

// Name and key of the stored widths; with other values the widths already saved would no longer be
// found.
const QByteArray kListName = "Phonebook";
const QByteArray kWidthKey = "Width";
// Design client area: the list at 60, 240 with its size and the same margin right and below.
constexpr int kListLeft = 60, kListTop = 240, kListWidth = 8145, kListHeight = 5235;

} // namespace

StatisticPaths DerivePaths(const QString& programDir, const QString& commandLine)
{
    StatisticPaths p;
    // The slash is added only when missing, so "/a" and "/a/" both lead to "/a/Statistic.txt" and
    // main can pass in the folder it already keeps.
    p.programDir = programDir.endsWith(QLatin1Char('/')) ? programDir : programDir + QLatin1Char('/');
    p.statisticFile = p.programDir + QStringLiteral("Statistic.txt");
    p.columnFile = p.programDir + QStringLiteral("Statistic.cfg");
    p.languageFile = commandLine;
    return p;
}

frm_Statistic::frm_Statistic(const QString& programDir, const QString& commandLine,
                             std::shared_ptr<Prompter> prompter, QWidget* parent)
    : QMainWindow(parent), m_commandLine(commandLine), m_prompter(std::move(prompter))
{
    setObjectName(QStringLiteral("frm_Statistic"));
    // Only the folder is kept here; the other paths stay empty until main derives them.
    m_paths.programDir = programDir;

    m_menu = menuBar()->addMenu(QString());
    m_menu->setObjectName(QStringLiteral("M1"));
    // Item 2 is the separator, so the commands are 0, 1 and 3. The texts are empty until main
    // reads them from the language file.
    for (int i = 0; i < 4; ++i) {
        m_items[i] = i == 2 ? m_menu->addSeparator() : m_menu->addAction(QString());
        m_items[i]->setObjectName(QStringLiteral("sM1_%1").arg(i));
        connect(m_items[i], &QAction::triggered, this, [this, i] { sM1_Click(i); });
    }

    auto* area = new QWidget(this);
    setCentralWidget(area);
    const double tpp = twips::perPixelX(static_cast<const QScreen*>(nullptr));
    auto px = [tpp](int t) { return twips::toPixels(t, tpp); };
    m_list = new ui::ListControl(area);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setGeometry(px(kListLeft), px(kListTop), px(kListWidth), px(kListHeight));
    m_list->setSortByHeading(true);
    // In twips this is 60 + 8145 + 60 = 8265 wide and 240 + 5235 + 60 = 5535 high.
    m_design = QSize(px(kListLeft + kListWidth + kListLeft), px(kListTop + kListHeight + kListLeft));
    area->setMinimumSize(1, 1);
    // The design size is that of the central widget, so the menu bar's height is added on top.
    resize(m_design.width(), m_design.height() + menuBar()->sizeHint().height());
    m_resizer = new ui::WindowResizer(this);
}

frm_Statistic::~frm_Statistic() = default;

QAction* frm_Statistic::menuItem(int index) const { return index >= 0 && index < 4 ? m_items[index] : nullptr; }

bool frm_Statistic::resizerAttached() const { return m_resizer->attached(); }

// The number itself is the key, so 1801 reads the entry "1801" of the section. A missing entry
// gives an empty text. The language file's path is set by main, so a call before that has no file
// to read.
QByteArray frm_Statistic::Get_Lang_Entry(int number) const
{
    return ini::GetPrivateProfileString("Statistik", QByteArray::number(number), QByteArray(), 255,
                                        m_paths.languageFile);
}

QByteArray frm_Statistic::GET_PIECE(const QByteArray& text, const QByteArray& delimiter, int n)
{
    return Get_Piece(text, delimiter, n);
}

bool frm_Statistic::Form_Load()
{
    m_resizer->attach(centralWidget(), {m_list}, m_design);
    return main();
}

bool frm_Statistic::main()
{
    // A second viewer is refused before the window is made (see the program's main).
    m_paths = DerivePaths(m_paths.programDir, m_commandLine);
    // Without a command line there is no language file to take the texts from. The false result
    // passes through Form_Load, and the program ends before the window is shown.
    if (m_commandLine.isEmpty())
        return false;
    // Kept as bytes because the message boxes and the raise server take it in that form; only the
    // window title goes through screenText.
    m_caption = Get_Lang_Entry(1801);
    setWindowTitle(ui::screenText(m_caption));
    // One column for each field that StatisticRow returns, so a change in their number has to be
    // made together with kColumns.
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1802), {0, 600});
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1803));
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1804));
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1805));
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1806), {0, 2000, 0, 0, 1});
    m_list->addColumn(QByteArray(), Get_Lang_Entry(1807));
    m_list->loadColumnWidths(kListName, kWidthKey, m_paths.columnFile);
    m_menu->setTitle(ui::screenText(Get_Lang_Entry(1808)));
    m_items[0]->setText(ui::screenText(Get_Lang_Entry(1809)));
    m_items[1]->setText(ui::screenText(Get_Lang_Entry(1810)));
    m_items[3]->setText(ui::screenText(Get_Lang_Entry(1811)));

    // The console finds a running viewer by this caption and asks it to come to the front.
    m_raise = new WindowRaiseServer(this);
    // Connected before listening starts, so that no early request goes unanswered.
    connect(m_raise, &WindowRaiseServer::raiseRequested, this, &frm_Statistic::bringToFront);
    m_raise->listen(m_caption);

    open_statistic();
    return true;
}

// Also runs for the menu's reload, so it starts by emptying the list. If the file cannot be
// opened, the list stays empty and a message gives the reason.
void frm_Statistic::open_statistic()
{
    m_list->clearRows();
    m_list->setRedraw(true);
    m_list->setSortColumn(1);
    m_list->setSortOrder(1);

    QFile file(m_paths.statisticFile);
    if (!file.open(QIODevice::ReadOnly)) {
        const QByteArray text = "Error Reading: " + ui::bytesFromScreen(m_paths.statisticFile) + "\r\n\r\n"
                                + ui::bytesFromScreen(file.errorString());
        file.close();
        m_prompter->MsgBox(text, Msg::Critical, m_caption);
        return;
    }
    // Read at once and closed again, so the console can go on appending.
    const QByteArray content = file.readAll();
    file.close();
    QList<QByteArray> rows;
    QByteArray row;
    // StatisticRow sets row only when it returns true, so blank lines add nothing. The line
    // "a,b,,d" gives a, b, an empty field, d and two more empty fields.
    for (const QByteArray& line : SplitLines(content)) {
        if (StatisticRow(line, &row))
            rows.append(row);
    }
    m_list->addRows(rows);

    m_list->setRedraw(true);
    // Each successful load ends with this sort, whatever was chosen by a heading before.
    m_list->setSortColumn(5);
    m_list->setSortOrder(1);
    m_list->setSelectedIndex(1);
}

void frm_Statistic::sM1_Click(int index)
{
    switch (index) {
    case 0:
        open_statistic();
        break;
    case 1:
        // The menu item's own text serves as the question.
        if (m_prompter->MsgBox(Get_Lang_Entry(1810), Msg::YesNo, m_caption) != Msg::No) {
            m_list->clearRows();
            // The file goes too, not just the rows shown; until it is written again, a reload
            // reports that it cannot be read.
            QFile::remove(m_paths.statisticFile);
        }
        break;
    case 3:
        // Ends without the unload: the column widths stay as last saved.
        m_unloaded = true;
        // The program's main answers through a queued connection, so this handler returns before
        // the event loop is told to exit.
        emit programEnd();
        break;
    default:
        break;
    }
}

// The flag lets the body run once: a second close, or a close after the menu's exit, saves
// nothing.
void frm_Statistic::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_resizer->detach();
    m_list->saveColumnWidths(kListName, kWidthKey, m_paths.columnFile);
}

void frm_Statistic::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frm_Statistic::bringToFront()
{
    // Only the minimized bit is cleared, so a window that was maximized comes back maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

}
