// Opening a contact, its address block and a mail, on the control's own class
// so that the test sees what it starts.
#include "controls/kontaktor/OutlookContact.h"
#include "platform/com/ComDispatch.h"

#include "tests/platform/contacts/RecordingStarter.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using pultora::contacts::testing::RecordingStarter;

namespace {

struct ShowContact : ::testing::Test {
    RecordingStarter starter;
    OutlookContact control;
    void SetUp() override
    {
        control.starter = &starter;
        control.folderRoot = [] { return QStringLiteral(CONTACTS_FIXTURE_DIR); };
    }
    // What Show_contact handed to the desktop: the text of the file it
    // opened, which only its user may read, in a folder only its user may enter.
    QByteArray show(QVariantList args)
    {
        starter.starts.clear();
        EXPECT_TRUE(dispatch::invoke(&control, 0x6003000C, args).ok());
        if (starter.starts.isEmpty())
            return QByteArray();
        EXPECT_EQ(starter.starts.size(), 1);
        EXPECT_EQ(starter.starts[0].program, QStringLiteral("xdg-open"));
        const QString opened = starter.starts[0].arguments.value(0);
        EXPECT_FALSE(opened.startsWith(QStringLiteral(CONTACTS_FIXTURE_DIR))) << opened.toStdString();
        struct stat file {}, folder {};
        EXPECT_EQ(::lstat(QFile::encodeName(opened).constData(), &file), 0);
        EXPECT_EQ(::lstat(QFile::encodeName(QFileInfo(opened).path()).constData(), &folder), 0);
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_mode & 07777, 0600u);
        EXPECT_EQ(folder.st_mode & 07777, 0700u);
        QFile f(opened);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QString letter(QVariantList args, bool* found = nullptr)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QVariant r;
        EXPECT_TRUE(dispatch::invoke(&control, 0x6003000D, args, &r).ok());
        if (found)
            *found = r.toBool();
        return QGuiApplication::clipboard()->text();
    }
};

} // namespace

// The contact alone is opened, its card as its file holds it, never the
// whole file of cards around it.
TEST_F(ShowContact, OpensTheOneContactWithThatLastNameIgnoringCase)
{
    const struct { QVariantList args; QByteArray card; } cases[] = {
        {{QStringLiteral("meyer")},
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Meyer;Hans;;;\r\nFN:Hans Meyer\r\nORG:Meyer\\, Sons \\; Partners\r\n"
         "ADR;TYPE=work:;;Ring 1;Augsburg;;86150;\r\nTEL;TYPE=work:0821 44\r\nTEL;TYPE=home:0821 55\r\n"
         "EMAIL:hans@mey\r\n er.example\r\nEND:VCARD\r\n"},
        {{QStringLiteral("Meyer"), 0, QStringLiteral("otto")},
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:MEYER;Otto;;;\r\nORG:Zeppelin Werke\r\nTEL;TYPE=WORK:089 7\r\nEND:VCARD\r\n"},
        {{QStringLiteral("meyer"), 0, QString(), QStringLiteral("ACME")},
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:meyer;Lisa;;;\r\nORG:acme gmbh\r\nEND:VCARD\r\n"},
        // In a subfolder, a file with LF line ends.
        {{QStringLiteral("Meyerling"), 3, QStringLiteral("Max")},
         "BEGIN:VCARD\nVERSION:3.0\nN:Meyerling;Max;;;\nORG:Supply Co\nTEL;TYPE=work:030 1\nEND:VCARD\n"},
        // A first name no candidate has opens nothing, though candidates exist.
        {{QStringLiteral("Meyer"), 0, QStringLiteral("Nobody")}, QByteArray()},
        {{QString()}, QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(c.args), c.card) << c.args.value(0).toString().toStdString();
}

// A card read before its file changed is not taken for the card now there.
TEST_F(ShowContact, OpensTheCardAsItsFileHoldsItNow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.vcf"));
    const auto write = [&](const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    const QByteArray berger = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berger;Anna;;;\r\nEND:VCARD\r\n";
    write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abel;Ben;;;\r\nEND:VCARD\r\n" + berger);
    control.folderRoot = [&] { return folder.path(); };
    ASSERT_EQ(show({QStringLiteral("Berger")}), berger);
    const QByteArray moved = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berger;Anna;;;\r\nTEL;TYPE=work:089 1\r\nEND:VCARD\r\n";
    write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Abelmann;Benedikt;;;\r\nEND:VCARD\r\n" + moved);
    EXPECT_EQ(show({QStringLiteral("Berger")}), moved);
}

TEST_F(ShowContact, NormalisesTheCallersLastName)
{
    QVariantList args{QStringLiteral("meyer*"), 0, QString()};
    dispatch::invoke(&control, 0x6003000C, args);
    EXPECT_EQ(args[0].toString(), QStringLiteral("Meyer"));
}

TEST_F(ShowContact, AddressBlockOfTheChosenContact)
{
    bool found = false;
    // A prefix of the last name, case-sensitive: Meyerhoff comes first.
    EXPECT_EQ(letter({QStringLiteral("Mey")}, &found),
              QStringLiteral("ACME Ltd\r\nDr. Anna Meyerhoff\r\nHauptstrasse 5\r\n85221 Muenchen\r\n"));
    EXPECT_TRUE(found);
    // Without a title the second line begins with a blank; the first name chooses among candidates.
    EXPECT_EQ(letter({QStringLiteral("Mey"), 0, QStringLiteral("ha")}),
              QStringLiteral("Meyer, Sons ; Partners\r\n Hans Meyer\r\nRing 1\r\n86150 Augsburg\r\n"));
    // The company, a prefix without regard to case.
    EXPECT_EQ(letter({QStringLiteral("Meyerh"), 0, QString(), QStringLiteral("Acme")}).section(u'\r', 0, 0),
              QStringLiteral("ACME Ltd"));
    // Nothing chosen: the clipboard stays as it was.
    EXPECT_EQ(letter({QStringLiteral("MEYERH")}, &found), QStringLiteral("untouched"));
    EXPECT_FALSE(found);
    EXPECT_EQ(letter({QString()}, &found), QStringLiteral("untouched"));
    EXPECT_FALSE(found);
}

TEST_F(ShowContact, MailGoesToTheMailProgramOnlyForOnePlainAddress)
{
    QVariant r;
    ASSERT_TRUE(dispatch::invoke(&control, 0x60030003, QVariantList{QStringLiteral("a@b.example"), 0}, &r).ok());
    EXPECT_EQ(r.toInt(), 0);
    ASSERT_EQ(starter.starts.size(), 1);
    EXPECT_EQ(starter.starts[0].program, QStringLiteral("xdg-email"));
    EXPECT_EQ(starter.starts[0].arguments.last(), QStringLiteral("a@b.example"));
    ASSERT_TRUE(dispatch::invoke(&control, 0x60030003, QVariantList{QStringLiteral("a@b.example?cc=x@y"), 0}, &r).ok());
    EXPECT_EQ(r.toInt(), -1);
    EXPECT_EQ(starter.starts.size(), 1);
}
