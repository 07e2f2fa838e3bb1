/*
 * Feeds vCard bytes to ReadVCards and checks the cards, the error and the position of each card's
 * text, then maps cards to contacts with ContactItemFromCard. Reading comes first and is all or
 * nothing: a damaged file gives an error and no cards. The mapping then chooses among several
 * addresses, numbers and mails by their types and preference. Most tests are tables whose rows go
 * through the same checks, with the row's name in the failure message.
 */
#include "platform/contacts/ContactItem.h"
#include "platform/contacts/VCardReader.h"

#include <gtest/gtest.h>

using namespace pultora::contacts;

namespace {

// Reads bytes that must hold exactly one card and maps it to a contact.
ContactItem only(const QByteArray& bytes)
{
    const VCardFile f = ReadVCards(bytes);
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.cards.size(), 1);
    // The checks above do not stop the function, so an empty list has to be caught here before
    // first() is called on it.
    return f.cards.isEmpty() ? ContactItem() : ContactItemFromCard(f.cards.first());
}

} // namespace

TEST(VCardReader, DecodesEachVersionsTextForms)
{
    // The rows differ in how bytes become text. Byte 0x80 is the euro sign in Windows-1252 but a
    // control character in Latin-1, so that row tells the two apart. A 2.1 fold keeps the blank
    // that begins the next line, giving "Big Firm"; a 3.0 fold drops one blank, so the two blanks
    // before "und" leave one. An escaped semicolon stays in its part instead of ending it.
    struct Case {
        const char* what;
        QByteArray bytes;
        QString last, first, company;
    } cases[] = {
        {"2.1 quoted-printable UTF-8",
         "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=B6rg\nEND:VCARD\n",
         QStringLiteral("M\u00fcller"), QStringLiteral("J\u00f6rg"), QString()},
        {"2.1 quoted-printable Latin-1, soft line break",
         "BEGIN:VCARD\nVERSION:2.1\nN;QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Gr=F6=\nn;Udo\nEND:VCARD\n",
         QStringLiteral("Gr\u00f6n"), QStringLiteral("Udo"), QString()},
        {"2.1 without charset, 1252 bytes", "BEGIN:VCARD\nVERSION:2.1\nN:K\xf6nig;\x80va\nEND:VCARD\n",
         QStringLiteral("K\u00f6nig"), QStringLiteral("\u20acva"), QString()},
        {"2.1 fold keeps its blank", "BEGIN:VCARD\nVERSION:2.1\nN:Long;Ann\nORG:Big\n Firm\nEND:VCARD\n",
         QStringLiteral("Long"), QStringLiteral("Ann"), QStringLiteral("Big Firm")},
        {"3.0 fold drops one blank, CRLF", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Bau;Eva\r\nORG:Bau\r\n  und Boden\r\nEND:VCARD\r\n",
         QStringLiteral("Bau"), QStringLiteral("Eva"), QStringLiteral("Bau und Boden")},
        {"3.0 escaped separators", "BEGIN:VCARD\nVERSION:3.0\nN:Smith\\; Jones;Al\\,Bo\nORG:A\\;B;Unit\nEND:VCARD\n",
         QStringLiteral("Smith; Jones"), QStringLiteral("Al,Bo"), QStringLiteral("A;B")},
        {"4.0 UTF-8, group prefix", "BEGIN:VCARD\nVERSION:4.0\nitem1.N:\xc3\x85se;Ida;;;\nEND:VCARD\n",
         QStringLiteral("\u00c5se"), QStringLiteral("Ida"), QString()},
        {"lower-case names, BOM", "\xef\xbb\xbf" "begin:vcard\nversion:3.0\nn:Low;Case\nend:vcard\n",
         QStringLiteral("Low"), QStringLiteral("Case"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ContactItem item = only(c.bytes);
        EXPECT_EQ(item.LastName, c.last);
        EXPECT_EQ(item.FirstName, c.first);
        EXPECT_EQ(item.CompanyName, c.company);
    }
}

TEST(VCardReader, SkipsPictureDataOfEachVersion)
{
    // Each version ends its picture differently. In the 2.1 card the second data line has no
    // leading blank and an empty line ends the data; in the 3.0 and 4.0 cards the data goes on in
    // folded lines. The EMAIL after each picture shows that reading resumes at the right line.
    const QByteArray bytes = "BEGIN:VCARD\nVERSION:2.1\nN:One;A\nPHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\n"
                             "AAAQABAAD\n\nEMAIL:a@one.example\nEND:VCARD\n"
                             "BEGIN:VCARD\nVERSION:3.0\nN:Two;B\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\n AAAQ\n"
                             "EMAIL:b@two.example\nEND:VCARD\n"
                             "BEGIN:VCARD\nVERSION:4.0\nN:Three;C\nPHOTO:data:image/png;base64,iVBO\n Rw0K\n"
                             "EMAIL:c@three.example\nEND:VCARD\n";
    const VCardFile f = ReadVCards(bytes);
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.cards.size(), 3);
    const char* mails[] = {"a@one.example", "b@two.example", "c@three.example"};
    for (int i = 0; i < 3; ++i) {
        // The picture is left out of the card altogether, so looking it up gives null.
        EXPECT_EQ(f.cards[i].first(QStringLiteral("PHOTO")), nullptr);
        EXPECT_EQ(ContactItemFromCard(f.cards[i]).Email1Address, QLatin1String(mails[i]));
    }
}

TEST(VCardReader, DamagedFileGivesAnErrorAndNoCards)
{
    // In the first row the second BEGIN opens a nested card, the only END closes that one, and the
    // outer card stays open. The binary row gives its length because its first byte is zero, which
    // would otherwise end the text at once. The last row is one byte over the limit.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"card not ended", "BEGIN:VCARD\nVERSION:3.0\nN:A;B\nBEGIN:VCARD\nN:C;D\nEND:VCARD\n"},
        {"END without BEGIN", "BEGIN:VCARD\nN:A;B\nEND:VCARD\nEND:VCARD\n"},
        {"line that is no property", "BEGIN:VCARD\nN:A;B\nthis is not a property\nEND:VCARD\n"},
        {"text outside a card", "hello\nBEGIN:VCARD\nN:A;B\nEND:VCARD\n"},
        {"binary", QByteArray("\x00\x01\x02\xff\xfe", 5)},
        {"too large", QByteArray(kMaxVCardFileBytes + 1, ' ')},
    };
    for (const auto& c : cases) {
        const VCardFile f = ReadVCards(c.bytes);
        EXPECT_FALSE(f.ok()) << c.what;
        // Whole cards before or after the damage are not handed out either, so a caller never gets
        // part of a file.
        EXPECT_TRUE(f.cards.isEmpty()) << c.what;
    }
    EXPECT_TRUE(ReadVCards("\n \n").ok()); // an empty file holds no contacts, and that is no damage
}

