/*
 * Lets the protocol classes run on the real console while they know only the abstract services. An
 * object of this class keeps references to the core and the binder and owns nothing but its
 * event-step state.
 */
#pragma once
// LinkServices of the running console: the console core and its KuvSoft binder
// (normally core.kuvSoft()).
#include "console/core/StepEvents.h"
#include "console/protocol/LinkServices.h"

namespace pultora {

// Declarations are enough because only references are held; the full types are needed in the
// source file alone.
class ConsoleCore;
class KuvSoft;

class CoreLinkServices : public LinkServices {
public:
    // Core and binder are not owned and must outlive this object.
    CoreLinkServices(ConsoleCore& core, KuvSoft& kuvSoft) : m_core(core), m_kuvSoft(kuvSoft) {}

    using LinkServices::GetSetting;
    using LinkServices::SaveSetting;
    // The using lines above keep the base overloads visible, which these overrides would otherwise
    // hide. The default argument here applies to calls through this class; calls through
    // LinkServices use the one declared there.
    QByteArray GetSetting(const QByteArray& section, const QByteArray& key,
                          const QByteArray& def = QByteArray()) const override;
    void SaveSetting(const QByteArray& section, const QByteArray& key,
                     const QByteArray& value) override;
    QByteArray ReadPortFile(const QByteArray& section, const QByteArray& key) const override;
    QByteArray lese_Sprache(int number) const override;
    QByteArray lese_Sprache_Section(int number, const QByteArray& section) const override;
    bool TraceActive() const override;
    void Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode) override;
    void Write_ErrorLog(const ErrorRecord& record) override;
    void Warte(double seconds) override;
    void DoEvents() override;
    void DoEventsStep() override;
    QByteArray Show_Input(const InputRequest& request) override;
    QString Show_InputText(const InputRequest& request) override;
    QByteArray Show_InputForSystem(const InputRequest& request, const QByteArray& refusal) override;
    void Beep() override;
    int KeyService() const override;
    int KeyOK() const override;
    QByteArray MAKE_ENB_DIAL(const QByteArray& digits) override;
    void MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low) override;
    QByteArray CHANGE_TEL_FORMAT(const QByteArray& number, int mode) override;

private:
    ConsoleCore& m_core;
    KuvSoft& m_kuvSoft;
    // Held by value and shared by DoEvents and DoEventsStep, so it lasts across calls as long as
    // this object does.
    StepEvents m_steps;
};

} // namespace pultora
