// The directory search against a real slapd: rows from the settings'
// attribute names, the search text's umlauts and structure characters, the
// size limit, servers that refuse or never answer, a search replaced by a
// newer one, and shut-down while a search runs.
#include "Slapd.h"
#include "console/ldap/LdapResultList.h"
#include "console/ldap/LdapSearch.h"
#include "console/phonebook/OwnPhoneBook.h"
#include "tests/console/phonebook/BookFixture.h"
#include "tests/support/WaitFor.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>

using namespace pultora;
using namespace pultora::testing;

namespace {

// The result list and pointer, recorded: "busy", "normal", "off" and "on"
// (drawing), "clear", "select N".
struct FakeResults : LdapResultList {
    // The search holds a reference to this object, so a test empties it by assigning a new value
    // in place, not by replacing the object.
    QByteArrayList rows;
    QByteArrayList events;
    void ClearResults() override
    {
        rows.clear();
        events << "clear";
    }
    // As the result list keeps it, in UTF-8.
    void AddResultRow(const ResultRow& row) override { rows << row.listText().toUtf8(); }
    int ResultCount() const override { return int(rows.size()); }
    void SelectResult(int row) override { events << "select " + QByteArray::number(row); }
    void SetResultDrawing(bool on) override { events << (on ? "on" : "off"); }
    void SetMainBusyPointer(bool busy) override { events << (busy ? "busy" : "normal"); }
    // Serves as the sign that a search has ended. It stays true once "on" is recorded, so the
    // events must be reset before waiting for another search.
    bool drawn() const { return events.contains("on"); }
    // A directory promises no order for its entries, so tests that expect several different rows
    // compare them sorted by their UTF-8 bytes.
    QByteArrayList sortedRows() const
    {
        QByteArrayList r = rows;
        std::sort(r.begin(), r.end());
        return r;
    }
};

// A server that takes connections and never answers.
struct SilentServer {
    QTcpServer server;
    // The sockets belong to the server object and are closed with it; until then the client sees
    // an open connection on which nothing arrives.
    QList<QTcpSocket*> held;
    SilentServer()
    {
        // Port 0 lets the system choose a free port, which the tests then read from serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                held << s;
        });
    }
};

using Values = QList<QPair<QByteArray, QByteArray>>;

// Several entries are there to be missed. "Lukasik", "Dvorák" and "Zacek" would turn up if a
// search lost the marks on its letters, and the two Mueller entries tell a converted search text
// from an unconverted one. The five "Many" entries give the size limit something to cut off, and
// Anna has two mail values, of which her row shows the second.
QByteArray directoryLdif()
{
    using fixture::Slapd;
    return Slapd::person("Anna Meier", {{"sn", "Meier"},
                                        {"givenName", "Anna"},
                                        {"company", "Acme"},
                                        {"telephoneNumber", "0891"},
                                        {"mobile", "0171"},
                                        {"homePhone", "0301"},
                                        {"mail", "anna@example.org"},
                                        {"mail", "anna.meier@example.org"}}) +
           Slapd::person("Li Meiling", {{"sn", "Meiling"}, {"givenName", "Li"}, {"company", "Beta"}}) +
           Slapd::person("Juergen Mueller", {{"sn", "Mueller"}, {"givenName", "J\xC3\xBCrgen"}, {"company", "Acme"}}) +
           Slapd::person("Juergen Mueller 2", {{"sn", "M\xC3\xBCller"}, {"givenName", "J\xC3\xBCrgen"}}) +
           Slapd::person("Wolf", {{"sn", "Wolf (Berlin)\\Nord"}, {"company", "Gamma"}}) +
           Slapd::person("Lukasz", {{"sn", "\xC5\x81ukasz"}, {"givenName", "Jan"}}) +
           Slapd::person("Los", {{"sn", "\xC5\x81o\xC5\x9B"}}) + Slapd::person("Lukasik", {{"sn", "Lukasik"}}) +
           Slapd::person("Dvorak", {{"sn", "Dvo\xC5\x99\xC3\xA1k"}, {"givenName", "Anton\xC3\xADn"}}) +
           Slapd::person("Dvorak plain", {{"sn", "Dvor\xC3\xA1k"}}) +
           Slapd::person("Zacek", {{"sn", "\xC5\xBD\xC3\xA1\xC4\x8D" "ek"}}) + Slapd::person("Zacek 2", {{"sn", "Zacek"}}) +
           Slapd::person("Many 1", {{"sn", "Many"}}) + Slapd::person("Many 2", {{"sn", "Many"}}) +
           Slapd::person("Many 3", {{"sn", "Many"}}) + Slapd::person("Many 4", {{"sn", "Many"}}) +
           Slapd::person("Many 5", {{"sn", "Many"}});
}

