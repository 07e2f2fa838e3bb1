/*
 * Checks how a typed search text becomes a range condition on a field, and how a phone number is
 * cleaned. make_Restrict_Filter returns the condition and also rewrites the text it is given, so
 * the tests look at both results.
 */
#include "controls/kontaktor/RestrictFilter.h"

#include <gtest/gtest.h>

using kontaktor::clean_Phone;
using kontaktor::make_Restrict_Filter;

TEST(RestrictFilter, NormalisesTheTextAndBuildsTheRange)
{
    // "mey*" loses its asterisk and gets a capital, and the upper bound is the character after the
    // first one: "Mey" to "N". That range also admits "Miller", so it is wider than the prefix.
    // After Z, an underscore or a letter outside ASCII there is no upper bound. A quote is doubled
    // in the condition only, and a text left empty gives no condition.
    const struct {
        const char* field;
        QString in;
        QString normalised;
        QString filter;
    } cases[] = {
        {"[LastName]", QStringLiteral("mey*"), QStringLiteral("Mey"),
         QStringLiteral("[LastName] >= \"Mey\" And [LastName] < \"N\"")},
        {"[LastName]", QStringLiteral("z"), QStringLiteral("Z"), QStringLiteral("[LastName] >= \"Z\"")},
        {"[LastName]", QStringLiteral("y"), QStringLiteral("Y"), QStringLiteral("[LastName] >= \"Y\" And [LastName] < \"Z\"")},
        {"[LastName]", QStringLiteral("_x"), QStringLiteral("_x"), QStringLiteral("[LastName] >= \"_x\"")},
        {"[LastName]", QStringLiteral("\u00e4rger"), QStringLiteral("\u00c4rger"), QStringLiteral("[LastName] >= \"\u00c4rger\"")},
        {"[LastName]", QStringLiteral("\u00f6"), QStringLiteral("\u00d6"), QStringLiteral("[LastName] >= \"\u00d6\"")},
        {"[LastName]", QStringLiteral("\u00dfa"), QStringLiteral("\u00dfa"), QStringLiteral("[LastName] >= \"\u00dfa\"")},
        {"[LastName]", QStringLiteral("\u0141od"), QStringLiteral("\u0141od"), QStringLiteral("[LastName] >= \"\u0141od\"")},
        {"[BusinessTelephoneNumber]", QStringLiteral("089"), QStringLiteral("089"),
         QStringLiteral("[BusinessTelephoneNumber] >= \"089\" And [BusinessTelephoneNumber] < \"1\"")},
        {"[CompanyName]", QStringLiteral("a\"b"), QStringLiteral("A\"b"),
         QStringLiteral("[CompanyName] >= \"A\"\"b\" And [CompanyName] < \"B\"")},
        {"[LastName]", QStringLiteral("me**"), QStringLiteral("Me*"),
         QStringLiteral("[LastName] >= \"Me*\" And [LastName] < \"N\"")},
        {"[LastName]", QStringLiteral("m*ey"), QStringLiteral("M*ey"),
         QStringLiteral("[LastName] >= \"M*ey\" And [LastName] < \"N\"")},
        {"[LastName]", QStringLiteral("*"), QString(), QString()},
        {"[LastName]", QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        // A copy that the call rewrites, so the condition has to be checked before the normalised
        // text.
        QString text = c.in;
        EXPECT_EQ(make_Restrict_Filter(QLatin1String(c.field), text), c.filter) << c.in.toStdString();
        EXPECT_EQ(text, c.normalised) << c.in.toStdString();
    }
}

// Each call strips a single asterisk from the end: "me**" becomes "Me*" and then "Me". Normalising
// twice is therefore not the same as normalising once.
TEST(RestrictFilter, SecondCallRemovesTheSecondAsterisk)
{
    QString text = QStringLiteral("me**");
    make_Restrict_Filter(QStringLiteral("[LastName]"), text);
    make_Restrict_Filter(QStringLiteral("[LastName]"), text);
    EXPECT_EQ(text, QStringLiteral("Me"));
}

// Both cases of the letter go, but blanks, brackets and other letters stay, so "0 89 123 A" keeps
// the blank at its end.
TEST(RestrictFilter, CleanPhoneDropsOnlyTheLetterA)
{
    EXPECT_EQ(clean_Phone(QStringLiteral("0 89 123 A")), QStringLiteral("0 89 123 "));
    EXPECT_EQ(clean_Phone(QStringLiteral("+49 (89) a1-Ab")), QStringLiteral("+49 (89) 1-b"));
    EXPECT_EQ(clean_Phone(QString()), QString());
}
