// The one-address check shared by the support mail and the contact mail:
// every dot-atom address reaches the mail program; what could make it read
// something else than one address is refused.
#include "platform/contacts/MailAddress.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using pultora::contacts::SingleMailAddress;

TEST(MailAddress, AcceptsEveryDotAtomAddress)
{
    const char* accepted[] = {
        "anna@example.com",
        "o'brien@example.org",
        "Anna.Berger@Example.COM",
        "anna_berger-2+calls@mail.example-corp.de",
        "!#$&'*+-/=?^_`{|}~@example.org",
        "a@b",
        "j\xc3\xb6rg.m\xc3\xbcller@b\xc3\xbc" "ro.example",    // jörg.müller@büro.example
        "\xc5\x82ukasz@firma.example",                         // łukasz@
        "\xe7\x94\xb0\xe4\xb8\xad@\xe4\xbe\x8b.example",         // 田中@例.example
        "user@xn--bro-hoa.example",
    };
    for (const char* text : accepted)
        EXPECT_EQ(SingleMailAddress(QString::fromUtf8(text)).value_or("(refused)").toStdString(), text);
    EXPECT_EQ(SingleMailAddress(" \tanna@example.com \r\n").value_or("(refused)").toStdString(), "anna@example.com");
    // Each mark of the dot-atom form inside a name and inside a domain.
    for (const char mark : std::string("!#$&'*+-/=?^_`{|}~.")) {
        const QString name = QStringLiteral("a%1b@example.org").arg(QLatin1Char(mark));
        const QString domain = QStringLiteral("ab@exa%1mple.org").arg(QLatin1Char(mark));
        EXPECT_EQ(SingleMailAddress(name), std::optional<QString>(name)) << mark;
        EXPECT_EQ(SingleMailAddress(domain), std::optional<QString>(domain)) << mark;
    }
}

TEST(MailAddress, RefusesWhatCouldChangeWhatTheMailProgramDoes)
{
    // Each refused character inside a name and inside a domain.
    for (const char c : std::string("% \t\"\\,;:<>()[]\x01\x1f\x7f\n\r")) {
        const QString name = QStringLiteral("a%1b@example.org").arg(QLatin1Char(c));
        const QString domain = QStringLiteral("ab@exa%1mple.org").arg(QLatin1Char(c));
        EXPECT_FALSE(SingleMailAddress(name).has_value()) << int(c);
        EXPECT_FALSE(SingleMailAddress(domain).has_value()) << int(c);
    }
    const char* refused[] = {
        // Escapes the mail program or a mailto: request decodes.
        "a%0Acc:x@y.org",
        "anna%40example.com@x.org",
        "anna@example.com%0D%0ABcc:boss@example.com",
        "anna%3Fcc=x@y.org",
        "anna@example.com%",
        // More than one address, a header.
        "anna@example.com,boss@example.com",
        "anna@example.com;boss@example.com",
        "anna@example.com?cc=boss@example.com",
        "Anna <anna@example.com>",
        "cc:anna@example.com",
        "mailto:anna@example.com",
        // Quotes, shell and option text.
        "\"anna\"@example.com",
        "$(id)@example.com",
        "anna\\x@example.com",
        "-x@example.com",
        "--attach=/etc/passwd",
        // Blanks and invisible characters inside.
        "anna @example.com",
        "anna@example.com\nBcc: boss@example.com",
        "anna\xc2\xa0@example.com",        // no-break space
        "anna\xe2\x80\xa8@example.com",    // line separator
        "anna\xe2\x80\x8e@example.com",    // left-to-right mark
        "anna\xef\xbc\x85" "0A@example.com",   // fullwidth percent sign
        "anna\xe2\x80\x9a@example.com",    // low quotation mark
        // Not one name and one domain.
        "anna",
        "@example.com",
        "anna@",
        "anna@b@example.com",
        "",
        "   ",
    };
    for (const char* text : refused)
        EXPECT_FALSE(SingleMailAddress(QString::fromUtf8(text)).has_value()) << text;
    // A broken surrogate pair.
    EXPECT_FALSE(SingleMailAddress(QString(QChar(0xD800)) + QStringLiteral("@example.com")).has_value());
}
