/*
 * Gives the console its common services: settings, log-on password, INI and language texts,
 * colours and key codes, log, trace, dialogs and help. The constructor fills in default services
 * and fixes the program folder; Start_Core then derives the file paths and loads what depends on
 * them. The password can be fetched or saved at once or later through the event loop, and both
 * fetches look first at a password still waiting to be stored, then at a plain copy in the
 * settings, then at the credential store. Failed settings and password operations are recorded
 * through Write_ErrorLog, which serves log file, trace and the errorRecorded signal.
 */
#include "console/core/ConsoleCore.h"

#include "console/core/Conversions.h"
#include "console/core/CoreClock.h"
#include "console/core/KuvSoft.h"
#include "console/core/UserName.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ini/Profile.h"
#include "platform/settings/CoreDumps.h"
#include "platform/settings/CredentialStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/WindowRaise.h"
#include "platform/shell/XdgShell.h"
#include "platform/trace/SyslogTrace.h"
#include "platform/trace/TraceViewerClient.h"
#ifdef PULTORA_HAVE_KEYCHAIN
#include "platform/settings/KeychainCredentialStore.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <cmath>
#include <utility>
#include <stdexcept>

namespace pultora {

namespace {

const QByteArray kCrLf = "\r\n";
// The one name under which reads and writes address the credential store; a changed name would no
// longer find passwords already stored.
const QString kPasswordKey = QStringLiteral("Setup/Used-PSW");

// File names in settings and INI files are bytes (Windows-1252); the file
// system wants text.
QString pathFromBytes(const QByteArray& b) { return codepage::fromWindows1252(b); }
QByteArray bytesFromPath(const QString& s) { return codepage::toWindows1252(s); }

// Accepts a colour written as a signed or an unsigned 32-bit number: -2147483633 and 2147483663
// both give 0x8000000F. For NaN or a value out of range it returns false and leaves *out as it
// was, so the caller's default stands.
bool toColor(double v, quint32* out)
{
    const double r = std::nearbyint(v);
    if (std::isnan(r) || r < -2147483648.0 || r > 4294967295.0)
        return false;
    *out = r < 0 ? static_cast<quint32>(static_cast<qint32>(r)) : static_cast<quint32>(r);
    return true;
}

// A credential store that is never there, for builds without QtKeychain.
class NoCredentialStore : public CredentialStore {
public:
    // With this store Get_UsedPSW still returns a plain password from the settings and leaves it
    // there, since the write that would move it fails.
    Result read(const QString&) override { return none(); }
    Result write(const QString&, const QByteArray&) override { return none(); }
    Result remove(const QString&) override { return none(); }
private:
    static Result none() { return {Status::Unavailable, {}, QStringLiteral("No secret service support built in")}; }
};

} // namespace

ConsoleCore::ConsoleCore(CoreOptions options, QObject* parent)
    : QObject(parent), m_opt(std::move(options))
{
    // The core is below the widgets: the program brings its dialogs, a test its script.
    if (!m_opt.prompter)
        throw std::invalid_argument("ConsoleCore needs a prompter");
    // Services the caller left null get the real ones here, so the accessors below can dereference
    // them without a check.
    if (!m_opt.clock)
        m_opt.clock = std::make_shared<SystemClock>();
    if (!m_opt.shell)
        m_opt.shell = std::make_shared<XdgShell>();
    if (!m_opt.debugOutput)
        m_opt.debugOutput = std::make_shared<SyslogTrace>();
    if (!m_opt.traceViewer)
        m_opt.traceViewer = std::make_shared<TraceViewerClient>();
    // The settings file may hold the password in clear, and every link reads
    // it: a core file or a debugger of the same user would find it in memory.
    KeepOutOfCoreDumps();
    m_settings = std::make_unique<SettingsStore>(m_regAppName, m_opt.settingsDir);

    QString app = m_opt.appPath.isEmpty() ? QCoreApplication::applicationDirPath() : m_opt.appPath;
    // App_Path is made absolute and ends in exactly one slash, because file names are appended to
    // it directly: "/opt/console" becomes "/opt/console/".
    app = QDir::cleanPath(QFileInfo(app).absoluteFilePath());
    if (!app.endsWith(QLatin1Char('/')))
        app += QLatin1Char('/');
    m_paths.App_Path = app;

    // One shot per read: the timer reports a slow credential store once and does not repeat.
    m_pswWait.setSingleShot(true);
    m_pswWait.setInterval(m_opt.passwordWaitMs);
    connect(&m_pswWait, &QTimer::timeout, this, &ConsoleCore::PasswordWait_Timer);

    // Comes after App_Path is set, since the keychain store is given that folder.
    if (!m_opt.credentials) {
#ifdef PULTORA_HAVE_KEYCHAIN
        // Its module sits in the program folder, like the other libraries the console opens.
        m_opt.credentials = std::make_shared<KeychainCredentialStore>(QString::fromLatin1(m_regAppName),
                                                                      KeychainCredentialStore::kDefaultTimeoutMs,
                                                                      m_paths.App_Path);
#else
        m_opt.credentials = std::make_shared<NoCredentialStore>();
#endif
    }
}

// Only closes the file; the "Close Attendant" line and runEnded come from Log_StartStop(false).
ConsoleCore::~ConsoleCore()
{
    if (m_log.isOpen())
        m_log.close();
}

// The order matters: derivePaths sets File_Language, which Load_Std_Texte reads, and File_Log,
// which Log_StartStop opens. Errors recorded before the last step find no open log file and reach
// only the trace and the errorRecorded signal.
void ConsoleCore::Start_Core()
{
    derivePaths();
    readStartupSettings();
    Load_Std_Texte();
    Load_Colors();
    Load_Keycodes();
    Log_StartStop(true);
}

void ConsoleCore::derivePaths()
{
    const QString& app = m_paths.App_Path;
    m_paths.File_UserCfg = app + pathFromBytes(Get_UserName()) + QStringLiteral(".cfg");
    m_paths.File_LangCfg = app + QStringLiteral("Language/Language.cfg");
    const auto lang = Language_Paths();
    Set_Language_Paths(lang.first, lang.second);
    m_paths.File_PortCfg = app + QStringLiteral("PULTOVPL.cfg");
    m_paths.File_Portlist = m_paths.File_PortCfg;
    m_paths.File_NetState = app + QStringLiteral("NetState.idx");
    // An empty setting means the default database in the program folder. The path in use is
    // written back, so the setting names a file after the first start.
    QByteArray db = GetSetting(setting::Setup::Database);
    if (db.isEmpty())
        db = bytesFromPath(app + QStringLiteral("vf.adb"));
    m_paths.File_Database = pathFromBytes(db);
    SaveSetting(setting::Setup::Database, db);
    m_paths.File_Log = app + QStringLiteral("Log.trc");
    m_paths.File_Statistic = app + QStringLiteral("Statistic.txt");
}

// Only works out the paths; Set_Language_Paths puts them into use. With Setup "2" in the Used
// setting, the entry Lang2 of Language.cfg is read, and if that says "English" the result is
// Language/English.dll and Language/English.chm.
QPair<QString, QString> ConsoleCore::Language_Paths() const
{
    QByteArray index = GetSetting(setting::Language::Used).trimmed();
    if (index.isEmpty())
        index = "0";
    const QString langCfg = m_paths.App_Path + QStringLiteral("Language/Language.cfg");
    const QString base = pathFromBytes(lese_ini("Language", "Lang" + index, langCfg));
    const QString dir = m_paths.App_Path + QStringLiteral("Language/");
    return {dir + base + QStringLiteral(".dll"), dir + base + QStringLiteral(".chm")};
}

void ConsoleCore::Set_Language_Paths(const QString& textFile, const QString& helpFile)
{
    // Must run before File_Language is overwritten, because the old name is the key to the cached
    // file. Setting the same language again keeps the cache.
    if (textFile != m_paths.File_Language)
        m_iniFiles.drop(m_paths.File_Language); // the texts of a language no longer in use
    m_paths.File_Language = textFile;
    m_paths.HelpFilePath = helpFile;
}

void ConsoleCore::readStartupSettings()
{
    // Switches are numbers in the settings: any value other than 0 turns them on.
    m_traceActive = Val(GetSetting(setting::Trace::TraceOn)) != 0;
    m_useDebugview = Val(GetSetting(setting::Trace::UseDebugview)) != 0;
    const struct { const setting::Key& key; short* value; } keys[] = {
        {setting::Setup::KeyService, &m_phoneKeys.KeyService}, {setting::Setup::KeyWW, &m_phoneKeys.KeyWW},
        {setting::Setup::KeyLeft, &m_phoneKeys.KeyLeft}, {setting::Setup::KeyOK, &m_phoneKeys.KeyOK},
        {setting::Setup::KeyRight, &m_phoneKeys.KeyRight},
    };
    // The table above holds pointers into m_phoneKeys. Assigning the defaults changes the fields
    // in place, so the pointers stay valid for the loop.
    const PhoneKeys defaults;
    m_phoneKeys = defaults;
    for (const auto& k : keys)
        RoundInt16(Val(GetSetting(k.key)), k.value);
    // All window flags go back to their defaults; only BlfShowIcon is then taken from the
    // settings.
    m_flags = WindowFlags();
    m_flags.BlfShowIcon = Val(GetSetting(setting::Setup::BLF_ShowIcon)) != 0;
}

// --- settings store

QByteArray ConsoleCore::GetSetting(const QByteArray& section, const QByteArray& key, const QByteArray& def) const
{
    return m_settings->get(section, key, def);
}

// A failure is recorded but not returned, so the caller cannot react to it. The record names
// section and key and leaves out the value, which keeps the contents of settings out of the log.
void ConsoleCore::SaveSetting(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    if (!m_settings->save(section, key, value))
        Write_ErrorLog({"Setting not saved: " + section + "/" + key, "SaveSetting",
                        QFile::encodeName(m_settings->filePath())});
}

// Two kinds of failure are told apart: if the write as a whole fails, one record gives the number
// of values; otherwise each refused value gets its own record.
void ConsoleCore::SaveSettings(const QList<SettingsStore::Value>& values)
{
    QList<SettingsStore::Value> refused;
    const bool written = m_settings->saveAll(values, &refused);
    if (!written && !values.isEmpty()) {
        Write_ErrorLog({"Settings not saved: " + QByteArray::number(values.size()) + " values", "SaveSettings",
                        QFile::encodeName(m_settings->filePath())});
        return;
    }
    for (const SettingsStore::Value& v : refused)
        Write_ErrorLog({"Setting not saved: " + v.section + "/" + v.key, "SaveSettings",
                        QFile::encodeName(m_settings->filePath())});
}

void ConsoleCore::DeleteSetting(const QByteArray& section)
{
    if (!m_settings->removeSection(section))
        Write_ErrorLog({"Setting section not deleted: " + section, "DeleteSetting",
                        QFile::encodeName(m_settings->filePath())});
}

void ConsoleCore::DeleteSetting(const QByteArray& section, const QByteArray& key)
{
    if (!m_settings->removeKey(section, key))
        Write_ErrorLog({"Setting not deleted: " + section + "/" + key, "DeleteSetting",
                        QFile::encodeName(m_settings->filePath())});
}

std::optional<QList<QPair<QByteArray, QByteArray>>> ConsoleCore::GetAllSettings(const QByteArray& section) const
{
    return m_settings->entries(section);
}

SettingsStore& ConsoleCore::settings() const
{
    return *m_settings;
}

// Waits for the credential store's answer, unlike Get_UsedPSW_Later. An empty result means that no
// password could be had.
QByteArray ConsoleCore::Get_UsedPSW()
{
    // A password from Save_UsedPSW_Later that is not yet stored is newer than anything in the
    // store or the settings.
    if (m_pswPending)
        return *m_pswPending;
    CredentialStore& store = *m_opt.credentials;
    if (const auto plain = m_settings->value(setting::Setup::UsedPSW)) {
        // A plain password from an older store: move it into the protected
        // store, and drop the plain copy only once the store gives it back.
        auto r = store.write(kPasswordKey, *plain);
        if (r.ok()) {
            // A write reported as good is not enough: the password is read back and compared, and
            // a difference is turned into a failure so that the plain copy stays.
            const auto back = store.read(kPasswordKey);
            if (!back.ok() || back.secret != *plain)
                r = {CredentialStore::Status::Unavailable, {},
                     back.ok() ? QStringLiteral("the stored password reads back differently") : back.error};
        }
        if (r.ok()) {
            m_settings->removeKey(setting::Setup::UsedPSW);
        } else {
            recordNotProtected(r.error);
        }
        // The plain password is returned whether or not the move worked, so a failing keyring does
        // not prevent the log-on.
        return *plain;
    }
    const auto r = store.read(kPasswordKey);
    if (r.ok())
        return r.secret;
    // Shares m_pswWarned with recordNotProtected, so an unavailable store is recorded once per run
    // and not at each call.
    if (r.status == CredentialStore::Status::Unavailable && !m_pswWarned) {
        m_pswWarned = true;
        Write_ErrorLog({"Setup/Used-PSW could not be read: " + r.error.toUtf8(), "Get_UsedPSW", QByteArray()});
    }
    return QByteArray();
}

void ConsoleCore::recordNotProtected(const QString& why)
{
    if (m_pswWarned)
        return;
    m_pswWarned = true;
    Write_ErrorLog({"Setup/Used-PSW could not be protected: " + why.toUtf8(), "Get_UsedPSW", QByteArray()});
}

// Hands the password to done from the event loop. Callers that arrive while a read is running join
// m_pswWaiters and share its answer.
void ConsoleCore::Get_UsedPSW_Later(QObject* context, std::function<void(const QByteArray&)> done)
{
    std::optional<QByteArray> now = m_pswPending;
    if (!now) {
        now = m_settings->value(setting::Setup::UsedPSW);
        if (now)
            movePlainPassword(*now);
    }
    if (now) {
        // Queued even though the password is already known, so done does not run inside this call;
        // Qt drops the call if context is destroyed first.
        QMetaObject::invokeMethod(context, [secret = *now, done = std::move(done)] { done(secret); },
                                  Qt::QueuedConnection);
        return;
    }
    m_pswWaiters.append({context, std::move(done)});
    if (m_pswReading)
        return;
    m_pswReading = true;
    // Started before the request, so that an answer given within readLater already finds the timer
    // running and stops it.
    m_pswWait.start();
    m_opt.credentials->readLater(kPasswordKey, this, [this](const CredentialStore::Result& r) { passwordRead(r); });
}

// Only reports the delay. The read stays open, m_pswReading stays true and the waiters stay
// listed, so a late answer still reaches them through passwordRead.
void ConsoleCore::PasswordWait_Timer()
{
    m_pswWait.stop();
    if (!m_pswReading)
        return;
    Write_ErrorLog({"Setup/Used-PSW could not be read: The secret service did not answer in time", "Get_UsedPSW",
                    QByteArray()});
    // A nested event loop: the store's answer may come, and be handed on, while it is open.
    prompter().MsgBox("The password for the log-on to the telephone system could not be read: the keyring did not "
                      "answer in time. The console logs on as soon as the keyring gives it.",
                      Msg::OkOnly | Msg::Exclamation, m_appTitle);
}

void ConsoleCore::passwordRead(const CredentialStore::Result& r)
{
    // The flag is cleared and the waiter list emptied before any callback or dialog runs. A
    // callback that asks for the password again then starts a new read and goes into a fresh list,
    // not the one being walked.
    m_pswReading = false;
    m_pswWait.stop();
    const QList<PasswordWaiter> waiters = std::exchange(m_pswWaiters, {});
    // Stays empty if the read brought nothing; the waiters are called all the same and must expect
    // an empty password.
    QByteArray secret;
    if (m_pswPending)
        secret = *m_pswPending;   // typed meanwhile: the newer password
    else if (r.ok())
        secret = r.secret;
    else if (r.status == CredentialStore::Status::Locked)
        Write_ErrorLog({"Setup/Used-PSW could not be read: " + r.error.toUtf8(), "Get_UsedPSW", QByteArray()});
    else if (r.status == CredentialStore::Status::Unavailable && !m_pswWarned) {
        m_pswWarned = true;
        Write_ErrorLog({"Setup/Used-PSW could not be read: " + r.error.toUtf8(), "Get_UsedPSW", QByteArray()});
    }
    // A waiter whose context has gone is skipped, as its callback may refer to that object.
    for (const PasswordWaiter& w : waiters)
        if (w.context)
            w.done(secret);
    // The waiters are served first, since the dialog would hold them up. m_pswPending is tested
    // again because a password may have been entered in the meantime, which makes the message
    // pointless.
    if (!m_pswPending && r.status == CredentialStore::Status::Locked)
        prompter().MsgBox("The password for the log-on to the telephone system (Setup/Used-PSW) is missing: the "
                          "keyring that holds it stayed locked. The console does not log on without it; unlock the "
                          "keyring and start the console again.",
                          Msg::OkOnly | Msg::Exclamation, m_appTitle);
}

void ConsoleCore::movePlainPassword(const QByteArray& plain)
{
    // As Get_UsedPSW moves it, without waiting: the plain copy goes only once
    // the store gives the password back, and only while the file still holds it.
    if (m_pswMoving)
        return;
    // One move at a time: a second request during the move would otherwise start another write of
    // the same password. The flag is cleared when the write fails or the read-back answers, so a
    // later request can try again.
    m_pswMoving = true;
    m_opt.credentials->writeLater(kPasswordKey, plain, this, [this, plain](const CredentialStore::Result& w) {
        if (!w.ok()) {
            m_pswMoving = false;
            recordNotProtected(w.error);
            return;
        }
        m_opt.credentials->readLater(kPasswordKey, this, [this, plain](const CredentialStore::Result& back) {
            m_pswMoving = false;
            // If the setting was changed from "a" to "b" during the move, the comparison with "a"
            // fails and the new value stays in the file.
            if (!back.ok() || back.secret != plain)
                recordNotProtected(back.ok() ? QStringLiteral("the stored password reads back differently")
                                             : back.error);
            else if (m_settings->value(setting::Setup::UsedPSW) == plain)
                m_settings->removeKey(setting::Setup::UsedPSW);
        });
    });
}

// Waits for the store. On false the settings are untouched and the password is not kept for this
// run; Save_UsedPSW_Later does keep it.
bool ConsoleCore::Save_UsedPSW(const QByteArray& password)
{
    const auto r = m_opt.credentials->write(kPasswordKey, password);
    if (!r.ok()) {
        Write_ErrorLog({"Setup/Used-PSW could not be stored: " + r.error.toUtf8(), "Save_UsedPSW", QByteArray()});
        return false;
    }
    // An old plain copy has to go, because Get_UsedPSW looks there before the store and would
    // write it over the new password.
    if (m_settings->value(setting::Setup::UsedPSW))
        m_settings->removeKey(setting::Setup::UsedPSW);
    return true;
}

// The password counts from this call on, through m_pswPending, although the store answers later.
void ConsoleCore::Save_UsedPSW_Later(const QByteArray& password)
{
    m_pswPending = password;
    // Numbers the writes so that only the latest answer counts: after saves 1 and 2, the answer to
    // 1 finds m_pswWrites at 2 and returns, leaving password 2 pending.
    const quint64 write = ++m_pswWrites;
    m_opt.credentials->writeLater(kPasswordKey, password, this, [this, write](const CredentialStore::Result& r) {
        if (write != m_pswWrites)
            return;   // a later password is on its way; its answer decides
        if (r.ok()) {
            // From here the store holds the password, so reads may go there again.
            m_pswPending.reset();
            if (m_settings->value(setting::Setup::UsedPSW))
                m_settings->removeKey(setting::Setup::UsedPSW);
            return;
        }
        // The settings file is no place for a password in clear: the refused
        // one serves this run (m_pswPending stays), and a plain value someone
        // put into the file stays as it was.
        Write_ErrorLog({"Setup/Used-PSW could not be stored, kept until the console ends: " + r.error.toUtf8(),
                        "Save_UsedPSW_Later", QByteArray()});
        prompter().MsgBox("The password could not be stored: the keyring did not take it. It is used until the "
                          "console ends and must be entered again at the next start.",
                          Msg::OkOnly | Msg::Exclamation, m_appTitle);
    });
}

// --- INI files and language texts

QByteArray ConsoleCore::lese_ini(const QByteArray& section, const QByteArray& key, const QString& file) const
{
    // The default is empty text, so callers cannot tell a missing entry from an empty one.
    return ini::GetPrivateProfileString(section, key, QByteArray(""), 255, file, &m_iniFiles);
}

void ConsoleCore::schreibe_ini(const QByteArray& section, const QByteArray& key, const QByteArray& value,
                               const QString& file)
{
    // Null names or values would delete a key or section in the profile writer.
    ini::WritePrivateProfileString(section.isNull() ? QByteArray("") : section,
                                   key.isNull() ? QByteArray("") : key,
                                   value.isNull() ? QByteArray("") : value, file, &m_iniFiles);
}

QByteArray ConsoleCore::lese_Sprache(int number, const QByteArray& section) const
{
    return lese_ini(section, QByteArray::number(number), m_paths.File_Language);
}

// Takes the number as text, with blanks around it removed: " 1024" finds the entry 1024.
QByteArray ConsoleCore::lese_Sprache(const QByteArray& number, const QByteArray& section) const
{
    return lese_ini(section, number.trimmed(), m_paths.File_Language);
}

// Keeps the texts in memory under their table position. Set_Language_Paths does not reload them,
// so this must run again after a change of language.
void ConsoleCore::Load_Std_Texte()
{
    static const int numbers[6] = {1024, 1025, 1030, 1029, 1031, 92034};
    for (int i = 0; i < 6; ++i)
        m_stdTexte[i] = lese_Sprache(numbers[i]);
}

QByteArray ConsoleCore::Std_Text(int number) const
{
    // Must list the same numbers in the same order as Load_Std_Texte: 1029 stands fourth and so
    // returns m_stdTexte[3]. A number outside the table gives an empty text.
    static const int numbers[6] = {1024, 1025, 1030, 1029, 1031, 92034};
    for (int i = 0; i < 6; ++i)
        if (numbers[i] == number)
            return m_stdTexte[i];
    return QByteArray();
}

void ConsoleCore::Load_Colors()
{
    namespace S = setting::Setup;
    const struct { const setting::Key& key; int* index; } icons[] = {
        {S::Call_Extern, &m_callIcons.Call_Extern}, {S::Call_Intern, &m_callIcons.Call_Intern},
        {S::Forw_Extern, &m_callIcons.Forw_Extern}, {S::Forw_Intern, &m_callIcons.Forw_Intern},
        {S::Recall_Extern, &m_callIcons.Recall_Extern}, {S::Recall_Intern, &m_callIcons.Recall_Intern},
        {S::Dor_Call, &m_callIcons.Dor_Call}, {S::Other_Call, &m_callIcons.Other_Call},
        {S::Vip_Call, &m_callIcons.Vip_Call},
    };
    for (const auto& icon : icons) {
        short n = 0;
        // Settings count icons from 1, the call bar from 0: a setting of 3 becomes index 2, and 0
        // becomes -1. A value that does not fit 16 bits leaves the index as it was.
        if (RoundInt16(Val(GetSetting(icon.key)), &n))
            *icon.index = n - 1;
    }
    // The idle colour is fixed here; the other five can be changed in the settings.
    m_colors.ColorBlfIdle = 0x8000000F;
    const struct { const setting::Key& key; quint32* color; } colors[] = {
        {S::BLF_Called, &m_colors.ColorBlfCalled},
        {S::BLF_Int_Busy, &m_colors.ColorBlfIntBusy},
        {S::BLF_Ext_Busy, &m_colors.ColorBlfExtBusy},
        {S::BLF_Forward, &m_colors.ColorBlfForward},
        {S::BLF_Disturb, &m_colors.ColorBlfDisturb},
    };
    // The result is ignored on purpose of the default: toColor writes nothing for an unusable
    // value, so the previous colour remains.
    for (const auto& c : colors)
        toColor(Val(GetSetting(c.key)), c.color);
}

void ConsoleCore::Load_Keycodes()
{
    namespace K = setting::Keycode;
    static const setting::Key* const keys[] = {
        &K::Key_Answer, &K::Key_Cut, &K::Key_Transfer, &K::Key_Hold, &K::Key_Park, &K::Key_Consultation_return,
        &K::Key_Toggle, &K::Key_Forward, &K::Key_CallBack, &K::Key_Mute, &K::Key_Consultation,
    };
    // Elements 2 to 12 match positions 0 to 10 of the table, so element 2 is Key_Answer and 12 is
    // Key_Consultation. A key added or moved in the table shifts the elements after it.
    for (int element = 2; element <= 12; ++element)
        RoundInt16(Val(GetSetting(*keys[element - 2])), &m_keycodes[element]);
}

// --- trace and log

QByteArray ConsoleCore::TimeText() const
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // A format such as "HH:mm:ss t" becomes "HH:mm:ss "; the blank left over is trimmed below.
    format.remove(QLatin1Char('t'));   // no time zone name
    return codepage::toWindows1252(QLocale::system().toString(m_opt.clock->now().time(), format.trimmed()));
}

