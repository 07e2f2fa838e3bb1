#pragma once
// The console's main window: built in code, each control named as the
// console knows it (arrays as Name_i). It loads and unloads the console in a
// fixed order and reaches the link, the directories and its companion windows
// through narrow interfaces.
#include "console/core/ConsoleWindow.h"
#include "console/core/WindowServices.h"
#include "console/protocol/OperatorView.h"
#include "console/intake/StatusListView.h"
#include "console/window/Geometry.h"
#include "platform/ui/ImageList.h"

#include <QMainWindow>
#include <QRect>
#include <array>
#include <functional>
#include <memory>

class QFrame;
class QKeyEvent;
class QLabel;
class QTimer;

namespace pultora {

class CallBar;
class CallControl;
class CompanionWindows;
class ConsoleCore;
namespace ui {
class KuvListBox;
class ListControl;
class MenuBar;
class MenuItem;
class WindowResizer;
} // namespace ui

// Creates a control by ProgID, named name (name_index for an element of a
// control array, index >= 0); null, with the reason in *error, when it cannot.
using ControlFactory =
    std::function<QWidget*(const QString& progId, const QString& name, int index, QWidget* parent, QString* error)>;

class frm_main;

// What the window is made with: the neighbours its life cycle calls, which
// exist before it and outlast it, and how it makes its controls.
struct MainWindowParts {
    MainWindowParts(LinkLifecycle& link, DirectoryServices& directory, CompanionWindows& companions,
                    CallControl& callControl)
        : link(link), directory(directory), companions(companions), callControl(callControl)
    {
    }
    LinkLifecycle& link;
    DirectoryServices& directory;
    CompanionWindows& companions;
    // The keys and the call bar's clicks control the calls through it.
    CallControl& callControl;
    std::function<QRect()> workArea;               // null: the primary screen's work area
    ControlFactory controls;                       // null: no control can be created
    std::function<void(ui::MenuItem&)> dispatch;   // the command of a chosen menu item
};

class frm_main : public QMainWindow, public ConsoleWindow, public OperatorView, public StatusListView {
    Q_OBJECT
public:
    frm_main(ConsoleCore& core, MainWindowParts parts, QWidget* parent = nullptr);
    ~frm_main() override;

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void CheckResolution();

    void Load_listbox();
    void BuildMenues();
    void MakeMenuStrings();
    void make_strings();
    void Load_grp_menue();
    void Load_Msg_Menue();
    void Popup_speedDialMenu(const QPoint& globalPos);
    void check_after_Setup();
    void StatusTimer_Timer();

    // Call control from the keyboard and the call bar (a handler sets the key
    // to 0 when it used it). The window sees its controls' keys first.
    void Form_KeyPress(int16_t& KeyAscii);
    void Form_KeyUp(int16_t& KeyCode, int16_t& Shift);
    void answerCall();
    // A key-down event of a companion window: the BLF pages pass it to Form_KeyUp
    // only, the toolbar also to Form_KeyPress; a repeat of a held key reaches
    // Form_KeyPress alone, and a character whose key-down Form_KeyUp used (Space)
    // does not act again. True when a handler used the key.
    bool ForwardKeyDown(const QKeyEvent& event, bool alsoKeyPress);

    double WorkAreaWidth() const { return m_workAreaWidth; }
    int BlfKeysPerColumn() const { return m_blfKeysPerColumn; }
    bool isUnloaded() const { return m_unloaded; }

    ui::MenuBar& MenuBar1() { return *m_menuBar; }
    ui::KuvListBox& Bar_Main() { return *m_barMain; }
    ui::ListControl& roListBox1() { return *m_list1; }
    ui::ListControl& roListBox2() { return *m_list2; }
    QTimer& StatusTimer() { return *m_statusTimer; }
    ui::WindowResizer& THBResize1() { return *m_resizer; }
    QLabel& BrandPicture() { return *m_brand; }
    CompanionWindows& companions() { return m_companions; }
    LinkLifecycle& link() { return m_link; }
    DirectoryServices& directory() { return m_directory; }

