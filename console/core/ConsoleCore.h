#pragma once

#include "console/core/ConsolePaths.h"
#include "console/core/ErrorRecord.h"
#include "platform/prompt/Prompter.h"
#include "platform/settings/CredentialStore.h"
#include "platform/ini/IniFileCache.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace pultora {

class CoreClock;
class KuvSoft;
class SettingsStore;
class Shell;
class TraceSink;

// What a ConsoleCore is made with. Every empty member takes the program's
// choice; tests pass temporary folders and fakes.
struct CoreOptions {
    QString appPath;        // program folder; empty: the folder of the executable
    QString settingsDir;    // folder of the settings file; empty: $XDG_CONFIG_HOME/Pultora
    std::shared_ptr<Prompter> prompter;            // required: the program passes its dialogs
    std::shared_ptr<CredentialStore> credentials;  // empty: the Secret Service
    std::shared_ptr<TraceSink> debugOutput;        // empty: syslog
    std::shared_ptr<TraceSink> traceViewer;        // empty: the "MyIncomingMessage" socket
    std::shared_ptr<CoreClock> clock;              // empty: the system clock
    std::shared_ptr<Shell> shell;                  // empty: xdg-open
    // How long the log-on waits for the password before the operator is told
    // that it could not be read (the keyring may be asking to be unlocked).
    int passwordWaitMs = 10000;
};

// The colours of the BLF keys (32-bit OLE colours) and the call icons
// (0-based image indexes of the call bar), each first its key's default.
struct BlfColors {
    quint32 ColorBlfIdle = 0x8000000F;       // button face
    quint32 ColorBlfCalled = quint32(setting::defaultNumber(setting::Setup::BLF_Called));
    quint32 ColorBlfIntBusy = quint32(setting::defaultNumber(setting::Setup::BLF_Int_Busy));
    quint32 ColorBlfExtBusy = quint32(setting::defaultNumber(setting::Setup::BLF_Ext_Busy));
    quint32 ColorBlfForward = quint32(setting::defaultNumber(setting::Setup::BLF_Forward));
    quint32 ColorBlfDisturb = quint32(setting::defaultNumber(setting::Setup::BLF_Disturb));
};
struct CallIcons {
    // The keys hold 1-based image numbers.
    static constexpr int index(const setting::Key& k) { return int(setting::defaultNumber(k)) - 1; }
    int Call_Extern = index(setting::Setup::Call_Extern), Call_Intern = index(setting::Setup::Call_Intern);
    int Forw_Extern = index(setting::Setup::Forw_Extern), Forw_Intern = index(setting::Setup::Forw_Intern);
    int Recall_Extern = index(setting::Setup::Recall_Extern), Recall_Intern = index(setting::Setup::Recall_Intern);
    int Dor_Call = index(setting::Setup::Dor_Call), Other_Call = index(setting::Setup::Other_Call);
    int Vip_Call = index(setting::Setup::Vip_Call);
};

// The key codes of the console telephone's keys, read once at start-up.
struct PhoneKeys {
    short KeyService = short(setting::defaultNumber(setting::Setup::KeyService));
    short KeyWW = short(setting::defaultNumber(setting::Setup::KeyWW));
    short KeyLeft = short(setting::defaultNumber(setting::Setup::KeyLeft));
    short KeyOK = short(setting::defaultNumber(setting::Setup::KeyOK));
    short KeyRight = short(setting::defaultNumber(setting::Setup::KeyRight));
};

// Window flags that start-up clears and the windows keep.
struct WindowFlags {
    bool Blf1Shown = false, Blf2Shown = false, ToolbarShown = false, ShuttingDown = false;
    bool BlfShowIcon = false;
};

// The console's shared services and the values start-up fixes: settings,
// INI files, language texts, trace and log, pauses, the prompter, the
// utility-library binder. One per program; made fresh in each test.
class ConsoleCore : public QObject {
    Q_OBJECT
public:
    explicit ConsoleCore(CoreOptions options = CoreOptions(), QObject* parent = nullptr);
    ~ConsoleCore() override;

