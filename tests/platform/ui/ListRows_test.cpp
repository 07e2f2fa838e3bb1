#include "platform/ui/ListRows.h"
#include "platform/ui/ScreenText.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace pultora::ui;

namespace {

// The names of a heading click on the result list, as a phone book gives them.
const QList<QByteArray> kNames = {"Zeta", "Dvo\u0159\u00e1k", "\u0142ukasz", "Muller", "\u00e4rger", "Hrabal",
                                  "Dvor\u00e1k spol.", "\u0141ukasz Nowak", "Chalupa", "M\u00fcller", "\u010capek"};

} // namespace

// A text column sorts in the alphabet of the collation locale, blind to letter
// case: Ä with A, Č after C (and in Czech CH after H), Ł after L; the C locale
// keeps to code points. Rows with equal keys keep the order they were added in,
// either way round; rows in Windows-1252 and in Unicode sort alike.
TEST(ListRows, TextColumnsSortInTheLocalesAlphabetCaseBlindAndStable)
{
    struct Case {
        const char* locale;
        int order;
        QList<QByteArray> rows; // as added, in UTF-8
        QList<QByteArray> sorted;
    };
    const Case cases[] = {
        {"de_DE", ListRows::Ascending, kNames,
         {"\u00e4rger", "\u010capek", "Chalupa", "Dvo\u0159\u00e1k", "Dvor\u00e1k spol.", "Hrabal", "\u0142ukasz",
          "\u0141ukasz Nowak", "Muller", "M\u00fcller", "Zeta"}},
        {"cs_CZ", ListRows::Ascending, kNames,
         {"\u00e4rger", "\u010capek", "Dvor\u00e1k spol.", "Dvo\u0159\u00e1k", "Hrabal", "Chalupa", "\u0142ukasz",
          "\u0141ukasz Nowak", "Muller", "M\u00fcller", "Zeta"}},
        {"C", ListRows::Ascending, kNames,
         {"Chalupa", "Dvor\u00e1k spol.", "Dvo\u0159\u00e1k", "Hrabal", "Muller", "M\u00fcller", "Zeta", "\u00e4rger",
          "\u010capek", "\u0142ukasz", "\u0141ukasz Nowak"}},
        {"de_DE", ListRows::Descending, {"\u0142ukasz", "Zeta", "\u0141UKASZ", "\u00c4rger", "Lima", "\u00e4rger"},
         {"Zeta", "\u0142ukasz", "\u0141UKASZ", "Lima", "\u00c4rger", "\u00e4rger"}},
        {"cs_CZ", ListRows::Descending, {"\u010dapek", "Hrabal", "Chalupa", "\u010capek", "Cyril"},
         {"Chalupa", "Hrabal", "\u010dapek", "\u010capek", "Cyril"}},
        {"C", ListRows::Ascending, {"\u0142ukasz", "Zeta", "\u0141UKASZ", "\u00e4rger", "\u00c4RGER"},
         {"Zeta", "\u00e4rger", "\u00c4RGER", "\u0142ukasz", "\u0141UKASZ"}},
    };
    for (const Case& c : cases) {
        ListRows rows(nullptr, QLocale(QString::fromLatin1(c.locale)));
        rows.setColumns({"number", "name"}, {ListRows::SortKind::Text, ListRows::SortKind::Text});
        int n = 0;
        for (const QByteArray& name : c.rows) {
            const QString text = QString::number(++n) + u'\t' + QString::fromUtf8(name);
            if (screenText(bytesFromScreen(text)) == text)
                rows.addRow(bytesFromScreen(text));
            else
                rows.addTextRow(text);
        }
        rows.sortRows(2, c.order);
        QList<QByteArray> shown;
        for (int r = 0; r < rows.rows(); ++r)
            shown << rows.rowString(r).section(u'\t', 1).toUtf8();
        EXPECT_EQ(shown, c.sorted) << c.locale << " " << c.rows.join(' ').constData();
    }
}

