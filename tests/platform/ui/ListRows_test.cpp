#include "platform/ui/ListRows.h"
#include "platform/ui/ScreenText.h"

#include <QLocale>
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