QByteArray ConsoleCore::DateTimeText() const
{
    const QDate d = m_opt.clock->now().date();
    return codepage::toWindows1252(QLocale::system().toString(d, QLocale::ShortFormat)) + "-" + TimeText();
}

void ConsoleCore::writeLogLine(const QByteArray& line)
{
    // Without an open log the line is dropped silently, which lets Write_ErrorLog run before the
    // log is started.
    if (!m_log.isOpen())
        return;
    m_log.write(line + kCrLf);
    // Flushed line by line, so the last lines before a crash are not left in the program's buffer.
    m_log.flush();
}

void ConsoleCore::Log_StartStop(bool start)
{
    if (start) {
        if (m_log.isOpen())
            m_log.close();
        m_log.setFileName(m_paths.File_Log.isEmpty() ? m_paths.App_Path + QStringLiteral("Log.trc")
                                                     : m_paths.File_Log);
        // Append keeps the lines of earlier runs. If the file cannot be opened, the console goes
        // on without a log.
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        writeLogLine("Start Attendant: " + DateTimeText());
    } else {
        writeLogLine("Close Attendant: " + DateTimeText());
        m_log.close();
        // Sent after the file is closed, and also when no log was open.
        emit runEnded();
    }
}

// For a start that fails, possibly before derivePaths has set File_Log, so the name is built from
// App_Path. The log is closed again afterwards; if it cannot be opened, the record is dropped and
// errorRecorded is not sent.
void ConsoleCore::Log_CannotStart(const ErrorRecord& record)
{
    if (m_log.isOpen())
        m_log.close();
    m_log.setFileName(m_paths.App_Path + QStringLiteral("Log.trc"));
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    Write_ErrorLog(record);
    m_log.close();
}