class LdapDirectory : public BookFixture {
protected:
    // One server is shared by the whole suite, as the tests just search it. What differs between
    // them is kept in the settings.
    static inline std::unique_ptr<fixture::Slapd> slapd;

    static void SetUpTestSuite()
    {
        slapd = std::make_unique<fixture::Slapd>();
        // A failure here does not stop the tests by itself; SetUp checks the port before each one
        // goes on.
        if (!slapd->start(directoryLdif()))
            ADD_FAILURE() << "the test directory does not start: " << slapd->error().toStdString();
    }
    static void TearDownTestSuite() { slapd.reset(); }

    // Declared before the search, so it is destroyed after it: the search reports into this list.
    FakeResults results;
    std::unique_ptr<LdapSearch> search;
    QList<ErrorRecord> records;

    void SetUp() override
    {
        BookFixture::SetUp();
        ASSERT_GT(slapd->port(), 0);
        QObject::connect(core.get(), &ConsoleCore::errorRecorded, [this](const ErrorRecord& r) { records << r; });
        fresh();
    }
    // The search goes before the fixture's core, to which it holds a reference.
    void TearDown() override { search.reset(); }

    // A new search object and list, and the settings of the test directory
    // alone: for each case of a table.
    void fresh()
    {
        // The assignment destroys the previous search before the list and the records are emptied,
        // so nothing it still reports can end up in the next case.
        search = std::make_unique<LdapSearch>(*core, results);
        results = FakeResults();
        records.clear();
        // Drops the whole section, so a setting changed by one case cannot reach the next. What is
        // not set below stays at its default, such as the attribute names for the company and the
        // mail.
        core->DeleteSetting("Ldap");
        set("IpAdresse", "127.0.0.1");
        set("IPort", QByteArray::number(slapd->port()));
        set("Suchbasis", fixture::Slapd::kSuffix);
        // The names as this server spells them.
        set("Givenname", "givenName");
        set("Phone1", "telephoneNumber");
        set("Phone3", "homePhone");
    }

    void set(const QByteArray& key, const QByteArray& value) { core->SaveSetting("Ldap", key, value); }

    // Searches and waits for the completion's drawing.
    void find(const QString& text, int mode = 0)
    {
        // Mode 0 searches by name and mode 1 by company. The call returns before the rows are
        // there; they arrive while waitFor runs the event loop. A failed wait ends just this
        // helper, not the calling test.
        search->suche_Ldap(text, mode);
        ASSERT_TRUE(waitFor([this] { return results.drawn(); }, 10000)) << text.toStdString();
    }
};

// A row is the surname, a blank and the given name, then company, three phones and mail, each
// column closed by a tab. A missing given name still leaves the blank, as in "Many " further down.
const QByteArray kAnna = "Meier Anna\tAcme\t0891\t0171\t0301\tanna.meier@example.org\t";
const QByteArray kMueller = "Mueller J\xC3\xBCrgen\tAcme\t\t\t\t\t";

TEST_F(LdapDirectory, FindsByNameAndByCompanyAndDrawsAtTheEnd)
{
    find("Meier", 0);
    EXPECT_EQ(results.rows, QByteArrayList{kAnna});
    // The list is cleared and shows nothing until the search has ended.
    EXPECT_EQ(results.events, (QByteArrayList{"busy", "off", "clear", "normal", "on", "select 1"}));
    EXPECT_TRUE(records.isEmpty());

    results = FakeResults();
    // The text is in lower case while the entries hold "Acme": the directory compares without
    // regard to case.
    find("acme", 1);
    EXPECT_EQ(results.sortedRows(), (QByteArrayList{kAnna, kMueller}));
}

TEST_F(LdapDirectory, UmlautsAreWrittenOutUnlessSwitchedOff)
{
    // Empty and "0" both leave the conversion on, so "Müller" is sent as "Mueller" and finds the
    // entry spelled that way. With "1" it is sent as typed and finds the other one.
    const struct {
        QByteArray noConversion;
        QByteArrayList rows;
    } cases[] = {
        {"", {kMueller}},
        {"0", {kMueller}},
        {"1", {"M\xC3\xBCller J\xC3\xBCrgen\t\t\t\t\t\t"}},
    };
    for (const auto& c : cases) {
        set("NoConversion", c.noConversion);
        results = FakeResults();
        find("Müller");
        EXPECT_EQ(results.rows, c.rows) << c.noConversion.constData();
    }
}

