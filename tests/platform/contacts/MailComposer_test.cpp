/*
 * Checks the way of a mail from the address check through the mailto: text to the started program.
 * The composer tests use a RecordingStarter, so no program runs: the test reads the recorded
 * program and arguments, then calls finish() to play the end of the process, which drives either
 * the outcome or the fallback. The last test runs real processes through QProcessStarter and needs
 * Qt's event loop to get their results.
 */
#include "RecordingStarter.h"

#include "platform/contacts/MailAddress.h"
#include "platform/contacts/MailComposer.h"
#include "platform/contacts/MailtoUrl.h"
#include "platform/contacts/QProcessStarter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace pultora::contacts;
using pultora::contacts::testing::RecordingStarter;

TEST(SingleMailAddress, TakesOnePlainAddressAndRefusesEverythingElse)
{
    struct Case { const char* text; const char* address; };
    // A null address marks a text that must be refused; otherwise it is the expected result, with
    // the blanks around it removed.
    const Case cases[] = {
        {"anna@example.com", "anna@example.com"},
        {"  anna@example.com \t", "anna@example.com"},
        {"o'brien@example.com", "o'brien@example.com"},
        {"anna@example.com, boss@example.com", nullptr},
        {"anna@example.com;boss@example.com", nullptr},
        {"anna@example.com?cc=boss@example.com", nullptr},
        {"anna@example.com&bcc=boss@example.com", nullptr},
        {"anna @example.com", nullptr},
        {"anna@example.com\nBcc: boss@example.com", nullptr},
        {"anna\x01@example.com", nullptr},
        {"\"anna\"@example.com", nullptr},
        {"`id`@example.com", "`id`@example.com"},
        {"--attach=/etc/passwd", nullptr},
        {" -x@example.com", nullptr},
        {"mailto:anna@example.com", nullptr},
        {"MAILTO:anna@example.com", nullptr},
        {"anna", nullptr},
        {"@example.com", nullptr},
        {"anna@", nullptr},
        {"anna@b@example.com", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = SingleMailAddress(QString::fromUtf8(c.text));
        if (c.address)
            EXPECT_EQ(got, std::optional<QString>(QString::fromUtf8(c.address))) << c.text;
        else
            EXPECT_FALSE(got.has_value()) << c.text;
    }
    // A line separator and a left-to-right mark cannot be seen in the address, so they are refused
    // rather than removed.
    EXPECT_FALSE(SingleMailAddress(QStringLiteral("anna\u2028@example.com")).has_value());
    EXPECT_FALSE(SingleMailAddress(QStringLiteral("anna\u200E@example.com")).has_value());
}

TEST(MailtoUrl, PercentEncodesEveryPart)
{
    MailDraft d;
    d.address = QStringLiteral("anna%3Fcc@example.com");
    // The percent sign itself is encoded, so %3F becomes %253F. A mail program that decodes the
    // request once gets the text %3F back and not a question mark that would begin the header
    // part.
    EXPECT_EQ(MailtoUrl(d), QStringLiteral("mailto:anna%253Fcc@example.com"));
    d.subject = QStringLiteral("Need support for Pultora 2.0 & more?");
    EXPECT_EQ(MailtoUrl(d), QStringLiteral("mailto:anna%253Fcc@example.com"
                                           "?Subject=Need%20support%20for%20Pultora%202.0%20%26%20more%3F"));
    d.subject.clear();
    d.body = QStringLiteral("Line 1\nLine 2=\u00e4");
    // A line feed becomes the pair %0D%0A, and a-umlaut is encoded as its two UTF-8 bytes, C3 A4.
    // With the subject empty, Body is the first parameter and follows the question mark instead of
    // an ampersand.
    EXPECT_EQ(MailtoUrl(d), QStringLiteral("mailto:anna%253Fcc@example.com?Body=Line%201%0D%0ALine%202%3D%C3%A4"));
    d.subject = QStringLiteral("S");
    EXPECT_EQ(MailtoUrl(d), QStringLiteral("mailto:anna%253Fcc@example.com?Subject=S&Body=Line%201%0D%0ALine%202%3D%C3%A4"));
}

TEST(MailComposer, StartsXdgEmailWithAnArgumentListAndWaitsForNothing)
{
    RecordingStarter starter;
    MailComposer composer(starter);
    // Each text must arrive as one unchanged argument: "--help" as the value after --subject, and
    // the body with its line break and shell marks. Only the address is trimmed, and it comes
    // last.
    MailDraft d{QStringLiteral(" anna@example.com "), QStringLiteral("--help"), QStringLiteral("a\nb; $(rm -rf x)"),
                {QStringLiteral("/tmp/Log.trc")}};
    std::optional<MailOutcome> outcome;
    ASSERT_TRUE(composer.Compose(d, [&](const MailOutcome& o) { outcome = o; }));
    ASSERT_EQ(starter.starts.size(), 1);
    EXPECT_EQ(starter.starts[0].program, "xdg-email");
    EXPECT_EQ(starter.starts[0].arguments,
              QStringList({"--utf8", "--subject", "--help", "--body", "a\nb; $(rm -rf x)", "--attach", "/tmp/Log.trc",
                           "anna@example.com"}));
    EXPECT_FALSE(outcome.has_value());   // reported later, not while starting
    // Exit code 0 from the first program settles the outcome, so no second start may follow.
    starter.finish(0, true, 0);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->succeeded());
    EXPECT_EQ(outcome->program, "xdg-email");
    EXPECT_EQ(starter.starts.size(), 1);
}

