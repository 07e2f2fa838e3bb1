// Opening a contact, its address block and a mail, on the control's own class
// so that the test sees what it starts.
#include "controls/kontaktor/OutlookContact.h"
#include "platform/com/ComDispatch.h"

#include "tests/platform/contacts/RecordingStarter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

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
    // The file Show_contact opened, or empty.
    QString show(QVariantList args)
    {
        starter.starts.clear();
        EXPECT_TRUE(dispatch::invoke(&control, 0x6003000C, args).ok());
        if (starter.starts.isEmpty())
            return QString();
        EXPECT_EQ(starter.starts[0].program, QStringLiteral("xdg-open"));
        return starter.starts[0].arguments.value(0);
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

TEST_F(ShowContact, OpensTheFileOfTheContactWithThatLastNameIgnoringCase)
{
    const QString people = QStringLiteral(CONTACTS_FIXTURE_DIR "/01-people.vcf");
    EXPECT_EQ(show({QStringLiteral("meyer")}), people);
    EXPECT_EQ(show({QStringLiteral("Zander"), 0, QStringLiteral("zoe")}), QStringLiteral(CONTACTS_FIXTURE_DIR "/03-modern.vcf"));
    // A first name no candidate has opens nothing, though candidates exist.
    EXPECT_EQ(show({QStringLiteral("Meyer"), 0, QStringLiteral("Nobody")}), QString());
    EXPECT_EQ(show({QString()}), QString());
    // In a subfolder.
    EXPECT_EQ(show({QStringLiteral("Meyerling"), 3, QStringLiteral("Max")}),
              QStringLiteral(CONTACTS_FIXTURE_DIR "/Suppliers/supplier.vcf"));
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
