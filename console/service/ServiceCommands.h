#pragma once
// The main window's service commands: the about window, the support text and
// a colleague's calendar.
#include "console/service/SupportText.h"
#include "console/service/WindowsVersion.h"
#include "console/window/ServiceWindows.h"

#include <functional>
#include <optional>

namespace pultora {

class ConsoleCore;
class ContactFinder;

class ServiceCommands : public ServiceWindows {
public:
    // The link side's values of the support text (system software, own port
    // and number, link, softphone text, display kind), read at each request.
    using LinkFacts = std::function<SupportFacts()>;
    using VersionReader = std::function<std::optional<WindowsVersionInfo>()>;

    ServiceCommands(ConsoleCore& core, LinkFacts linkFacts, ContactFinder& contacts,
                    VersionReader readVersion = CurrentWindowsVersion,
                    ProgramVersion version = ProgramVersion::current())
        : m_core(core), m_linkFacts(std::move(linkFacts)), m_contacts(contacts),
          m_readVersion(std::move(readVersion)), m_version(std::move(version))
    {
    }

    void Show_frm_about(QWidget* owner) override;
    QByteArray Make_SupportText(int16_t mode) override;
    void getUserAppointments(const QString& address, const QString& name) override;

private:
    ConsoleCore& m_core;
    LinkFacts m_linkFacts;
    ContactFinder& m_contacts;
    VersionReader m_readVersion;
    ProgramVersion m_version;
};

} // namespace pultora
