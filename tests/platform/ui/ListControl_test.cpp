/*
 * Drives the list widget through its own calls and cross-checks it against the Qt model and header
 * behind it. Each test builds a fresh list, adds its columns first and then rows whose cells are
 * divided by tabs. The list numbers columns and rows from one, while the model and header count
 * from zero, so column 1 is section 0. Rows go in as Windows-1252 bytes or as Unicode text, and
 * sorting is read back through row numbers, which follow the present order.
 */
#include "platform/ui/ListControl.h"
#include "platform/ui/ScreenText.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pultora::ui;

TEST(ListControl, ColumnsNumberedFromOneWithCaptionsAndWidths)
{
    ListControl list;
    EXPECT_EQ(list.addColumn("", "Name"), 1);
    EXPECT_EQ(list.addColumn("", "Firma"), 2);
    EXPECT_EQ(list.columnCaption(2), "Firma");
    EXPECT_TRUE(list.setColumnCaption(1, "Nom"));
    EXPECT_EQ(list.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nom");
    EXPECT_FALSE(list.setColumnCaption(3, "x"));
    EXPECT_FALSE(list.setColumnWidth(0, 100));
    // A column that does not exist has the width -1, which no real column can be confused with.
    EXPECT_EQ(list.columnWidth(9), -1);
    // A stretched last section would fill the rest of the view whatever width it was given, so a
    // last column could not be kept out of sight.
    EXPECT_FALSE(list.view()->header()->stretchLastSection());
}

TEST(ListControl, TinyWidthKeepsColumnOutOfSightEvenAsLastColumn)
{
    ListControl list;
    list.resize(600, 200);
    list.show();
    for (int i = 0; i < 4; ++i)
        list.addColumn("", "c");
    list.setColumnWidth(3, 5);
    list.setColumnWidth(4, 5);
    EXPECT_FALSE(list.isColumnShown(3));
    EXPECT_FALSE(list.isColumnShown(4));
    // The width that was set is still reported while the column is hidden, not 0.
    EXPECT_EQ(list.columnWidth(4), 5);
    EXPECT_TRUE(list.isColumnShown(2));
    list.setColumnWidth(4, 3000);
    EXPECT_TRUE(list.isColumnShown(4));
}

TEST(ListControl, WidthsSaveAndLoadUnderListNameAndKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("user.cfg");
    {
        // This list is gone before the next one loads, so the widths checked below can only come
        // from the file.
        ListControl list;
        for (int i = 0; i < 3; ++i)
            list.addColumn("", "c");
        list.setColumnWidth(1, 2400);
        list.setColumnWidth(2, 900);
        list.setColumnWidth(3, 5);
        ASSERT_TRUE(list.saveColumnWidths("Phonebook", "Width", file));
    }
    ListControl again;
    for (int i = 0; i < 3; ++i)
        again.addColumn("", "c");
    // A load that finds nothing must leave the default width of 1500 in place.
    EXPECT_FALSE(again.loadColumnWidths("StatusList", "Width", file)); // another list's name: nothing stored
    EXPECT_EQ(again.columnWidth(1), 1500);
    EXPECT_TRUE(again.loadColumnWidths("Phonebook", "Width", file));
    EXPECT_EQ(again.columnWidth(1), 2400);
    EXPECT_EQ(again.columnWidth(2), 900);
    // The stored 5 hides the column again, just as setting it did.
    EXPECT_FALSE(again.isColumnShown(3));
}

TEST(ListControl, MissingOrBrokenFileLeavesDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("user.cfg");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // None of the three values is a usable width: a word, an empty one and a negative number.
    // There are also more values than the two columns below.
    f.write("[Phonebook]\r\nWidth=abc,,-4\r\n");
    // Closing writes out the buffered text, which the load would otherwise not find in the file.
    f.close();
    ListControl list;
    list.addColumn("", "a");
    list.addColumn("", "b");
    list.loadColumnWidths("Phonebook", "Width", file);
    list.loadColumnWidths("Phonebook", "Width", dir.filePath("none.cfg"));
    EXPECT_EQ(list.columnWidth(1), 1500);
    EXPECT_EQ(list.columnWidth(2), 1500);
}

TEST(ListControl, RowsKeepTheirBytesAndReportSelection)
{
    ListControl list;
    for (int i = 0; i < 3; ++i)
        list.addColumn("", "c");
    list.addRow("M\xfcller\tACME\t0815");
    list.addRow("Smith\t\t4711");
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.rowText(1), QByteArray("M\xfcller\tACME\t0815"));
    EXPECT_EQ(list.model().index(0, 0).data().toString(), QString::fromUtf8("Müller"));
    // A row number past the end gives empty bytes.
    EXPECT_EQ(list.rowText(3), QByteArray());
    EXPECT_EQ(list.selectedIndex(), 0);
    QSignalSpy spy(&list, &ListControl::itemEvent);
    // A selection made by the program is reported too, once and with the row's number.
    list.setSelectedIndex(2);
    EXPECT_EQ(list.selectedIndex(), 2);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 2);
    list.clearRows();
    EXPECT_EQ(list.rowCount(), 0);
}

