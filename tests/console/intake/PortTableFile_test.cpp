// The port table file and the statistics file.
#include "tests/console/intake/IntakeFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace pultora::test {
namespace {

// An entry in the file is a number, 0x7F and a name. Loading also empties entries the file does
// not list, so the stale number of 7 goes, but Status is not part of the file and keeps its 4.
TEST(PortTableFile, LoadFillsTheTableAndTheOwnNumber)
{
    IntakeFixture f;
    f.port(7, "stale", "entry");
    f.state().PortTable.at(7).Status = 4;
    // The literals are split after \x7F where the next letter is a hex digit, because "\x7FC"
    // would be read as one longer escape. Entry 5 ends at its separator and so has no name; 2001
    // has no expectation of its own, the load just has to get past it.
    f.writeFile("PULTOVPL.cfg", "[Portlist]\r\n0=100\x7F" "Console\r\n5=4711\x7F\r\n"
                                "12=220\x7FKitchen\x7Fx\r\n2000=999\x7FLast\r\n2001=1\x7FNo\r\n"
                                "[Doorlist]\r\nTotal=0\r\n");
    f.in().Load_Portlist();
    const PortRecords& t = f.state().PortTable;
    EXPECT_EQ(t.at(0).Nummer, "100");
    EXPECT_EQ(t.at(5).Nummer, "4711");
    EXPECT_EQ(t.at(5).Name, "");
    EXPECT_EQ(t.at(12).Name, "Kitchen");
    // Flag follows the third field and not the name: 12 has "x" there and gets -1, while the named
    // entry 20 of the save test has two fields and reads back as 0.
    EXPECT_EQ(t.at(12).Flag, -1);
    EXPECT_EQ(t.at(5).Flag, 0);
    EXPECT_EQ(t.at(2000).Name, "Last");
    EXPECT_EQ(t.at(7).Nummer, "");
    EXPECT_EQ(t.at(7).Status, 4);
    // OwnNumber is taken from the number of entry 0.
    EXPECT_EQ(f.state().OwnNumber, "100");
}

// A missing file counts as an empty one: the old entry 7 is still cleared instead of staying in
// memory, and without an entry 0 the own number is empty.
TEST(PortTableFile, MissingFileGivesAnEmptyTable)
{
    IntakeFixture f;
    f.port(7, "stale", "entry");
    f.in().Load_Portlist();
    EXPECT_EQ(f.state().PortTable.at(7).Nummer, "");
    EXPECT_EQ(f.state().OwnNumber, "");
}

TEST(PortTableFile, SaveWritesNumberedEntriesAndDoorStations)
{
    IntakeFixture f;
    // Saving rebuilds the file instead of merging into it: neither the old entry 12, whose number
    // is blank by now, nor the section [Other] is in the expected text.
    f.writeFile("PULTOVPL.cfg", "[Portlist]\r\n12=old\x7F" "entry\r\n[Other]\r\nx=1\r\n");
    f.port(3, "10", "Front door");
    // Typ 3 puts an entry into [Doorlist] in addition to [Portlist]. Doors are counted from 1 in
    // table order, so entry 3 becomes door 1 and entry 40 becomes door 2.
    f.state().PortTable.at(3).Typ = 3;
    f.port(40, "11", "Back door");
    f.state().PortTable.at(40).Typ = 3;
    f.port(12, "", "");
    // A line break or a 0x7F inside a name would split the entry, so each such character is
    // written as one blank: CR and LF give two blanks after "Mayer,", and 0x7F gives one before
    // "x".
    f.port(20, "4711", "Mayer,\r\nJ.\x7F" "x");
    // Set by hand so that the check after the save can show it cleared. A save that fails leaves
    // it set, as the two failure tests below expect.
    f.state().PortTableReceived = true;
    EXPECT_TRUE(f.in().Save_Portlist());
    EXPECT_FALSE(f.state().PortTableReceived);
    // The comparison is byte for byte, so it also fixes the order of the keys, with Total standing
    // between the first and the second door.
    EXPECT_EQ(f.readFile("PULTOVPL.cfg"),
              "[Portlist]\r\n3=10\x7F" "Front door\r\n20=4711\x7FMayer,  J. x\r\n40=11\x7F"
              "Back door\r\n[Doorlist]\r\n1=10\x7F" "Front door\r\nTotal=2\r\n2=11\x7F" "Back door\r\n");
    // and it reads back as it was
    IntakeFixture g;
    g.writeFile("PULTOVPL.cfg", f.readFile("PULTOVPL.cfg"));
    g.in().Load_Portlist();
    EXPECT_EQ(g.state().PortTable.at(20).Name, "Mayer,  J. x");
    EXPECT_EQ(g.state().PortTable.at(20).Flag, 0);
    EXPECT_EQ(g.state().PortTable.at(12).Nummer, "");
}

TEST(PortTableFile, TableWithoutNumbersLeavesNoFile)
{
    // An empty file would make the next set-up skip the port-list request.
    for (const bool existed : {false, true}) {
        IntakeFixture f;
        if (existed)
            f.writeFile("PULTOVPL.cfg", "[Portlist]\r\n12=old\x7F" "entry\r\n");
        // A name alone does not make an entry worth saving; without a number the table counts as
        // empty.
        f.port(12, "", "Name without a number");
        f.state().PortTableReceived = true;
        EXPECT_TRUE(f.in().Save_Portlist()) << existed;
        EXPECT_FALSE(f.state().PortTableReceived) << existed;
        EXPECT_FALSE(QFileInfo::exists(f.file("PULTOVPL.cfg"))) << existed;
        // Looking at the whole folder also catches a temporary file left behind under another
        // name.
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList()) << existed;
        EXPECT_TRUE(f.services().errors.empty()) << existed;
    }
}