// Each card tells where its text lies in the bytes read: from its BEGIN line
// to the end of its END line, past a byte-order mark, blank lines, folded
// lines, a card nested inside it and a last line without its line end.
TEST(VCardReader, EachCardKnowsWhereItsTextLies)
{
    // The END of the inner card must not end the outer one. The inner card lies within the outer
    // card's text and is not counted, so the file has three cards and not four.
    const QByteArray first = "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Abel;;;;\r\nAGENT:\r\nBEGIN:VCARD\r\nN:Inner;;;;\r\n"
                             "END:VCARD\r\nEND:VCARD\r\n";
    // The END line is folded, so the card's text runs to the end of the continuation line.
    const QByteArray second = "BEGIN:VCARD\nVERSION:3.0\nN:Bauer;;;;\nNOTE:a long\n  note\nEND:\n VCARD\n";
    // Lone carriage returns end these lines, and the last line has no end, so the length stops at
    // the last byte.
    const QByteArray third = "begin:vcard\rVERSION:4.0\rN:Claus;;;;\rend:vcard";
    // The mark takes three bytes, so the first card begins at offset 3. The blank lines after it
    // belong to no card.
    const QByteArray bytes = "\xEF\xBB\xBF" + first + "\r\n\r\n" + second + third;
    const VCardFile f = ReadVCards(bytes);
    ASSERT_TRUE(f.ok()) << f.error.toStdString();
    ASSERT_EQ(f.cards.size(), 3);
    const QByteArray texts[] = {first, second, third};
    // Positions count in the bytes as read, not in decoded or unfolded text, so they can be used
    // to cut a card out of the file.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bytes.mid(f.cards[i].begin, f.cards[i].length), texts[i]) << i;
}