TEST(MailComposer, EmptySubjectAndBodyAreLeftOut)
{
    RecordingStarter starter;
    MailComposer composer(starter);
    ASSERT_TRUE(composer.Compose({QStringLiteral("anna@example.com"), {}, {}, {}}));
    // An empty text drops the option together with its value; an option left without its value
    // would take the next argument, here the address.
    EXPECT_EQ(starter.starts[0].arguments, QStringList({"--utf8", "anna@example.com"}));
}

TEST(MailComposer, FallsBackToTheMailtoRequestThroughXdgOpen)
{
    struct Case { bool started; int exitCode; };
    // Three ways for the first program to fail: it does not start, it ends with code 3, or it
    // started and reports -1. Each must lead to the second program.
    for (const Case c : {Case{false, -1}, Case{true, 3}, Case{true, -1}}) {
        RecordingStarter starter;
        MailComposer composer(starter);
        std::optional<MailOutcome> outcome;
        ASSERT_TRUE(composer.Compose({QStringLiteral("anna@example.com"), QStringLiteral("Hi there"), {},
                                      {QStringLiteral("/tmp/Log.trc")}},
                                     [&](const MailOutcome& o) { outcome = o; }));
        // The composer's callback starts the second program from inside this call, so starts[1] is
        // there as soon as it returns.
        starter.finish(0, c.started, c.exitCode);
        ASSERT_EQ(starter.starts.size(), 2);
        EXPECT_EQ(starter.starts[1].program, "xdg-open");
        // The mailto: request carries the address and subject but not the attachment.
        EXPECT_EQ(starter.starts[1].arguments, QStringList({"mailto:anna@example.com?Subject=Hi%20there"}));
        EXPECT_FALSE(outcome.has_value());
        // There is no third attempt: the result of the second program is the final outcome, even
        // when it is a failure.
        starter.finish(1, true, 4);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->program, "xdg-open");
        EXPECT_FALSE(outcome->succeeded());
        EXPECT_EQ(outcome->exitCode, 4);
    }
}

TEST(MailComposer, HostileAddressStartsNothing)
{
    RecordingStarter starter;
    MailComposer composer(starter);
    // Compose() must answer false before it reaches the starter, since a recorded start would mean
    // the address had got through.
    for (const char* a : {"", "x", "-x@example.com", "a%3Fbody=hi@example.com", "mailto:a@example.com", "a@b.c\r\nx"})
        EXPECT_FALSE(composer.Compose({QString::fromUtf8(a), {}, {}, {}})) << a;
    EXPECT_TRUE(starter.starts.isEmpty());
}

namespace {
// Starts a program and turns the events until its result arrives or ten seconds have passed. The
// result is whether it started and its exit code, or nothing after a timeout, which then fails the
// caller's comparison.
std::optional<std::pair<bool, int>> runToEnd(QProcessStarter& starter, const QString& program, const QStringList& args)
{
    std::optional<std::pair<bool, int>> result;
    int calls = 0;
    starter.start(program, args, [&](bool started, int code) {
        ++calls;
        result = {started, code};
    });
    // The callback may not run inside start(), not even for a program that cannot be started;
    // MailComposer's callers rely on a later report.
    EXPECT_FALSE(result.has_value());
    QElapsedTimer t;
    t.start();
    while (!result && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A few more rounds of events give a wrong second report the chance to show up in the count.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_LE(calls, 1);
    return result;
}
}

TEST(QProcessStarter, ReportsExitCodesAndFailedStartsLater)
{
    QProcessStarter starter;
    EXPECT_EQ(runToEnd(starter, "/bin/sh", {"-c", "exit 3"}), std::make_pair(true, 3));
    EXPECT_EQ(runToEnd(starter, "/bin/true", {}), std::make_pair(true, 0));
    EXPECT_EQ(runToEnd(starter, "/nonexistent/xdg-email", {}), std::make_pair(false, -1));
}
