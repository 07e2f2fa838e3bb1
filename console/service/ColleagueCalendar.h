#pragma once
// Opens a colleague's calendar from the phone book: the person is looked up
// in the contact folders and the calendar address of the card is handed to
// the desktop.
#include <QByteArray>
#include <QString>

namespace pultora {

class ConsoleCore;
class ContactFinder;

class ColleagueCalendar {
public:
    // The trace prefix of every failure; nothing else is shown for them.
    static constexpr const char* TracePrefix = "OL getUserAppointments:";
    // The numbers of the traced failures.
    static constexpr int NoCalendarAddress = 5;
    static constexpr int RefusedScheme = 5;
    static constexpr int OpenFailed = 53;

    ColleagueCalendar(ConsoleCore& core, ContactFinder& contacts) : m_core(core), m_contacts(contacts) {}

    // Looks the person up by nameText when Setup/UseOLName is 1, else by
    // mailText. Not found: a message naming the lookup. Found: the card's
    // CALURI, else its FBURL, opened when it is an http, https or webcal
    // address.
    void getUserAppointments(const QString& mailText, const QString& nameText);

private:
    void fail(int number, const QByteArray& description);

    ConsoleCore& m_core;
    ContactFinder& m_contacts;
};

} // namespace pultora
