#pragma once
// The call statistics viewer's window: the console's statistics file as a
// six-column list, reloaded and deleted from its menu; the column widths are
// kept beside the program; the window comes to the front when the console
// asks for it by its caption.
#include <QByteArray>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <memory>

class QAction;
class QMenu;

namespace pultora {
class Prompter;
class WindowRaiseServer;
namespace ui {
class ListControl;
class WindowResizer;
}
}

namespace pultora::statistic {

struct StatisticPaths {
    QString programDir;      // ends with "/"
    QString statisticFile;   // Statistic.txt in the program folder
    QString columnFile;      // Statistic.cfg in the program folder
    QString languageFile;    // the whole command line
};

// The paths of a run from the program folder and the command line.
StatisticPaths DerivePaths(const QString& programDir, const QString& commandLine);

class frm_Statistic : public QMainWindow {
    Q_OBJECT
public:
    frm_Statistic(const QString& programDir, const QString& commandLine, std::shared_ptr<Prompter> prompter,
                  QWidget* parent = nullptr);
    ~frm_Statistic() override;

    // False when the program must end without a window (no command line).
    bool Form_Load();
    void open_statistic();
    void sM1_Click(int index);
    void Form_Unload();

    QByteArray Get_Lang_Entry(int number) const;
    static QByteArray GET_PIECE(const QByteArray& text, const QByteArray& delimiter, int n);

    const StatisticPaths& paths() const { return m_paths; }
    ui::ListControl& ListBox1() { return *m_list; }
    QAction* menuItem(int index) const;
    bool resizerAttached() const;

    // The window restored, raised and activated, as asked by another program.
    void bringToFront();

signals:
    // Exit from the menu: the program ends without the window's unload.
    void programEnd();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool main();

    StatisticPaths m_paths;
    QString m_commandLine;
    std::shared_ptr<Prompter> m_prompter;
    QByteArray m_caption;
    QMenu* m_menu = nullptr;
    QAction* m_items[4] = {};
    ui::ListControl* m_list = nullptr;
    ui::WindowResizer* m_resizer = nullptr;
    QSize m_design;
    WindowRaiseServer* m_raise = nullptr;
    bool m_unloaded = false;
};

}
