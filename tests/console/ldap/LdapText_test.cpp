// The texts of a directory request: umlauts written out, the search text as
// one assertion value, and which attribute names a filter can take.
#include "console/ldap/LdapText.h"

#include <gtest/gtest.h>

using namespace pultora;

TEST(LdapText, UmlautsBecomeTwoLettersAndNothingElseChanges)
{
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"M\xFCller", "Mueller"},
        {"\xC4pfel \xD6l \xDC" "ber", "Aepfel Oel Ueber"},
        {"Stra\xDF" "e", "Strasse"},
        {"K\xE4" "se \xF6" "de", "Kaese oede"},
        {"\xC9lise \xE9t\xE9 *", "\xC9lise \xE9t\xE9 *"},   // other accents and the wildcard stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertUmlauts(c.in), c.out) << c.in.toHex().constData();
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