// A sort after the rows changed puts every row where its text belongs: what an
// earlier sort learnt of the column must not outlive the rows it was made for.
TEST(ListRows, ASortAfterTheRowsChangeOrdersTheRowsTheyAreNow)
{
    using Change = std::function<void(ListRows&)>;
    auto rowsOf = [](const QList<QByteArray>& names) {
        QList<QByteArray> r;
        for (const QByteArray& n : names)
            r << "0\t" + bytesFromScreen(QString::fromUtf8(n));
        return r;
    };
    struct Case {
        const char* locale;
        const char* what;
        Change change;
        QList<QByteArray> sorted; // after the change, in UTF-8
    };
    // Each starts from these rows, sorted by name both ways round.
    const QList<QByteArray> first = {"Zeta", "\u0160imon", "Adams", "Hrabal"};
    const Case cases[] = {
        {"cs_CZ", "a row added", [&](ListRows& r) { r.addRow(rowsOf({"Chalupa"})[0]); },
         {"Adams", "Hrabal", "Chalupa", "\u0160imon", "Zeta"}},
        {"de_DE", "a row added", [&](ListRows& r) { r.addRow(rowsOf({"Chalupa"})[0]); },
         {"Adams", "Chalupa", "Hrabal", "\u0160imon", "Zeta"}},
        {"de_DE", "a Unicode row added", [&](ListRows& r) { r.addTextRow(QString::fromUtf8("0\t\u0141ukasz")); },
         {"Adams", "Hrabal", "\u0141ukasz", "\u0160imon", "Zeta"}},
        {"C", "rows added", [&](ListRows& r) { r.addRows(rowsOf({"Baker", "mills"})); },
         {"Adams", "Baker", "Hrabal", "mills", "Zeta", "\u0160imon"}},
        // As many rows as before, each with another text: kept keys would
        // give a row the place of the one added before it at its index.
        {"cs_CZ", "the rows replaced",
         [&](ListRows& r) {
             r.clearRows();
             r.addRows(rowsOf({"Hrabal", "Chalupa", "Zeta", "\u0160imon"}));
         },
         {"Hrabal", "Chalupa", "\u0160imon", "Zeta"}},
        {"C", "the rows replaced",
         [&](ListRows& r) {
             r.clearRows();
             r.addRows(rowsOf({"Baker", "Xaver", "adams", "Mills"}));
         },
         {"adams", "Baker", "Mills", "Xaver"}},
        {"de_DE", "fewer rows",
         [&](ListRows& r) {
             r.clearRows();
             r.addRows(rowsOf({"Adams", "Zeta"}));
         },
         {"Adams", "Zeta"}},
    };
    for (const Case& c : cases) {
        ListRows rows(nullptr, QLocale(QString::fromLatin1(c.locale)));
        rows.setColumns({"number", "name"}, {ListRows::SortKind::Text, ListRows::SortKind::Text});
        rows.addRows(rowsOf(first));
        rows.sortRows(2, ListRows::Ascending);
        rows.sortRows(2, ListRows::Descending);
        c.change(rows);
        for (const int order : {ListRows::Ascending, ListRows::Descending}) {
            rows.sortRows(2, order);
            QList<QByteArray> shown;
            for (int r = 0; r < rows.rows(); ++r)
                shown << rows.rowString(r).section(u'\t', 1).toUtf8();
            QList<QByteArray> expected = c.sorted;
            if (order == ListRows::Descending)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(shown.join(", "), expected.join(", ")) << c.locale << ", " << c.what << ", order " << order;
        }
    }
}

// A column that becomes a date column sorts by date from then on, and one
// that becomes a text column again by text.
TEST(ListRows, AColumnSortsByItsKindAsItIsNow)
{
    const QLocale desktop = QLocale::system();
    auto date = [&](int y, int m, int d) {
        return bytesFromScreen(desktop.toString(QDate(y, m, d), QLocale::ShortFormat));
    };
    // The 5th of January, the 20th of March and the 1st of December.
    const QList<QByteArray> dates = {date(2024, 12, 1), date(2024, 1, 5), date(2024, 3, 20)};
    QList<QByteArray> byText = dates;
    std::sort(byText.begin(), byText.end());
    if (byText == QList<QByteArray>({dates[1], dates[2], dates[0]}))
        GTEST_SKIP() << "the desktop's dates sort as their texts do";

    ListRows rows(nullptr, QLocale::c());
    rows.setColumns({"when"}, {ListRows::SortKind::Text});
    rows.addRows(dates);
    auto shown = [&] {
        QList<QByteArray> r;
        for (int i = 0; i < rows.rows(); ++i)
            r << rows.rowText(i);
        return r.join(", ");
    };
    rows.sortRows(1, ListRows::Ascending);
    EXPECT_EQ(shown(), byText.join(", "));
    rows.setColumns({"when"}, {ListRows::SortKind::Date});
    rows.sortRows(1, ListRows::Ascending);
    EXPECT_EQ(shown(), (dates[1] + ", " + dates[2] + ", " + dates[0]));
    rows.setColumns({"when"}, {ListRows::SortKind::Text});
    rows.sortRows(1, ListRows::Ascending);
    EXPECT_EQ(shown(), byText.join(", "));
}
