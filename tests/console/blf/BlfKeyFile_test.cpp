/*
 * Checks how an entry of the key file turns into what a key shows, first on the parsed value alone
 * and then on an open page. The fixture's tests write settings and a key file, open the page and
 * read the keys' properties back through dispatch, next to the page's number table. Later tests
 * change the file or the stored count and call Load_BLF_Captions on the page still open, which
 * fills the table again and updates the keys.
 */
#include "BlfRig.h"

#include "console/blf/BlfKeyFile.h"
#include "platform/com/ComDispatch.h"
#include "tests/support/RecordingPropertyChanges.h"

#include <QPixmap>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace pultora;
using namespace blf_test;

namespace {

// Joined on as a separate piece because a hex escape takes in every hex digit behind it: written
// inside the literal, \x7F followed by the A of a name would be read as one longer escape.
const QByteArray SEP(1, '\x7F');

struct DisplayCase {
    QByteArray value;
    int usedname, bold;
    // The expected fields are caption, tooltip, bold, underline and number, in that order.
    BlfKeyDisplay shows;
};

TEST(BlfKeyFile, EachKindOfEntryShowsByTheDisplayRule)
{
    // With usedname 0 the caption is the number and the tooltip the name; 1 swaps the two. A
    // heading takes neither its caption nor its bold from these settings. The name ends at the
    // next separator, so 204, A and B give the tooltip A and drop B.
    const DisplayCase cases[] = {
        {"204" + SEP + "Kitchen", 0, 0, {"204", "Kitchen", false, false, "204"}},
        {"204" + SEP + "Kitchen", 1, 1, {"Kitchen", "204", true, false, "204"}},
        {"204", 0, 0, {"204", "", false, false, "204"}},
        {"204", 1, 0, {"", "204", false, false, "204"}},              // no name: no caption, still the number
        {"XXX" + SEP + "Sales", 0, 0, {"Sales", "", true, true, ""}},  // heading: bold and underlined
        {"XXX" + SEP + "Sales", 1, 0, {"Sales", "", true, true, ""}},
        {"XXX", 0, 0, {"", "", true, true, ""}},
        {"xxx" + SEP + "small", 0, 0, {"xxx", "small", false, false, "xxx"}}, // only capitals mark a heading
        {"", 0, 1, {"", "", true, false, ""}},                         // free key: the page's bold
        {SEP + "Name only", 1, 0, {"", "", false, false, ""}},         // no number: a free key
        {"204" + SEP + "A" + SEP + "B", 0, 0, {"204", "A", false, false, "204"}},
    };
    for (const DisplayCase& c : cases) {
        BlfPageSettings page;
        page.Usedname = c.usedname;
        page.Bold = c.bold;
        const BlfKeyDisplay d = displayOf(BlfKeyEntry::parse(c.value), page);
        EXPECT_EQ(d, c.shows) << c.value.toStdString() << " usedname " << c.usedname << ": caption "
                              << d.caption.toStdString() << ", tooltip " << d.toolTip.toStdString();
    }
}

class BlfCaptions : public ::testing::Test {
protected:
    BlfRig rig;