TEST(ContactMapping, TakesEachFieldFromItsProperty)
{
    const ContactItem item = only("BEGIN:VCARD\nVERSION:3.0\n"
                                  "N:Meyer;Hans;Peter;Dr.;jr.\nTITLE:Head of Sales\nFN:Dr. Hans Meyer\n"
                                  "ORG:ACME Ltd;Sales\n"
                                  "ADR;TYPE=home:;;Home 1;Hometown;;11111;\n"
                                  "ADR;TYPE=work:;;Work 2;Worktown;;22222;\n"
                                  "ADR;TYPE=postal,pref:PO Box 9;;;Boxtown;;33333;\n"
                                  "TEL;TYPE=work,fax:111\nTEL;TYPE=work:222\nTEL;TYPE=work,pref:333\n"
                                  "TEL;TYPE=home:444\nTEL;TYPE=cell:555\nTEL;TYPE=pager:666\n"
                                  "EMAIL:first@x.example\nEMAIL;TYPE=pref:second@x.example\n"
                                  "CALURI:https://cal.example/h\nFBURL:https://fb.example/h\nEND:VCARD\n");
    EXPECT_EQ(item.LastName, QStringLiteral("Meyer"));
    EXPECT_EQ(item.FirstName, QStringLiteral("Hans"));
    // The title is the fourth part of N; the TITLE property, here "Head of Sales", does not go
    // into this field.
    EXPECT_EQ(item.Title, QStringLiteral("Dr."));
    EXPECT_EQ(item.CompanyName, QStringLiteral("ACME Ltd"));
    EXPECT_EQ(item.BusinessAddressStreet, QStringLiteral("Work 2"));
    EXPECT_EQ(item.BusinessAddressCity, QStringLiteral("Worktown"));
    EXPECT_EQ(item.BusinessAddressPostalCode, QStringLiteral("22222"));
    // The address typed postal supplies the mailing code, although the home and work addresses
    // come before it.
    EXPECT_EQ(item.MailingAddressPostalCode, QStringLiteral("33333"));
    // 111 comes first but is a fax number, and 222 is a plain work number; 333 is marked as
    // preferred and wins.
    EXPECT_EQ(item.BusinessTelephoneNumber, QStringLiteral("333"));
    EXPECT_EQ(item.HomeTelephoneNumber, QStringLiteral("444"));
    EXPECT_EQ(item.MobileTelephoneNumber, QStringLiteral("555"));
    // The preferred mail becomes the main address, while the full list below keeps the order of
    // the file.
    EXPECT_EQ(item.Email1Address, QStringLiteral("second@x.example"));
    EXPECT_EQ(item.Emails, QStringList({QStringLiteral("first@x.example"), QStringLiteral("second@x.example")}));
    EXPECT_EQ(item.FormattedName, QStringLiteral("Dr. Hans Meyer"));
    EXPECT_EQ(item.CalendarUri, QStringLiteral("https://cal.example/h"));
    EXPECT_EQ(item.FreeBusyUrl, QStringLiteral("https://fb.example/h"));
}