// The search text goes to the server in UTF-8 with every letter, and the rows
// show what the server holds.
TEST_F(LdapDirectory, LettersBeyondWindows1252AreSearchedAndShown)
{
    // "Ł*" shows that the star still works as a wildcard next to such a letter: it finds Łoś and
    // Łukasz but not Lukasik, which it would if Ł were sent as L.
    const struct {
        const char16_t* typed;
        QByteArrayList rows;   // sorted
    } cases[] = {
        {u"Łukasz", {"\xC5\x81ukasz Jan\t\t\t\t\t\t"}},
        {u"Dvořák", {"Dvo\xC5\x99\xC3\xA1k Anton\xC3\xADn\t\t\t\t\t\t"}},
        {u"Žáček", {"\xC5\xBD\xC3\xA1\xC4\x8D" "ek \t\t\t\t\t\t"}},
        {u"Müller", {kMueller}},
        {u"Ł*", {"\xC5\x81o\xC5\x9B \t\t\t\t\t\t", "\xC5\x81ukasz Jan\t\t\t\t\t\t"}},
    };
    for (const auto& c : cases) {
        results = FakeResults();
        find(QString::fromUtf16(c.typed));
        EXPECT_EQ(results.sortedRows(), c.rows) << QString::fromUtf16(c.typed).toStdString();
    }
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(LdapDirectory, SearchTextIsOneValueWhateverItHolds)
{
    // Parentheses and backslashes are sent as part of the value and the star stays a wildcard.
    // "Meier)(sn=Many" therefore looks for one odd surname instead of two conditions, and
    // "Meier\2a" looks for a real backslash, not for an encoded star. Neither finds anything,
    // while "Mei*" finds Meier and Meiling.
    const struct {
        QByteArray text;
        QByteArrayList rows;
    } cases[] = {
        {"Wolf (Berlin)\\Nord", {"Wolf (Berlin)\\Nord \tGamma\t\t\t\t\t"}},
        {"x)(sn=*", {}},
        {"*)(|(sn=*", {}},
        {"Meier)(sn=Many", {}},
        {"Meier\\2a", {}},
        {"Mei*", {"Meier Anna\tAcme\t0891\t0171\t0301\tanna.meier@example.org\t", "Meiling Li\tBeta\t\t\t\t\t"}},
    };
    for (const auto& c : cases) {
        results = FakeResults();
        find(QString::fromUtf8(c.text));
        EXPECT_EQ(results.sortedRows(), c.rows) << c.text.constData();
    }
    // Each was a well-formed filter: the server refused none.
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(LdapDirectory, RowsTakeValuesByTheExactConfiguredNames)
{
    // The server accepts attribute names in any case, so the entry is found, but the row compares
    // names exactly. Columns are filled from left to right: in the last case Firma takes the
    // mobile number 0171, and the second phone, which is set to the same attribute by default,
    // stays empty.
    const struct {
        QList<QPair<QByteArray, QByteArray>> settings;
        QByteArray row;
    } cases[] = {
        // The defaults' spelling differs from the server's: those columns stay empty.
        {{{"Givenname", "givenname"}, {"Phone1", "telephonenumber"}, {"Phone3", "homephone"}},
         "Meier \tAcme\t\t0171\t\tanna.meier@example.org\t"},
        // A name configured twice fills the first of its columns only.
        {{{"Phone2", "telephoneNumber"}}, "Meier Anna\tAcme\t0891\t\t0301\tanna.meier@example.org\t"},
        {{{"Email", "cn"}, {"Firma", "mobile"}}, "Meier Anna\t0171\t0891\t\t0301\tAnna Meier\t"},
    };
    for (const auto& c : cases) {
        // Needed for each case, as otherwise the spelling set by the first would still apply to
        // the second.
        fresh();
        for (const auto& [key, value] : c.settings)
            set(key, value);
        find("Meier");
        EXPECT_EQ(results.rows, QByteArrayList{c.row});
    }
}

TEST_F(LdapDirectory, SizeLimitDeliversTheEntriesThenCompletes)
{
    set("sizelimit", "2");
    // Five entries match and the server stops after two. Reaching the limit counts as a normal
    // end, so the rows stay and no error is recorded. Which two arrive is up to the server, but
    // their rows look the same.
    find("Many");
    EXPECT_EQ(results.rows, (QByteArrayList{"Many \t\t\t\t\t\t", "Many \t\t\t\t\t\t"}));
    EXPECT_EQ(results.events.mid(3), (QByteArrayList{"normal", "on", "select 1"}));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(LdapDirectory, NothingFoundEndsWithAnEmptyDrawnList)
{
    find("Nobody");
    EXPECT_TRUE(results.rows.isEmpty());
    // With no rows there is nothing to select, so the events end at "on".
    EXPECT_EQ(results.events, (QByteArrayList{"busy", "off", "clear", "normal", "on"}));
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(LdapDirectory, UnreachableServerGivesOneErrorRecordThenCompletes)
{
    const int port = fixture::ClosedPort();
    set("IPort", QByteArray::number(port));
    find("Meier");
    ASSERT_EQ(records.size(), 1);
    // The record's text is the error number followed directly by the message, here -1 from the
    // LDAP library.
    EXPECT_EQ(records[0].text, "-1Can't contact LDAP server");
    EXPECT_EQ(records[0].source, "Suche_ldap");
    EXPECT_EQ(records[0].detail, "127.0.0.1 /  " + QByteArray::number(port));
    // mid(3) skips the "busy", "off" and "clear" of the start, which the tests above have already
    // checked.
    EXPECT_TRUE(results.rows.isEmpty());
    // The error puts the pointer back, then the completion draws the list.
    EXPECT_EQ(results.events.mid(3), (QByteArrayList{"normal", "normal", "on"}));
}

TEST_F(LdapDirectory, ServerThatNeverAnswersLeavesTheWindowWorking)
{
    SilentServer silent;
    set("IPort", QByteArray::number(silent.server.serverPort()));
    set("Timeout", "1");
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    search->suche_Ldap("Meier", 0);
    // Checked before the event loop runs: the call has returned although the server has not
    // answered.
    EXPECT_FALSE(results.drawn());
    ASSERT_TRUE(waitFor([&] { return results.drawn(); }, 10000));
    EXPECT_GT(ticks, 0);   // the event loop ran while the search waited
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].text, "-5Timed out");
    EXPECT_EQ(records[0].source, "Suche_ldap");
    EXPECT_EQ(results.events.mid(3), (QByteArrayList{"normal", "normal", "on"}));
}

TEST_F(LdapDirectory, NewerSearchReplacesTheOlder)
{
    // The first search has sent all it has before the second starts: its
    // rows and completion wait in the queue (without the conversion nothing
    // lets them in before the second search clears the list).
    set("NoConversion", "1");
    search->suche_Ldap("acme", 1);
    // Sleeping instead of waiting with waitFor is what matters here. No events are handled in this
    // loop, so the first search's rows are still queued when the second one starts.
    while (search->workerRunning())
        QThread::msleep(1);
    search->suche_Ldap("Meiling", 0);
    ASSERT_TRUE(waitFor([this] { return results.drawn(); }, 10000));
    EXPECT_EQ(results.rows, QByteArrayList{"Meiling Li\tBeta\t\t\t\t\t"});
    // The older search adds its three start events and nothing more: its queued rows and its
    // "normal" and "on" are dropped, and the one completion belongs to the newer search.
    EXPECT_EQ(results.events, (QByteArrayList{"busy", "off", "clear", "busy", "off", "clear", "normal", "on", "select 1"}));
}

TEST_F(LdapDirectory, ShutDownEndsARunningSearchWithoutAnyReport)
{
    SilentServer silent;
    fixture::HangingPort hanging;
    // Three stages at which a shut-down can come: the hanging port, a server that accepts but
    // stays silent, and the real one, whose rows may already be on their way.
    const QList<int> ports{hanging.port(), silent.server.serverPort(), slapd->port()};
    for (int port : ports) {
        fresh();
        set("IPort", QByteArray::number(port));
        OwnPhoneBook own(*core, list);
        // Only a pointer is lent; the fixture keeps the search. The phone book is gone at the end
        // of each round, before fresh() replaces the search it points to.
        own.ldap = search.get();
        search->suche_Ldap("acme", 1);
        own.ResetDirectorySearch();
        EXPECT_FALSE(search->workerRunning());
        // The condition is never met on purpose: this runs the event loop for 100 ms so that any
        // late row, completion or error would show up in the checks below.
        waitFor([] { return false; }, 100);
        EXPECT_TRUE(results.rows.isEmpty());
        EXPECT_FALSE(results.drawn());
        EXPECT_TRUE(records.isEmpty());
        // And no search starts after it.
        search->suche_Ldap("Meier", 0);
        EXPECT_FALSE(search->workerRunning());
    }
}

TEST_F(LdapDirectory, SettingsTheSearchCannotTakeAreRecordedAndStartNothing)
{
    // Neither 70000 nor -40000 fits a signed 16-bit number, and both give the overflow error,
    // while -1 fits and is refused for its sign. The port has a message of its own for 70000. An
    // empty Firma is tried with mode 1, where the company is what the search looks for.
    const struct {
        QByteArray key, value;
        int mode;
        QByteArray text, detail;
    } cases[] = {
        {"Timeout", "70000", 0, "6Overflow", "127.0.0.1 /  389"},
        {"sizelimit", "-40000", 0, "6Overflow", "127.0.0.1 /  389"},
        {"sizelimit", "-1", 0, "380Invalid property value: Ldap/sizelimit is negative", "127.0.0.1 /  389"},
        {"Name", "sn)(objectClass=*", 0, "380Invalid property value: Ldap/Name is not an attribute name",
         "127.0.0.1 /  389"},
        {"Email", "mail,cn", 0, "380Invalid property value: Ldap/Email is not an attribute name", "127.0.0.1 /  389"},
        {"Firma", "", 1, "380Invalid property value: Ldap/Firma is not an attribute name", "127.0.0.1 /  389"},
        {"IPort", "70000", 0, "380Invalid property value: Ldap/IPort is not a port", "127.0.0.1 /  70000"},
        {"IpAdresse", "host/o=x??sub", 0, "380Invalid property value: Ldap/IpAdresse is not a host",
         "host/o=x??sub /  389"},
    };
    for (const auto& c : cases) {
        fresh();
        set("IPort", "389");
        set(c.key, c.value);
        // No waiting is needed: the settings are checked within the call, so the record and the
        // closing events are there when it returns.
        search->suche_Ldap("Meier", c.mode);
        EXPECT_FALSE(search->workerRunning()) << c.key.constData();
        ASSERT_EQ(records.size(), 1) << c.key.constData();
        EXPECT_EQ(records[0].text, c.text);
        EXPECT_EQ(records[0].source, "Suche_ldap");
        EXPECT_EQ(records[0].detail, c.detail);
        EXPECT_EQ(results.events, (QByteArrayList{"busy", "off", "clear", "normal", "on"})) << c.key.constData();
    }
}

TEST_F(LdapDirectory, EmptyServerAddressStartsNothing)
{
    set("IpAdresse", "");
    search->suche_Ldap("Meier", 0);
    // Without an address the call ends before the list is touched. It is neither cleared nor
    // redrawn, so earlier results stay visible.
    EXPECT_EQ(results.events, QByteArrayList{"normal"});
    EXPECT_FALSE(search->workerRunning());
    EXPECT_TRUE(records.isEmpty());
}

TEST_F(LdapDirectory, AnEntryThatCannotBeReadIsRecordedAndShown)
{
    // The silent server keeps the search open, so the test can deliver the worker's reports
    // itself.
    SilentServer silent;
    set("IPort", QByteArray::number(silent.server.serverPort()));
    search->suche_Ldap("Meier", 0);
    const quint64 running = search->currentSearch();
    // Reports carry the number of their search, and one that does not match the current search is
    // ignored. That is why one record is expected after two calls.
    search->LdapEntryFailed(running - 1, -4, "Decoding error");   // of an abandoned search: dropped
    search->LdapEntryFailed(running, -4, "Decoding error");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].text, "-4Decoding error");
    EXPECT_EQ(records[0].source, "LdapSearchResult");
    EXPECT_EQ(records[0].detail, "");
    ASSERT_EQ(messages().size(), 1);
    // The user sees the plain message, while the record has the error number in front of it.
    EXPECT_EQ(messages()[0].text, "Decoding error");
    EXPECT_EQ(messages()[0].style, int(Msg::OkOnly));
    // The search goes on.
    search->LdapSearchResult(running, {{"sn", QStringLiteral("Meier")}});
    EXPECT_EQ(results.rows, QByteArrayList{"Meier \t\t\t\t\t\t"});
}

} // namespace