    // --- ConsoleWindow
    void setStatusLine(const QByteArray& text) override;
    QByteArray statusLine() const override;
    void setStatusLabel(int line, const QByteArray& text) override;
    QByteArray statusLabel(int line) const override;
    void setDisplayLine(int line, const QByteArray& text) override;
    QByteArray displayLine(int line) const override;
    void setDisplayFrameColor(quint32 oleColor) override;
    void setIndicatorVisible(int index, bool shown) override;
    bool indicatorVisible(int index) const override;
    void setSpeedButtonCaption(const QByteArray& caption) override;
    QByteArray speedButtonCaption() const override;
    void setSpeedButtonVisible(bool shown) override;
    bool speedButtonVisible() const override;
    bool setMenuCaption(const QByteArray& key, const QByteArray& caption) override;
    QByteArray menuCaption(const QByteArray& key) const override;
    bool setMenuVisible(const QByteArray& key, bool shown) override;
    bool setMenuEnabled(const QByteArray& key, bool enabled) override;
    void setBusyPointer(bool busy) override;
    void bringToFront() override;
    CallBar& callBar() override;
    // A menu caption with every character of a text the operator or a phone
    // book gave (menuCaption gives it in Windows-1252).
    bool setMenuText(const QByteArray& key, const QString& text);
    QString menuText(const QByteArray& key) const;

    // --- OperatorView
    void SetStatusB(const QByteArray& text) override { setStatusLine(text); }
    void SetLmPic(int index, bool visible) override { setIndicatorVisible(index, visible); }
    void SetBusyPointer(bool busy) override { setBusyPointer(busy); }
    QByteArray MainTitle() const override;
    void SetMenuCaption(const QByteArray& key, const QByteArray& caption) override { setMenuCaption(key, caption); }
    std::optional<TwipsRect> ToolbarGeometry() const override;
    // The window's own place in twips.
    TwipsRect MainGeometry() const;

    // --- StatusListView
    void OpenStatusList() override;
    void AddStatusRow(const QByteArray& row) override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* createControl(const QString& progId, const QString& name, int index, QWidget* parent);
    void runStep(const char* name, const std::function<void()>& step);
    void popupCallMenu(const QPoint& globalPos);
    void installCallControl();
    bool previewKey(QObject* watched, QKeyEvent* event);

    ConsoleCore& m_core;
    MainWindowParts m_parts;
    LinkLifecycle& m_link;
    DirectoryServices& m_directory;
    CompanionWindows& m_companions;

    ui::ImageList m_imageList1;   // menu pictures by key
    ui::ImageList m_image1;       // call icons by number
    ui::MenuBar* m_menuBar = nullptr;
    QFrame* m_frame1 = nullptr;
    std::array<QLabel*, 2> m_disp{};
    std::array<QLabel*, 3> m_status{};
    QLabel* m_statusB = nullptr;
    std::array<QLabel*, 10> m_lmPic{};
    QLabel* m_brand = nullptr;
    QLabel* m_pictureStop = nullptr;
    QWidget* m_speedBt = nullptr;
    std::array<QWidget*, 3> m_buttonMenu{};
    ui::KuvListBox* m_barMain = nullptr;
    ui::ListControl* m_list1 = nullptr;
    ui::ListControl* m_list2 = nullptr;
    QTimer* m_statusTimer = nullptr;
    std::unique_ptr<ui::WindowResizer> m_resizer;
    std::unique_ptr<CallBar> m_callBar;
    std::unique_ptr<QObject> m_keyPreview;

    QByteArray m_speedCaption;
    bool m_speedVisible = false;
    std::array<bool, 10> m_indicatorShown{};
    double m_workAreaWidth = 0;
    int m_blfKeysPerColumn = 25;
    StoredGeometry m_loadedGeometry;
    bool m_loaded = false;
    bool m_unloaded = false;
};

} // namespace pultora
