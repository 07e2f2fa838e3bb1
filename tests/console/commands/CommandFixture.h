/*
 * Builds a loaded frm_main whose menu clicks can be checked as text. loadWindow() creates the core
 * if a test has not, then the fakes, the window and WindowCommands, and empties the log
 * afterwards. click() triggers a menu item's action; the menu bar hands the item to the dispatch
 * function, which calls WindowCommands, and that calls the fakes. Their calls become lines of the
 * shared CallLog, while started processes are kept apart in processes.starts. loadWindow() has to
 * come before click(), since the window exists only from then on.
 */
#pragma once
// A main window with its menu commands wired to recording fakes: the link
// commands, the neighbouring windows, the shell and the mail programs all
// write into the one call log of WindowFixture.
#include "tests/console/window/WindowFixture.h"

#include "console/window/BlfEditContext.h"
#include "console/window/BlfKeyEditor.h"
#include "console/commands/LinkCommands.h"
#include "console/commands/PhoneBookCommands.h"
#include "console/window/PortListWindow.h"
#include "console/window/ServiceWindows.h"
#include "console/window/SettingsDialog.h"
#include "console/commands/WindowCommands.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MenuBar.h"
#include "tests/platform/contacts/RecordingStarter.h"

#include <QAction>

namespace pultora::testing {

// Takes each byte as one Latin-1 character. Text with letters outside Latin-1 has to reach the log
// as a QString instead.
inline QString q(const QByteArray& b) { return QString::fromLatin1(b); }

class RecordingLinkCommands : public LinkCommands {
public:
    explicit RecordingLinkCommands(CallLog& log) : m_log(log) {}
    // Every feature code is "c" and its key's number: "c31" for K31_FEAT_SILENT_CALL_ON.
    QByteArray FeatureCode(FeatureKey key) const override
    {
        // The key's value counts from 0, so 1 is added and the number padded to two digits: value
        // 4 gives "c05", value 30 gives "c31".
        return "c" + QByteArray::number(int(key) + 1).rightJustified(2, '0');
    }
    void Waehle_Nummer(const QByteArray& n) override { add("Waehle_Nummer " + n); }
    void Sende_Wahl_Check(const QByteArray& c) override { add("Sende_Wahl_Check " + c); }
    void Sende_Wahl(const QByteArray& n) override { add("Sende_Wahl " + n); }
    void setPickupNumber(const QByteArray& n) override { add("PickupNumber " + n); }
    void Sende_Transfer() override { add("Sende_Transfer"); }
    void Sende_Return() override { add("Sende_Return"); }
    void Sende_Halten() override { add("Sende_Halten"); }
    void Sende_Trennen() override { add("Sende_Trennen"); }
    void Sende_Update_Req() override { add("Sende_Update_Req"); }
    void Sende_Charge_Req() override { add("Sende_Charge_Req"); }
    void Sende_Att_Cmd(const QByteArray& c) override { add("Sende_Att_Cmd " + c); }
    void Sende_Parken() override { add("Sende_Parken"); }
    void Sende_Umlegen(const QByteArray& n) override { add("Sende_Umlegen " + n); }
    void Sende_Info(const QByteArray& n, const QByteArray& t) override { add("Sende_Info " + n + "|" + t); }
    void Sende_Umleitung() override { add("Sende_Umleitung"); }
    void Sende_Nachtschaltung() override { add("Sende_Nachtschaltung"); }
    void Umleitung_Tln(const QByteArray& n, int m) override { add("Umleitung_Tln " + n + " " + QByteArray::number(m)); }
    void DND_Aus_Tln(const QByteArray& n) override { add("DND_Aus_Tln " + n); }
    void show_tln_Status(int m, const QByteArray& g) override { add("show_tln_Status " + QByteArray::number(m) + "|" + g); }

private:
    void add(const QByteArray& c) { m_log.add(q(c)); }
    CallLog& m_log;
};

// One object stands in for five interfaces, so loadWindow() passes it to CommandSeams five times
// and their calls land in one log in the order they were made.
class RecordingNeighbours : public BlfKeyEditor,
                            public PortListWindow,
                            public ServiceWindows,
                            public PhoneBookCommands,
                            public SettingsDialog {
public:
    explicit RecordingNeighbours(CallLog& log) : m_log(log) {}
    void Set_BLF_Key(const QByteArray& s, int16_t i, const QByteArray& n, const QByteArray& name, int16_t m) override
    {
        add("Set_BLF_Key " + s + " " + QByteArray::number(i) + " " + n + "|" + name + " " + QByteArray::number(m));
    }
    void Move_BLF_Keys(const QByteArray& s, int16_t i, int16_t m) override
    {
        add("Move_BLF_Keys " + s + " " + QByteArray::number(i) + " " + QByteArray::number(m));
    }
    void Import_BLF_Liste(const QByteArray& s, QWidget* page, int16_t i) override
    {
        // The page is logged by its object name, so it must not be null.
        add("Import_BLF_Liste " + s + " " + page->objectName().toLatin1() + " " + QByteArray::number(i));
    }
    void Refresh_BLF_Tasten() override { add("Refresh_BLF_Tasten"); }
    void SetPageResizerAttached(QWidget* page, bool a) override
    {
        add("resizer " + page->objectName().toLatin1() + (a ? " attached" : " detached"));
    }
    void Show_frm_import(QWidget*) override { add("frm_import"); }
    void Show_frm_about(QWidget*) override { add("frm_about"); }
    // Returns text without logging. Mode 1 gives supportText, which a test may replace; another
    // mode, such as 2, gives "mode 2", so a wrong mode shows in the result.
    QByteArray Make_SupportText(int16_t mode) override { return mode == 1 ? supportText : "mode " + QByteArray::number(mode); }
    void getUserAppointments(const QString& a, const QString& n) override
    {
        // Logged as a QString without the Latin-1 step of add(), so a name such as Łukasz keeps
        // its first letter.
        m_log.add("getUserAppointments " + a + "|" + n);
    }
    void Suche_Telefonbuch(int16_t f) override { add("Suche_Telefonbuch " + QByteArray::number(f)); }
    void Show_Book_Details() override { add("Show_Book_Details"); }
    void Show_frm_setup(QWidget*) override { add("frm_setup"); }

    QByteArray supportText = "Line 1\r\nLine 2";

private:
    void add(const QByteArray& c) { m_log.add(q(c)); }
    CallLog& m_log;
};

// Reports success for every call and starts nothing, so callers go on as if the target had opened.
// Arguments are joined with blanks: one argument "a b" logs the same as "a" and "b".
class LoggingShell : public Shell {
public:
    explicit LoggingShell(CallLog& log) : m_log(log) {}
    bool Open(const QString& target) override
    {
        m_log.add("open " + target);
        return true;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        m_log.add("start " + program + " " + arguments.join(' '));
        return true;
    }

private:
    CallLog& m_log;
};

// Companions whose toolbar window a test may place.
class ToolbarCompanions : public RecordingCompanions {
public:
    using RecordingCompanions::RecordingCompanions;
    QWidget* toolbarWindow() const override { return toolbar; }
    QWidget* toolbar = nullptr;
};

class CommandFixture : public WindowFixture {
protected:
    contacts::testing::RecordingStarter processes;
    BlfEditContext blfKey;
    bool importCopyMode = false;
    std::unique_ptr<RecordingLinkCommands> linkCommands;
    std::unique_ptr<RecordingNeighbours> neighbours;
    std::unique_ptr<WindowCommands> commands;
    std::unique_ptr<frm_main> window;
    // Not owned: it points to the object that companions holds after loadWindow().
    ToolbarCompanions* toolbarCompanions = nullptr;