TEST(PortTableFile, FileThatCannotBeRemovedIsRecorded)
{
    IntakeFixture f;
    // A folder that is not empty cannot be deleted like a file. The table holds no number here, so
    // the save takes the path that removes the file, and that step fails.
    ASSERT_TRUE(QDir(f.dir.path()).mkpath("PULTOVPL.cfg/keep"));
    f.state().PortTableReceived = true;
    EXPECT_FALSE(f.in().Save_Portlist());
    EXPECT_TRUE(f.state().PortTableReceived);
    ASSERT_EQ(f.services().errors.size(), 1u);
    EXPECT_EQ(f.services().errors[0].source, "Save_Portlist");
}

TEST(PortTableFile, FailedWriteKeepsTheOldTableAndRecordsIt)
{
    IntakeFixture f;
    // a folder in the file's place: the new file cannot be renamed into it
    ASSERT_TRUE(QDir(f.dir.path()).mkpath("PULTOVPL.cfg/keep"));
    PortTableFile file(f.state(), f.services(), f.file("PULTOVPL.cfg"));
    // With a number in the table the save has something to write, so here it is the writing that
    // fails and not the removal.
    f.port(2, "200", "New");
    f.state().PortTableReceived = true;
    EXPECT_FALSE(file.Save_Portlist());
    EXPECT_TRUE(f.state().PortTableReceived);
    EXPECT_TRUE(QFileInfo(f.file("PULTOVPL.cfg/keep")).isDir());
    ASSERT_EQ(f.services().errors.size(), 1u);
    EXPECT_EQ(f.services().errors[0].source, "Save_Portlist");
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList()); // no temporary file left
}

TEST(PortTableFile, PortListMessagesThenSaveAndLoad)
{
    IntakeFixture f;
    // Bytes five and six are the table position, the next is the type, then come the digits and
    // the name, both filled up with F. So 00 0C is entry 12 with 4711 "Mayer", and 00 0D is entry
    // 13 with type 3 and number 220. The third message repeats entry 12 with type 0, which takes
    // it out of the table again.
    f.in().dispatch.OnBrontalIpTarnel(
        bytes("BD 7E 0E 18 00 0C 01 47 11 FF FF 4D 61 79 65 72 FF FF FF FF FF FF FF FF FF FF FF"));
    f.in().dispatch.OnBrontalIpTarnel(
        bytes("BD 7E 0E 18 00 0D 03 22 0F FF FF 44 6F 6F 72 FF FF FF FF FF FF FF FF FF FF FF FF"));
    f.in().dispatch.OnBrontalIpTarnel(
        bytes("BD 7E 0E 18 00 0C 00 47 11 FF FF 4D 61 79 65 72 FF FF FF FF FF FF FF FF FF FF FF"));
    ASSERT_TRUE(f.in().Save_Portlist());
    EXPECT_EQ(f.readFile("PULTOVPL.cfg"),
              "[Portlist]\r\n13=220\x7F" "Door\r\n[Doorlist]\r\n1=220\x7F" "Door\r\nTotal=1\r\n");
}