    // Start-up without the single-instance check and the main window: paths,
    // start-up settings, common texts, colours, keyboard table, log start line.
    void Start_Core();

    // --- settings store under Reg_AppName; absent key -> def
    QByteArray GetSetting(const QByteArray& section, const QByteArray& key,
                          const QByteArray& def = QByteArray()) const;
    void SaveSetting(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // A key of the shared table, read with its own default.
    QByteArray GetSetting(const setting::Key& k) const { return GetSetting(k.section, k.key, k.def); }
    void SaveSetting(const setting::Key& k, const QByteArray& value) { SaveSetting(k.section, k.key, value); }
    // Several values as one change of the settings file (one lock, one read,
    // one replace); every value that was not stored gets an error record.
    void SaveSettings(const QList<SettingsStore::Value>& values);
    void DeleteSetting(const QByteArray& section);
    void DeleteSetting(const QByteArray& section, const QByteArray& key);
    // All entries of a section in written order; nothing when it has none.
    std::optional<QList<QPair<QByteArray, QByteArray>>> GetAllSettings(const QByteArray& section) const;
    SettingsStore& settings() const;

    // The gateway password Setup/Used-PSW from the protected credential store.
    // A plain value still in the settings store is moved there first. From
    // here on the process writes no core file.
    QByteArray Get_UsedPSW();
    // The same for the log-on, which must not wait in a nested event loop: a
    // locked keyring asks the operator to unlock it, for as long as the
    // operator takes. Returns at once; done gets the password through
    // context's event loop once the credential store answered, however late
    // (empty when it has none), and is dropped when context is gone first.
    // Asks while one read is in flight share it. When the store has not
    // answered within CoreOptions::passwordWaitMs, a message and an error
    // record say that the password could not be read; a keyring that stayed
    // locked gets a message naming what is missing. A plain value still in the
    // settings store is given at once and moved to the credential store.
    void Get_UsedPSW_Later(QObject* context, std::function<void(const QByteArray&)> done);
    // The time limit of that read, and its tick.
    QTimer& PasswordWait() { return m_pswWait; }
    void PasswordWait_Timer();
    // Stores the password in the credential store; false when it could not.
    bool Save_UsedPSW(const QByteArray& password);
    // Starts storing the password and returns at once. Until the credential
    // store has answered, Get_UsedPSW gives this password. When the store
    // cannot take it, it is kept for this run only (never written in clear):
    // Get_UsedPSW gives it until the console ends, an error record without
    // the value and one message tell that it is needed again at the next start.
    void Save_UsedPSW_Later(const QByteArray& password);

    // --- INI files and language texts. Files read here are kept parsed while
    // they are unchanged on disk (the language file is read for every text).
    QByteArray lese_ini(const QByteArray& section, const QByteArray& key, const QString& file) const;
    void schreibe_ini(const QByteArray& section, const QByteArray& key, const QByteArray& value,
                      const QString& file);
    QByteArray lese_Sprache(int number, const QByteArray& section = "Language") const;
    QByteArray lese_Sprache(const QByteArray& number, const QByteArray& section = "Language") const;

    // --- trace and log
    void Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode);
    void Write_ErrorLog(const ErrorRecord& rec);
    void Switch_Trace(int mode);
    void Log_StartStop(bool start);
    // The record of a start that cannot go on: no run begins, so the log is
    // opened for this record alone, without a start line.
    void Log_CannotStart(const ErrorRecord& record);
    bool TraceActive() const { return m_traceActive; }
    // A date "-" time text as the log writes it.
    QByteArray DateTimeText() const;
    QByteArray TimeText() const;
    bool UseDebugview() const { return m_useDebugview; }