TEST(ListControl, UnicodeRowsShowTheirTextAndGiveBytesIn1252)
{
    ListControl list;
    list.addColumn("", "a");
    list.addColumn("", "b");
    list.addTextRow(QString::fromUtf8("\u0141ukasz\t\u017b\u00f3\u0142w"));
    EXPECT_EQ(list.model().index(0, 1).data().toString(), QString::fromUtf8("\u017b\u00f3\u0142w"));
    EXPECT_EQ(list.rowString(1), QString::fromUtf8("\u0141ukasz\t\u017b\u00f3\u0142w"));
    // Windows-1252 has no place for the Polish L with stroke or the Z with dot, so each turns into
    // a question mark, while the accented o is the byte F3. The Unicode text above comes back
    // whole.
    EXPECT_EQ(list.rowText(1), QByteArray("?ukasz\t?\xf3?w"));
}

// Sorting by a column keeps equal rows in their order and the selection on its row;
// a heading click sorts only where the list sorts by heading (the viewer's), and
// then a second click on the same heading turns the order round.
TEST(ListControl, SortsByColumnAndByHeadingWhereAsked)
{
    for (const bool byHeading : {false, true}) {
        ListControl list;
        list.setSortByHeading(byHeading);
        list.addColumn("", "name");
        list.addColumn("", "number");
        list.addRow("smith\t300");
        list.addRow("Adams\t200");
        list.addRow("Baker\t300");
        list.setSelectedIndex(1); // smith
        // By number, 200 comes before the two 300s, which stay as added: Adams, smith, Baker. The
        // selection moves from row 1 to row 2 along with smith.
        list.setSortColumn(2);
        EXPECT_EQ(list.rowText(1), "Adams\t200");
        EXPECT_EQ(list.rowText(2), "smith\t300");
        EXPECT_EQ(list.rowText(3), "Baker\t300");
        EXPECT_EQ(list.selectedIndex(), 2);
        // Section 0 is the name column. Sorting by heading gives Adams, Baker, smith; otherwise
        // the order by number stays.
        emit list.view()->header()->sectionClicked(0);
        EXPECT_EQ(list.rowText(1), "Adams\t200");
        EXPECT_EQ(list.rowText(3), byHeading ? "smith\t300" : "Baker\t300") << byHeading;
        emit list.view()->header()->sectionClicked(0);
        EXPECT_EQ(list.rowText(1), byHeading ? "smith\t300" : "Adams\t200") << byHeading;
        // By number, 100 would stand first; the new row stays fourth, where it was added.
        list.setSortColumn(0); // leaves the rows as they are
        list.addRow("Able\t100");
        EXPECT_EQ(list.rowText(4), "Able\t100");
    }
}

// The text order is blind to letter case in every script, for rows given in
// Windows-1252 and rows given as Unicode alike; equal keys keep their order.
// The cases hold in the desktop's alphabet, whichever it is.
TEST(ListControl, TextOrderFoldsTheCaseOfEveryScript)
{
    struct Case {
        bool unicode;            // the rows come as Unicode text, else as Windows-1252 bytes
        QList<QByteArray> rows;  // as added, in UTF-8
        QList<QByteArray> sorted;
    };
    // Each case holds words that differ only in case, and these must keep the order they were
    // added in. In the first, plain code points would give A, B, a, b instead of A, a, b, B.
    const Case cases[] = {
        {false, {"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
        {false, {"\u00e4rger", "\u00d6l", "\u00c4rger"}, {"\u00e4rger", "\u00c4rger", "\u00d6l"}},
        {false, {"\u0161imon", "Abel", "\u0160imon"}, {"Abel", "\u0161imon", "\u0160imon"}},
        {false, {"\u0153uvre", "Abel", "\u0152uvre"}, {"Abel", "\u0153uvre", "\u0152uvre"}},
        {true, {"\u0142ukasz", "Kasia", "\u0141ukasz"}, {"Kasia", "\u0142ukasz", "\u0141ukasz"}},
        {true, {"\u03c3\u03bf\u03c6\u03af\u03b1", "\u03b1\u03bb\u03c6\u03ac\u03b2\u03b7\u03c4\u03bf",
                "\u03a3\u03bf\u03c6\u03af\u03b1"},
         {"\u03b1\u03bb\u03c6\u03ac\u03b2\u03b7\u03c4\u03bf", "\u03c3\u03bf\u03c6\u03af\u03b1",
          "\u03a3\u03bf\u03c6\u03af\u03b1"}},
        {true, {"\u0414\u043e\u043c", "\u0430\u0438\u0441\u0442", "\u0434\u043e\u043c"},
         {"\u0430\u0438\u0441\u0442", "\u0414\u043e\u043c", "\u0434\u043e\u043c"}},
    };
    for (const Case& c : cases) {
        ListControl list;
        list.addColumn("", "name");
        for (const QByteArray& r : c.rows) {
            const QString text = QString::fromUtf8(r);
            // Only rows whose letters all exist in Windows-1252 can go in as bytes; the Polish,
            // Greek and Cyrillic ones would lose letters on the way.
            if (c.unicode)
                list.addTextRow(text);
            else
                list.addRow(bytesFromScreen(text));
        }
        list.setSortColumn(1);
        QList<QByteArray> shown;
        for (int row = 1; row <= list.rowCount(); ++row)
            shown << list.rowString(row).toUtf8();
        EXPECT_EQ(shown, c.sorted) << c.rows.join(' ').constData();
    }
}
