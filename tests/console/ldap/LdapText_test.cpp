// The texts of a directory request: umlauts written out, the search text as
// one assertion value, and which attribute names a filter can take.
#include "console/ldap/LdapText.h"

#include <gtest/gtest.h>

using namespace pultora;

TEST(LdapText, UmlautsBecomeTwoLettersAndNothingElseChanges)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"Müller", "Mueller"},
        {"Äpfel Öl Über", "Aepfel Oel Ueber"},
        {"Straße", "Strasse"},
        {"Käse öde", "Kaese oede"},
        {"Élise été *", "Élise été *"},   // other accents and the wildcard stay
        {"Łukasz Dvořák Žáček", "Łukasz Dvořák Žáček"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertUmlauts(c.in), c.out) << c.in.toStdString();
}

TEST(LdapText, FilterValueKeepsItsStructureCharactersAsValue)
{
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"Wolf (Berlin)\\Nord", "Wolf \\28Berlin\\29\\5cNord"},
        {"x)(sn=*", "x\\29\\28sn=*"},
        {QByteArray("a\0b", 3), "a\\00b"},
        {"Mei*", "Mei*"},
        {"\\5c", "\\5c5c"},
        {"=&|!~<>", "=&|!~<>"},   // harmless inside a value without parentheses
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA (PL)", "\xC5\x81\xC3\xB3" "d\xC5\xBA \\28PL\\29"},   // UTF-8 stays whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeFilterValue(c.in), c.out) << c.in.toHex().constData();
}

TEST(LdapText, AttributeDescriptionsAreNamesOrOidsWithOptions)
{
    const struct {
        QByteArray name;
        bool valid;
    } cases[] = {
        {"sn", true},
        {"telephoneNumber", true},
        {"x-company-2", true},
        {"2.5.4.4", true},
        {"cn;lang-de", true},
        {"userCertificate;binary;x", true},
        {"", false},
        {"2sn", false},          // a name starts with a letter
        {"sn ", false},
        {" sn", false},
        {"sn=x", false},
        {"sn)(objectClass=*", false},
        {"(sn", false},
        {"cn;", false},          // an empty option
        {"2.5..4", false},
        {"2.05.4", false},       // a leading zero
        {"2", false},            // an OID has two numbers at least
        {"s\xFC" "d", false},
        {"sn*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAttributeDescription(c.name), c.valid) << c.name.constData();
}
