#pragma once
// What the attendant protocol needs of the console core and the utility library:
// settings, the port table file, language texts, trace and error log, pauses,
// the input dialog, the beep, and the three number exports of KuvSoft.
// CoreLinkServices implements it on ConsoleCore; tests and fuzz targets use fakes.
#include "console/core/ErrorRecord.h"
#include "platform/prompt/Prompter.h"
#include "platform/settings/SettingsKeys.h"

#include <QByteArray>
#include <cstdint>

namespace pultora {

class LinkServices {
public:
    virtual ~LinkServices() = default;

    // The console's per-user settings store; absent key -> def.
    virtual QByteArray GetSetting(const QByteArray& section, const QByteArray& key,
                                  const QByteArray& def = QByteArray()) const = 0;
    virtual void SaveSetting(const QByteArray& section, const QByteArray& key,
                             const QByteArray& value) = 0;
    // A key of the shared table, read with its own default.
    QByteArray GetSetting(const setting::Key& k) const { return GetSetting(k.section, k.key, k.def); }
    void SaveSetting(const setting::Key& k, const QByteArray& value) { SaveSetting(k.section, k.key, value); }
    // One value of the port table file "PULTOVPL.cfg" (lese_ini); empty when absent.
    virtual QByteArray ReadPortFile(const QByteArray& section, const QByteArray& key) const = 0;
    // Language text by number from section "Language".
    virtual QByteArray lese_Sprache(int number) const = 0;
    // Language text by number from another section of the text file (e.g. "Statistik").
    virtual QByteArray lese_Sprache_Section(int number, const QByteArray& section) const
    {
        return section == "Language" ? lese_Sprache(number) : QByteArray();
    }

    virtual bool TraceActive() const = 0;
    virtual void Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode) = 0;
    virtual void Write_ErrorLog(const ErrorRecord& record) = 0;

    // Pause with event processing; handlers may run and change any state meanwhile.
    virtual void Warte(double seconds) = 0;
    // Lets pending events run once.
    virtual void DoEvents() = 0;
    // The pass after each step of a long walk (a port at a time): posted
    // events at every step, a full round of the event loop once per short
    // interval (StepEvents). Without its own form it is DoEvents.
    virtual void DoEventsStep() { DoEvents(); }

    virtual QByteArray Show_Input(const InputRequest& request) = 0;
    // The same dialog answering the text as typed, every letter kept: for a
    // text that stays in the console (the hold text, shown in the call bar).
    virtual QString Show_InputText(const InputRequest& request) = 0;
    // The dialog for a text the telephone system is sent: confirming a text
    // with a letter Windows-1252 has not shows the refusal message and leaves
    // the dialog open with the text. The confirmed text, or empty.
    virtual QByteArray Show_InputForSystem(const InputRequest& request, const QByteArray& refusal) = 0;
    virtual void Beep() = 0;

    // The console telephone's key codes read at start-up (Setup/KeyService 18, Setup/KeyOK 17).
    virtual int KeyService() const = 0;
    virtual int KeyOK() const = 0;

    // KuvSoft: en-bloc dial codes of a number; a call reference as high and low
    // byte; the dialling form of a number (mode 1 when the operator dials).
    virtual QByteArray MAKE_ENB_DIAL(const QByteArray& digits) = 0;
    virtual void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) = 0;
    virtual QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, int mode) = 0;
};

} // namespace pultora
