/*
 * Carries out the service requests by joining the core, the link facts and the contact finder for
 * the length of one call.
 */
#include "console/service/ServiceCommands.h"

#include "console/core/ConsoleCore.h"
#include "console/service/ColleagueCalendar.h"
#include "console/service/frm_about.h"

#include <QPointer>

namespace pultora {

void ServiceCommands::Show_frm_about(QWidget* owner)
{
    // The owner may go while the window is open (its nested loop runs on).
    QPointer<frm_about> about = new frm_about(m_core, owner, m_version);
    // Form_Load() sets the texts and the position, so it runs before exec() shows the window.
    about->Form_Load();
    about->exec();
    // An owner destroyed meanwhile has deleted the window as its child; the pointer is then null
    // and this does nothing.
    delete about.data();
}

QByteArray ServiceCommands::Make_SupportText(int16_t mode)
{
    SupportFacts facts = m_linkFacts ? m_linkFacts() : SupportFacts();
    // These three values replace whatever the link side supplied.
    facts.appName = m_core.Reg_AppName();
    facts.version = m_version;
    facts.windowsVersion = Get_WindowsVersion(m_readVersion ? m_readVersion() : std::nullopt, m_core.prompter(),
                                              m_core.App_Title());
    // The qualifier is needed: the bare name would find this one-argument member.
    return pultora::Make_SupportText(facts, mode);
}

void ServiceCommands::getUserAppointments(const QString& address, const QString& name)
{
    ColleagueCalendar(m_core, m_contacts).getUserAppointments(address, name);
}

} // namespace pultora
