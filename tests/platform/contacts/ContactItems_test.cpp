#include "platform/contacts/ContactItems.h"

#include <gtest/gtest.h>

using namespace pultora::contacts;

namespace {

QList<ContactItem> file(QStringList names)
{
    QList<ContactItem> items;
    for (const QString& n : names) {
        ContactItem i;
        i.LastName = n;
        items << i;
    }
    return items;
}

} // namespace

// The files' contacts in a row, whatever the files hold, by iteration and by index.
TEST(ContactItems, FilesReadAsOneSequence)
{
    const struct { const char* what; QList<QStringList> files; } cases[] = {
        {"no file", {}},
        {"empty files only", {{}, {}}},
        {"one file", {{"A", "B"}}},
        {"empty files before, between and after", {{}, {"A"}, {}, {}, {"B", "C"}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContactItems items;
        QStringList expected;
        for (const QStringList& f : c.files) {
            items.appendFile(file(f));
            expected << f;
        }
        QStringList iterated;
        for (const ContactItem& i : items)
            iterated << i.LastName;
        EXPECT_EQ(iterated, expected);
        ASSERT_EQ(items.size(), expected.size());
        EXPECT_EQ(items.isEmpty(), expected.isEmpty());
        for (qsizetype k = 0; k < items.size(); ++k)
            EXPECT_EQ(items[k].LastName, expected[k]);
    }
}

// The contacts are shared with the file's list, not copied, and stay as they
// were when that list changes afterwards.
TEST(ContactItems, SharesTheFilesListAndKeepsItsContents)
{
    QList<ContactItem> cached = file({"A", "B"});
    ContactItems items;
    items.appendFile(cached);
    EXPECT_EQ(&items[0], cached.constData());
    cached[0].LastName = QStringLiteral("Changed");
    EXPECT_EQ(items[0].LastName, QStringLiteral("A"));
}