// Mode 0 writes the text as hex, any other mode as it is. Leading blanks of the prefix are
// removed, and the trace viewer gets its parts separated by tabs where the debug output gets them
// joined.
void ConsoleCore::Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode)
{
    if (!m_traceActive)
        return;
    QByteArray p = prefix;
    while (p.startsWith(' '))
        p.remove(0, 1);
    const QByteArray body = mode == 0 ? HexText(text) : text;
    if (m_useDebugview)
        m_opt.traceViewer->write(TimeText() + "\t:" + p + "\t" + body);
    else
        m_opt.debugOutput->write(TimeText() + ":" + p + body);
}

void ConsoleCore::Write_ErrorLog(const ErrorRecord& record)
{
    ErrorRecord rec = record;
    // Done on a copy, so log, trace and signal all carry the readable detail while the caller's
    // record is unchanged.
    rec.detail = ReadableDetail(record.detail);
    writeLogLine(QByteArray(41, '*'));
    writeLogLine("Kuv ERR: " + rec.text);
    writeLogLine("Kuv ERR: " + rec.source);
    writeLogLine("Kuv ERR: " + rec.detail);
    writeLogLine("Kuv ERR: " + DateTimeText());
    if (m_traceActive) {
        Trace_Out("Kuv ERR: ", rec.text, 1);
        Trace_Out("Kuv ERR: ", rec.source, 1);
        Trace_Out("Kuv ERR: ", rec.detail, 1);
        Trace_Out("Kuv ERR: ", TimeText(), 1);
    }
    // Sent even when neither log nor trace is on, so listeners learn of errors that were written
    // nowhere.
    emit errorRecorded(rec);
}

