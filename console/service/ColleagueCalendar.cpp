/*
 * Turns a lookup text into a calendar opened on the desktop, through a chain of steps that ends
 * the request at the first one that fails. The setting picks name or address, the contact finder
 * returns a card, an address is taken from the card and checked, and the shell opens it. A search
 * that finds nobody is told to the operator in a message; the other failures go through fail() to
 * the trace.
 */
#include "console/service/ColleagueCalendar.h"

#include "console/core/ConsoleCore.h"
#include "console/core/Conversions.h"
#include "console/service/ContactFinder.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScreenText.h"

#include <QUrl>

namespace pultora {

namespace {
// Schemes that name a calendar to look at; anything else (a file, a program
// handler, a script) is not handed to the desktop.
bool isCalendarScheme(const QString& scheme)
{
    // The comparison is case-sensitive, so the caller passes the scheme in lower case.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("webcal");
}
} // namespace

void ColleagueCalendar::getUserAppointments(const QString& mailText, const QString& nameText)
{
    const bool byName = Val(m_core.GetSetting(setting::Setup::UseOLName)) == 1;
    const QString lookupText = byName ? nameText : mailText;
    const ContactSearch found = m_contacts.findPerson(lookupText, byName ? LookupBy::Name : LookupBy::Address);
    // The trace is written in Windows-1252; the message shows every letter.
    const QByteArray lookup = ui::bytesFromScreen(lookupText);
    // Tested before the card: a failed search has no card either, and would otherwise be shown as
    // an unknown person.
    if (found.failed()) {
        fail(found.errorNumber, ui::bytesFromScreen(found.error));
        return;
    }
    if (!found.card) {
        m_core.prompter().MsgBoxText(QStringLiteral("Unable to locate ") + lookupText + QStringLiteral(". Try another name."),
                                     Msg::Information | Msg::OkOnly, m_core.App_Title());
        return;
    }
    // A CALURI of blanks counts as missing, so FBURL is used then.
    const QString address = !found.card->calUri.trimmed().isEmpty() ? found.card->calUri.trimmed()
                                                                     : found.card->fbUrl.trimmed();
    if (address.isEmpty()) {
        fail(NoCalendarAddress, "no calendar address for " + lookup);
        return;
    }
    const QUrl url(address, QUrl::StrictMode);
    // The host test turns away an address such as "webcal:team", which has an accepted scheme but
    // names no server.
    if (!url.isValid() || url.host().isEmpty() || !isCalendarScheme(url.scheme().toLower())) {
        fail(RefusedScheme, "the calendar address of " + lookup + " is not an http, https or webcal address");
        return;
    }
    if (!m_core.shell().Open(url.toString(QUrl::FullyEncoded)))
        fail(OpenFailed, "the calendar of " + lookup + " could not be opened");
}

void ColleagueCalendar::fail(int number, const QByteArray& description)
{
    m_core.Trace_Out(TracePrefix, QByteArray::number(number) + " " + description, 1);
}

} // namespace pultora