    QVariant prop(int i, const char* name) const
    {
        return dispatch::value(rig.page(1)->BT_BLF(i), QString::fromLatin1(name));
    }
    void open(const QByteArray& totalcount)
    {
        rig.setting("Blf1", "BLF_Show", "1");
        rig.setting("Blf1", "Totalcount", totalcount);
        rig.make();
        rig.pages->Show_BLF_Forms();
        ASSERT_NE(rig.page(1), nullptr);
    }
};

TEST_F(BlfCaptions, APageShowsEveryKindOfEntryFromItsSectionInAnyCase)
{
    rig.setting("Blf1", "Bold", "1");
    const QByteArray longNumber(300, '7');
    // Key 3 is missing from [blf1] but set in [BLF2], so an empty key 3 shows that the sections
    // are kept apart. Entry 60 lies past the 50 keys.
    rig.keyFile("[Phonebook]\r\nWidth=1\r\n[blf1]\r\n0=204" + SEP + "Kitchen\r\n1=XXX" + SEP + "Sales\r\n2=\r\n"
                "4=205\r\n5=" + longNumber + SEP + "Long\r\n60=206" + SEP + "pushed out\r\n[BLF2]\r\n3=999\r\n");
    open("50");
    const BlfKeyTable& t = rig.pages->keys(1);
    ASSERT_EQ(t.Count(), 49);
    EXPECT_EQ(t.at(0), "204");
    EXPECT_EQ(prop(0, "Caption").toString(), "204");
    EXPECT_EQ(prop(0, "ToolTipText").toString(), "Kitchen");
    EXPECT_TRUE(prop(0, "FontBold").toBool());
    EXPECT_FALSE(prop(0, "FontUnderline").toBool());
    EXPECT_EQ(t.at(1), "");
    EXPECT_EQ(prop(1, "Caption").toString(), "Sales");
    EXPECT_EQ(prop(1, "ToolTipText").toString(), "");
    EXPECT_TRUE(prop(1, "FontUnderline").toBool());
    for (int free : {2, 3}) {
        EXPECT_EQ(t.at(free), "") << free;
        EXPECT_EQ(prop(free, "Caption").toString(), "") << free;
        EXPECT_TRUE(prop(free, "FontBold").toBool()) << free;
    }
    EXPECT_EQ(t.at(4), "205");
    // A value is read with at most 254 characters.
    EXPECT_EQ(t.at(5), longNumber.left(254));
    // The 300 digits use up all 254 characters, so the separator and the name Long are cut off and
    // no tooltip is left.
    EXPECT_EQ(prop(5, "ToolTipText").toString(), "");
    EXPECT_EQ(prop(5, "BackColor").toUInt(), 0x8000000Fu);
    EXPECT_TRUE(prop(5, "Image").value<QPixmap>().isNull());
}

TEST_F(BlfCaptions, AKeyThatBecomesAHeadingKeepsNoTooltipOfItsNumber)
{
    rig.keyFile("[BLF1]\r\n0=204" + SEP + "Kitchen\r\n");
    open("25");
    EXPECT_EQ(prop(0, "ToolTipText").toString(), "Kitchen");
    rig.keyFile("[BLF1]\r\n0=XXX" + SEP + "Kitchen\r\n");
    rig.pages->Load_BLF_Captions(*rig.page(1), "BLF1");
    EXPECT_EQ(prop(0, "ToolTipText").toString(), "");
    EXPECT_EQ(rig.pages->keys(1).at(0), "");
}

// A reload writes a key only what it does not hold yet: a free key nothing,
// a number key its caption (emptied first, as every key is), a painted key
// its idle colour. The tooltip is the host's and reports no change.
TEST_F(BlfCaptions, AReloadWritesOnlyTheValuesAKeyDoesNotHoldYet)
{
    rig.keyFile("[BLF1]\r\n0=204" + SEP + "Kitchen\r\n1=XXX" + SEP + "Sales\r\n");
    open("25");
    rig.port(7, "204", 3);
    rig.pages->Refresh_BLF_Status();
    // Without a painted key the reload would have no colour to put back, and the BackColor
    // expected below could not appear.
    ASSERT_NE(prop(0, "BackColor").toUInt(), 0x8000000Fu);
    // The recorders start after the first load and the paint, so their lists hold the reload's
    // changes alone.
    std::vector<std::unique_ptr<RecordingPropertyChanges>> changes;
    for (int i = 0; i < 25; ++i)
        changes.push_back(std::make_unique<RecordingPropertyChanges>(rig.page(1)->BT_BLF(i)));
    rig.pages->Load_BLF_Captions(*rig.page(1), "Blf1");
    EXPECT_EQ(changes[0]->names(), (QStringList{"Caption", "BackColor"}));
    EXPECT_EQ(changes[1]->names(), (QStringList{"Caption", "FontUnderline", "FontBold"}));
    for (int free = 2; free < 25; ++free)
        EXPECT_EQ(changes[free]->names(), QStringList()) << free;
    // What the keys show is the same as after the first load, less the paint.
    EXPECT_EQ(prop(0, "Caption").toString(), "204");
    EXPECT_EQ(prop(0, "ToolTipText").toString(), "Kitchen");
    EXPECT_EQ(prop(0, "BackColor").toUInt(), 0x8000000Fu);
    EXPECT_EQ(prop(1, "Caption").toString(), "Sales");
    EXPECT_TRUE(prop(1, "FontUnderline").toBool());
    EXPECT_TRUE(prop(1, "FontBold").toBool());
}

TEST_F(BlfCaptions, ACountLoweredOrRaisedWhileThePageIsOpenStaysWithinKeysAndTable)
{
    QByteArray file = "[BLF1]\r\n";
    for (int i = 0; i < 80; ++i)
        file += QByteArray::number(i) + "=" + QByteArray::number(300 + i) + "\r\n";
    rig.keyFile(file);
    open("50");
    ASSERT_EQ(rig.page(1)->keyCount(), 50);

    rig.setting("Blf1", "Totalcount", "25");
    // The page keeps its 50 keys through both reloads; only the table follows the new count. A
    // count of 25 leaves indexes 0 to 24, and keys 25 to 49 go blank; 75 then gives indexes 0 to
    // 74, of which the last 25 have no key.
    rig.pages->Load_BLF_Captions(*rig.page(1), "Blf1");
    EXPECT_EQ(rig.pages->keys(1).Count(), 24);
    EXPECT_EQ(prop(24, "Caption").toString(), "324");
    EXPECT_EQ(prop(25, "Caption").toString(), ""); // beyond the table: a free key
    EXPECT_EQ(prop(49, "Caption").toString(), "");

    rig.setting("Blf1", "Totalcount", "75");
    rig.pages->Load_BLF_Captions(*rig.page(1), "Blf1");
    const BlfKeyTable& t = rig.pages->keys(1);
    EXPECT_EQ(t.Count(), 74);
    EXPECT_EQ(t.at(49), "349");
    // Entry 60 is 360 in the file, yet the table takes no number for an index without a key.
    EXPECT_EQ(t.at(60), ""); // no key 60 to show it
    EXPECT_EQ(prop(49, "Caption").toString(), "349");
    // Reports still reach the keys that exist.
    rig.status->Show_BLF_Status("349", 3, 0, 0);
    EXPECT_EQ(prop(49, "BackColor").toUInt(), rig.core->colors().ColorBlfIntBusy);
}

} // namespace
