#pragma once
// A new mail in the desktop's mail program, for the operator to send: to a
// phone-book entry's address or to the support address with the log file.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pultora {

class ConsoleCore;
class ServiceWindows;
namespace contacts {
class ProcessStarter;
}

class SupportMail {
public:
    SupportMail(ConsoleCore& core, ServiceWindows& service, contacts::ProcessStarter& processes)
        : m_core(core), m_service(service), m_processes(processes) {}

    // Nothing for an address shorter than two characters; one message naming
    // an address that is not one e-mail address (SingleMailAddress). attachLog 1 attaches Log.trc when it exists;
    // withSupportText puts the support text into the body. When the mail
    // program cannot take it, a mailto: request goes to the desktop instead:
    // with the support text it asks for the log, after a message saying so;
    // without, it carries only the address.
    // The address goes to the mail program with every character as given.
    void Send_SupportMail(const QString& address, const QByteArray& subject, int16_t attachLog,
                          bool withSupportText);

private:
    ConsoleCore& m_core;
    ServiceWindows& m_service;
    contacts::ProcessStarter& m_processes;
};

} // namespace pultora