// With the trace off, mode 0 does nothing, so such a call can only switch it off. The answer is
// saved, and readStartupSettings picks it up at the next start.
void ConsoleCore::Switch_Trace(int mode)
{
    if (m_traceActive) {
        if (prompter().MsgBox("Trace is on." + kCrLf + "Changing to off?", Msg::YesNo, m_appTitle) == Msg::Yes) {
            m_traceActive = false;
            SaveSetting(setting::Trace::TraceOn, "0");
        }
    } else if (mode != 0) {
        if (prompter().MsgBox("Trace is off." + kCrLf + "Changing to on?", Msg::YesNo, m_appTitle) == Msg::Yes) {
            m_traceActive = true;
            SaveSetting(setting::Trace::TraceOn, "1");
        }
    }
}

// --- pauses, dialogs, shell

void ConsoleCore::Warte(double seconds)
{
    m_opt.clock->pause(seconds);
}

QByteArray ConsoleCore::Show_Input(const InputRequest& request)
{
    return prompter().Show_Input(request);
}

std::optional<QByteArray> ConsoleCore::Show_Input1252(const InputRequest& request, const QByteArray& why)
{
    const QString typed = prompter().Show_InputText(request);
    // Checked before converting, because characters outside Windows-1252 would be lost. The
    // operator is told, and nullopt tells the caller that the text was refused, as distinct from
    // an empty text.
    if (!codepage::holdsAll(typed)) {
        Tell_TextNotStored(request.prompt, why);
        return std::nullopt;
    }
    return codepage::toWindows1252(typed);
}

