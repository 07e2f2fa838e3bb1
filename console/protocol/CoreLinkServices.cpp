/*
 * Connects the protocol layer's service interface to the running console. Settings, language
 * texts, logging, prompts and key data are passed to the console core, while the conversions of
 * numbers and ids go to the KuvSoft binder. Event processing is the one part with state of its
 * own: full rounds and single steps report to the same StepEvents object.
 */
#include "console/protocol/CoreLinkServices.h"

#include "console/core/ConsoleCore.h"
#include "console/core/KuvSoft.h"

#include <QCoreApplication>

namespace pultora {

QByteArray CoreLinkServices::GetSetting(const QByteArray& section, const QByteArray& key,
                                        const QByteArray& def) const
{
    return m_core.GetSetting(section, key, def);
}

void CoreLinkServices::SaveSetting(const QByteArray& section, const QByteArray& key,
                                   const QByteArray& value)
{
    m_core.SaveSetting(section, key, value);
}

QByteArray CoreLinkServices::ReadPortFile(const QByteArray& section, const QByteArray& key) const
{
    // The file is fixed to the core's port configuration; callers choose only section and key.
    return m_core.lese_ini(section, key, m_core.paths().File_PortCfg);
}

QByteArray CoreLinkServices::lese_Sprache(int number) const
{
    return m_core.lese_Sprache(number);
}

QByteArray CoreLinkServices::lese_Sprache_Section(int number, const QByteArray& section) const
{
    return m_core.lese_Sprache(number, section);
}

bool CoreLinkServices::TraceActive() const
{
    return m_core.TraceActive();
}

void CoreLinkServices::Trace_Out(const QByteArray& prefix, const QByteArray& text, int mode)
{
    m_core.Trace_Out(prefix, text, mode);
}

void CoreLinkServices::Write_ErrorLog(const ErrorRecord& record)
{
    m_core.Write_ErrorLog(record);
}

void CoreLinkServices::Warte(double seconds)
{
    m_core.Warte(seconds);
}

void CoreLinkServices::DoEvents()
{
    // Handlers run inside this call, so console state read before it may be out of date
    // afterwards.
    QCoreApplication::processEvents();
    // Told only after the round has finished, so that the step counterpart knows of full rounds
    // too.
    m_steps.fullRoundRan();
}

void CoreLinkServices::DoEventsStep()
{
    m_steps.pass();
}

QByteArray CoreLinkServices::Show_Input(const InputRequest& request)
{
    return m_core.Show_Input(request);
}

QString CoreLinkServices::Show_InputText(const InputRequest& request)
{
    // Stays a QString all the way, so letters outside the byte code page survive.
    return m_core.prompter().Show_InputText(request);
}

QByteArray CoreLinkServices::Show_InputForSystem(const InputRequest& request, const QByteArray& refusal)
{
    return m_core.Show_InputForSystem(request, refusal);
}

void CoreLinkServices::Beep()
{
    m_core.prompter().Beep();
}

int CoreLinkServices::KeyService() const
{
    return m_core.phoneKeys().KeyService;
}

int CoreLinkServices::KeyOK() const
{
    return m_core.phoneKeys().KeyOK;
}

QByteArray CoreLinkServices::MAKE_ENB_DIAL(const QByteArray& digits)
{
    return m_kuvSoft.MAKE_ENB_DIAL(digits);
}

void CoreLinkServices::MAKE_WEG_ID(int16_t id, int16_t& high, int16_t& low)
{
    // Nothing is returned about success. Callers preset high and low to a value that is no byte
    // and test them afterwards.
    m_kuvSoft.MAKE_WEG_ID(id, high, low);
}

QByteArray CoreLinkServices::CHANGE_TEL_FORMAT(const QByteArray& number, int mode)
{
    // The mode is cut to 16 bits, so callers must keep it within -32768..32767.
    return m_kuvSoft.CHANGE_TEL_FORMAT(number, qint16(mode));
}

} // namespace pultora