TEST(ContactMapping, MailingPostalCodeFallsBackToWorkThenFirst)
{
    // With no postal address the work address is next, so 2 is taken although the home address
    // stands first.
    EXPECT_EQ(only("BEGIN:VCARD\nN:A\nADR;TYPE=home:;;;;;1;\nADR;TYPE=work:;;;;;2;\nEND:VCARD\n").MailingAddressPostalCode,
              QStringLiteral("2"));
    // With neither a postal nor a work address, the first address in the card supplies the code.
    EXPECT_EQ(only("BEGIN:VCARD\nN:A\nADR;TYPE=home:;;;;;1;\nADR;TYPE=dom:;;;;;2;\nEND:VCARD\n").MailingAddressPostalCode,
              QStringLiteral("1"));
}

// Cards of today's address books: names in FN alone, numbers without a type.
// A card with a family name and a typed work number reads as it always did.
TEST(ContactMapping, CardsWithoutFamilyNameOrTypedNumber)
{
    // Without a family name FN becomes the last name and the first name is left empty, so "Ines"
    // does not appear a second time beside "Ines Maria". VOICE and pref leave a number untyped;
    // home, cell, fax, pager and text do not. A tel: URI loses its scheme and parameters:
    // "tel:+49-89-555;ext=7" gives "+49-89-555". A company name alone does not fill the last name.
    const struct {
        const char* what;
        QByteArray card;
        QString last, first, office, home, mobile;
    } cases[] = {
        {"FN alone, plain untyped number", "FN:Hotel zur Post\nTEL:0891234567\n",
         QStringLiteral("Hotel zur Post"), {}, QStringLiteral("0891234567"), {}, {}},
        {"organisation, tel: URI", "KIND:org\nFN:Acme Solar GmbH\nORG:Acme Solar GmbH\nTEL;VALUE=uri:tel:+49-89-5550100\n",
         QStringLiteral("Acme Solar GmbH"), {}, QStringLiteral("+49-89-5550100"), {}, {}},
        {"N without family name, URI parameters", "N:;Ines;;;\nFN:Ines Maria\nTEL;VALUE=uri;TYPE=voice:tel:+49-89-555;ext=7\n",
         QStringLiteral("Ines Maria"), {}, QStringLiteral("+49-89-555"), {}, {}},
        {"family name wins over FN", "N:Hofer;Lisa;;;\nFN:Lisa Hofer\nTEL:1\n",
         QStringLiteral("Hofer"), QStringLiteral("Lisa"), QStringLiteral("1"), {}, {}},
        {"work number wins over an untyped one", "N:A;;;;\nTEL:1\nTEL;TYPE=work:2\nTEL;TYPE=home:3\n",
         QStringLiteral("A"), {}, QStringLiteral("2"), QStringLiteral("3"), {}},
        {"the preferred untyped number", "FN:B\nTEL:1\nTEL;TYPE=voice,pref:2\n",
         QStringLiteral("B"), {}, QStringLiteral("2"), {}, {}},
        {"2.1 bare VOICE is untyped", "FN:C\nTEL;VOICE:1\n", QStringLiteral("C"), {}, QStringLiteral("1"), {}, {}},
        {"typed numbers are not business numbers",
         "FN:D\nTEL;TYPE=home:1\nTEL;TYPE=cell:2\nTEL;TYPE=fax:3\nTEL;TYPE=pager:4\nTEL;TYPE=text:5\n",
         QStringLiteral("D"), {}, {}, QStringLiteral("1"), QStringLiteral("2")},
        {"a work fax is no work number", "FN:E\nTEL;TYPE=work,fax:1\nTEL:2\n",
         QStringLiteral("E"), {}, QStringLiteral("2"), {}, {}},
        {"neither N nor FN", "ORG:F\nTEL:1\n", {}, {}, QStringLiteral("1"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows are wrapped as version 4.0, so the bare VOICE parameter has to be understood
        // there as well.
        const ContactItem item = only("BEGIN:VCARD\nVERSION:4.0\n" + c.card + "END:VCARD\n");
        EXPECT_EQ(item.LastName, c.last);
        EXPECT_EQ(item.FirstName, c.first);
        EXPECT_EQ(item.BusinessTelephoneNumber, c.office);
        EXPECT_EQ(item.HomeTelephoneNumber, c.home);
        EXPECT_EQ(item.MobileTelephoneNumber, c.mobile);
    }
}