TEST(NetStateFile, NumbersTheFileCannotHoldAreLeftOutButStillPainted)
{
    IntakeFixture f;
    // A line break, "=", or a leading "[" or ";" would make the line read as something other than
    // this number's key. A blank before the "[" does not help, since leading blanks are dropped.
    for (const QByteArray& number : {QByteArray("12\r\n[x]"), QByteArray("12\n"), QByteArray("a=b"),
                                     QByteArray("[x"), QByteArray(";x"), QByteArray(" [x")})
        f.in().blf.Show_BLF_Status(number, 3, 0, 1);
    f.in().blf.Show_BLF_Status("4711", 4, 0, 1);
    ASSERT_TRUE(f.in().netState.flush());
    EXPECT_EQ(f.readFile("NetState.idx"), "[NetState]\r\n4711=4\r\n");
    EXPECT_EQ(f.link.take().size(), 7); // every one painted
    // Leading blanks are no part of a key: the reader finds the number without them.
    f.in().blf.Show_BLF_Status("  220", 8, 0, 1);
    EXPECT_EQ(f.in().netState.read("220"), "8");
}

TEST(Statistics, OffByDefaultAndOnWithTheSetting)
{
    IntakeFixture f;
    // No setting at all and the value "0" both mean off, and then not even an empty file appears.
    f.in().statistics.Schreibe_Statistik(0, "4711", "A", "100");
    EXPECT_FALSE(QFile::exists(f.file("Statistic.txt")));
    f.services().put("Sonstiges", "Statistik", "0");
    f.in().statistics.Schreibe_Statistik(0, "4711", "A", "100");
    EXPECT_FALSE(QFile::exists(f.file("Statistic.txt")));
    f.services().put("Sonstiges", "Statistik", "1");
    // Control characters become one blank each, so CR and LF leave two. The comma in the name is
    // neither replaced nor quoted, so this line has one comma more than its fields need.
    f.in().statistics.Schreibe_Statistik(0, "47\r\n11", "Doe, J\x01", "100");
    // A connection without a first number leaves no line; the next call does, under code 19 with
    // an arrow in the name's place.
    f.in().statistics.Statistik_Verbindung("", "220");
    f.in().statistics.Statistik_Verbindung("4711", "220");
    EXPECT_EQ(f.readFile("Statistic.txt"), "0,47  11,Doe  J ,100,17.12.26,09:05:07\r\n"
                                           "19,4711,----->,220,17.12.26,09:05:07\r\n");
    // the viewer deletes the file: the next record starts it again
    QFile::remove(f.file("Statistic.txt"));
    f.in().statistics.Schreibe_Statistik(3, "1", "", "2");
    EXPECT_EQ(f.readFile("Statistic.txt"), "3,1,,2,17.12.26,09:05:07\r\n");
}

TEST(Statistics, DateInTheLocalesShortFormatTimeWithSecondsInTheLinesCodePage)
{
    const struct {
        QLocale locale;
        QByteArray dateAndTime;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "17.12.26,09:05:07"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/17/26,9:05:07 AM"},
        // Characters of the formats travel as one byte each, as the name does.
        {QLocale(QLocale::Turkish, QLocale::Cyprus), "17.12.2026,9:05:07 \xD6\xD6"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        EventLog log;
        FakeServices services(log);
        services.put("Sonstiges", "Statistik", "1");
        // Clock and locale are handed in, so the expected text depends neither on the time of the
        // run nor on the machine's settings.
        StatisticsFile file(services, dir.filePath("Statistic.txt"),
                            [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)); }, c.locale);
        file.Schreibe_Statistik(0, "4711", "M\xFCller", "100");
        // Read as raw bytes: \xFC must come out as the single byte that went in, not as a UTF-8
        // pair.
        QFile written(dir.filePath("Statistic.txt"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), "0,4711,M\xFCller,100," + c.dateAndTime + "\r\n") << c.locale.name().toStdString();
    }
}

} // namespace
} // namespace pultora::test