    // --- pauses and dialogs
    void Warte(double seconds);   // nested event loop on a clock tests control
    QByteArray Show_Input(const InputRequest& request);
    // The input dialog for a text that goes where only Windows-1252 is held:
    // a text with another letter is refused with a message giving the
    // question and why (nullopt), instead of coming back with "?" in it.
    std::optional<QByteArray> Show_Input1252(const InputRequest& request, const QByteArray& why);
    // The input dialog for a text the telephone system is sent, which takes
    // Windows-1252 only: confirming a text with another letter shows the
    // refusal message and leaves the dialog open with the text. The
    // confirmed text, or empty.
    QByteArray Show_InputForSystem(const InputRequest& request, const QByteArray& refusal);
    // The message that a typed text was not stored: the question, then why.
    void Tell_TextNotStored(const QByteArray& question, const QByteArray& why);
    QString Open_FileDialog(const QByteArray& title, const QByteArray& filter,
                            const QString& initialFolder = QString());
    void Show_Help();
    // The help file at the topic of a help context (its anchor "context-<n>").
    void Show_Help(int context);
    bool Activate_Window(const QByteArray& title);
    Prompter& prompter();
    Shell& shell();
    CoreClock& clock();
    KuvSoft& kuvSoft();

    // --- values fixed by start-up
    const ConsolePaths& paths() const { return m_paths; }
    const QByteArray& Reg_AppName() const { return m_regAppName; }
    const QByteArray& App_Title() const { return m_appTitle; }
    const QByteArray& SupportAddress() const { return m_supportAddress; }
    const PhoneKeys& phoneKeys() const { return m_phoneKeys; }
    const std::array<short, 13>& Keycodes() const { return m_keycodes; }
    const BlfColors& colors() const { return m_colors; }
    const CallIcons& callIcons() const { return m_callIcons; }
    // Std_Texte in load order: 1024, 1025, 1030, 1029, 1031, 92034.
    const std::array<QByteArray, 6>& Std_Texte() const { return m_stdTexte; }
    QByteArray Std_Text(int number) const;   // one of the six by its text number
    WindowFlags& flags() { return m_flags; }

    void Load_Std_Texte();
    void Load_Colors();
    void Load_Keycodes();
    // The language text file and help file of Language/Used, as start-up sets
    // them; the settings dialog's re-apply compares and takes them.
    QPair<QString, QString> Language_Paths() const;
    void Set_Language_Paths(const QString& textFile, const QString& helpFile);

signals:
    // Every error record, as Write_ErrorLog writes it (also when no log is open).
    void errorRecorded(const pultora::ErrorRecord& rec);
    // The log's close line is written: the main window's unload is done and
    // the run is over.
    void runEnded();

private:
    void derivePaths();
    void readStartupSettings();
    void writeLogLine(const QByteArray& line);
    void passwordRead(const CredentialStore::Result& r);
    void movePlainPassword(const QByteArray& plain);
    void recordNotProtected(const QString& why);

    CoreOptions m_opt;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<KuvSoft> m_kuvSoft;
    mutable ini::IniFileCache m_iniFiles;
    QFile m_log;

    QByteArray m_regAppName = setting::AppName;
    QByteArray m_appTitle = setting::AppName;
    QByteArray m_supportAddress = setting::Sonstiges::Supportadr.def;
    ConsolePaths m_paths;
    PhoneKeys m_phoneKeys;
    std::array<short, 13> m_keycodes{};
    BlfColors m_colors;
    CallIcons m_callIcons;
    std::array<QByteArray, 6> m_stdTexte;
    WindowFlags m_flags;
    bool m_traceActive = false;
    bool m_useDebugview = false;
    bool m_pswWarned = false;
    std::optional<QByteArray> m_pswPending;   // written, not yet answered, or refused: this run's password
    quint64 m_pswWrites = 0;
    struct PasswordWaiter {
        QPointer<QObject> context;
        std::function<void(const QByteArray&)> done;
    };
    QList<PasswordWaiter> m_pswWaiters;   // asked for the password while the store reads it
    bool m_pswReading = false;
    bool m_pswMoving = false;             // a plain value on its way into the credential store
    QTimer m_pswWait;
};

}