QByteArray ConsoleCore::Show_InputForSystem(const InputRequest& request, const QByteArray& refusal)
{
    InputRequest r = request;
    // Hands the check to the prompter with the request, whereas Show_Input1252 checks only after
    // the dialog has returned. The refusal text is captured by value, so the check carries its own
    // copy.
    r.accepts = [this, refusal](const QString& typed) {
        if (codepage::holdsAll(typed))
            return true;
        prompter().MsgBox(refusal, Msg::OkOnly | Msg::Exclamation, m_appTitle);
        return false;
    };
    return codepage::toWindows1252(prompter().Show_InputText(r));
}

void ConsoleCore::Tell_TextNotStored(const QByteArray& question, const QByteArray& why)
{
    prompter().MsgBox("Error: Text not stored\r\n" + question + "\r\n" + why, Msg::OkOnly | Msg::Exclamation,
                      m_appTitle);
}

QString ConsoleCore::Open_FileDialog(const QByteArray& title, const QByteArray& filter, const QString& initialFolder)
{
    return prompter().Open_FileDialog(title, filter, initialFolder);
}

void ConsoleCore::Show_Help()
{
    Show_Help(0);
}

void ConsoleCore::Show_Help(int context)
{
    // The help is HTML: the language's help file, or an HTML file of the
    // same base name beside it; a topic is an anchor in it.
    QString file = m_paths.HelpFilePath;
    if (!QFileInfo(file).isFile()) {
        // For Language/English.chm this tries Language/English.html. If neither exists, the
        // message below names the configured file.
        const QString html = QFileInfo(file).path() + QLatin1Char('/') + QFileInfo(file).completeBaseName()
            + QStringLiteral(".html");
        if (QFileInfo(html).isFile())
            file = html;
    }
    if (QFileInfo(file).isFile()) {
        const QString path = QFileInfo(file).absoluteFilePath();
        QString target = path;
        // Context 12 opens the file at "#context-12"; context 0 passes the plain path and shows
        // the help from its beginning.
        if (context > 0) {
            QUrl url = QUrl::fromLocalFile(path);
            url.setFragment(QStringLiteral("context-%1").arg(context));
            target = url.toString(QUrl::FullyEncoded);
        }
        if (shell().Open(target))
            return;
    }
    prompter().MsgBox("Cannot open the help file " + bytesFromPath(m_paths.HelpFilePath) + ".",
                      Msg::OkOnly | Msg::Exclamation, m_appTitle);
}

bool ConsoleCore::Activate_Window(const QByteArray& title)
{
    // The namespace is needed: without it the name would mean this method, which would call itself
    // without end.
    return pultora::Activate_Window(title);
}

Prompter& ConsoleCore::prompter() { return *m_opt.prompter; }
Shell& ConsoleCore::shell() { return *m_opt.shell; }
CoreClock& ConsoleCore::clock() { return *m_opt.clock; }

KuvSoft& ConsoleCore::kuvSoft()
{
    // Bound from the program folder at first use; each export at its first call.
    if (!m_kuvSoft)
        m_kuvSoft = std::make_unique<KuvSoft>(KuvSoft::libraryPathIn(m_paths.App_Path),
                                              [this](const ErrorRecord& rec) { Write_ErrorLog(rec); });
    return *m_kuvSoft;
}

}