    ConsoleCore& makeCommandCore() { return makeCore(std::make_shared<LoggingShell>(log)); }

    // The loaded window; the log is empty afterwards.
    frm_main& loadWindow()
    {
        // A core that a test has already made, for instance to set it up differently, is kept.
        if (!core)
            makeCommandCore();
        link = std::make_unique<RecordingLink>(log);
        directory = std::make_unique<RecordingDirectory>(log);
        auto placed = std::make_unique<ToolbarCompanions>(log, *core);
        toolbarCompanions = placed.get();
        companions = std::move(placed);
        linkCommands = std::make_unique<RecordingLinkCommands>(log);
        neighbours = std::make_unique<RecordingNeighbours>(log);
        MainWindowParts parts = recordingParts();
        // The lambda looks up commands at each click, not now. That lets the window be built
        // first, as WindowCommands needs a reference to it; a dispatch before commands is set
        // would go through a null pointer.
        parts.dispatch = [this](ui::MenuItem& item) { commands->MenuBar1_ItemClick(item); };
        window = std::make_unique<frm_main>(*core, parts);
        commands = std::make_unique<WindowCommands>(
            *core, *window, *linkCommands, blfKey, importCopyMode,
            CommandSeams{*neighbours, *neighbours, *neighbours, *neighbours, *neighbours, processes});
        window->Form_Load();
        // Clears what building and loading may have recorded, so a test can compare the whole log
        // with what its own actions caused.
        log.calls.clear();
        prompter->prompts.clear();
        return *window;
    }

    void TearDown() override
    {
        // The commands were built on the window, so they go first. Left to the destructor, members
        // would go in reverse order of declaration, the window before the commands.
        commands.reset();
        window.reset();
    }

    // What clicking the item with this key does, as the menu bar reports it.
    void click(const QByteArray& key) { window->MenuBar1().item(key).action()->trigger(); }

    QStringList starts() const
    {
        QStringList s;
        for (const auto& st : processes.starts)
            s << st.program + " " + st.arguments.join(' ');
        return s;
    }
};

} // namespace pultora::testing
