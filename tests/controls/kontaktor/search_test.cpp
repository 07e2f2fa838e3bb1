/*
 * Runs the searches of the contact control against the fixture folder and compares the last names
 * found, in order. Most tests go through run(), which calls one search by its id and returns both
 * the records and the search text as the control rewrote it. Other tests cover the fields each
 * kind of search fills, the subfolders and the fixed size. Two tests call configure() again on the
 * living control, which must then follow the new folder.
 */
#include "ContactControlFixture.h"

#include <QWidget>
#include <functional>

using namespace kontaktor_test;

namespace {

// The search text after the call, and the last names in the order of the collection.
struct Found {
    QString normalised;
    QStringList lastNames;
};

// Further arguments, such as the folder index, follow the search text through extra.
Found run(QObject* control, qint32 id, const QString& text, QVariantList extra = {})
{
    QVariantList args{text};
    args << extra;
    QVariant result;
    EXPECT_TRUE(dispatch::invoke(control, id, args, &result).ok());
    // The caller owns the returned collection, so it is freed here once its records are copied
    // out.
    std::unique_ptr<QObject> coll(result.value<QObject*>());
    // Read after the call, because the control writes the normalised text back into its argument.
    Found f{args[0].toString(), {}};
    for (const QVariantMap& r : ContactControl::records(coll.get(), {QStringLiteral("LastName")}))
        f.lastNames << r[QStringLiteral("LastName")].toString();
    return f;
}

} // namespace

TEST_F(ContactControl, EverySearchKindTestsItsFieldByExactPrefix)
{
    // The normalised text is compared with regard to case: "mey*" becomes "Mey", which finds
    // Meyerhoff and Meyer. Only the first letter is raised, so "acme" and "ACME" are different
    // searches. A lone asterisk leaves an empty text, which finds nothing instead of everybody.
    const struct {
        qint32 id;
        const char* text;
        const char* normalised;
        QStringList found;
    } cases[] = {
        {kSearchName, "mey*", "Mey", {"Meyerhoff", "Meyer"}},           // not MEYER, not meyer
        {kSearchName, "M\xc3\xbc", "M\xc3\xbc", {"M\xc3\xbcller"}},
        {kSearchName, "*", "", {}},
        {kSearchName, "Nobody", "Nobody", {}},
        {kSearchCompany, "acme", "Acme", {}},                            // ACME Ltd and acme gmbh differ in case; Bert's file is broken
        {kSearchCompany, "ACME", "ACME", {"Meyerhoff"}},
        {kSearchCompany, "Meyer, Sons ;", "Meyer, Sons ;", {"Meyer"}},  // escaped separators read back
        {kSearchCompanyCity, "m", "M", {"Meyerhoff"}},
        {kSearchCompanyCity, "Zu", "Zu", {"Zander"}},
        {kSearchCompanyZip, "8", "8", {"Meyerhoff", "Meyer", "M\xc3\xbcller", "Zander"}},
        {kSearchCompanyPhone, "+49 (8", "+49 (8", {"Meyerhoff"}},   // as stored, brackets and all
        {kSearchCompanyPhone, "089", "089", {"MEYER"}},
    };
    for (const auto& c : cases) {
        // The table holds UTF-8 bytes, so both texts must be decoded as such or the umlaut would
        // not match.
        const Found f = run(control.get(), c.id, QString::fromUtf8(c.text));
        EXPECT_EQ(f.normalised, QString::fromUtf8(c.normalised)) << c.text;
        QStringList want;
        for (const QString& s : c.found)
            want << s;
        EXPECT_EQ(f.lastNames, want) << c.text;
    }
}

// An invalid value means that the search does not fill the field. The search by name fills the
// business address but no folder name, the one by company fills the folder name but no street, and
// the one by city gives neither folder name nor postal code.
TEST_F(ContactControl, RecordsCarryTheFieldsEachSearchFills)
{
    const QStringList names{QStringLiteral("FirstName"), QStringLiteral("LastName"), QStringLiteral("CompanyName"),
                            QStringLiteral("CompanyCity"), QStringLiteral("Phone_office"), QStringLiteral("Phone_private"),
                            QStringLiteral("Phone_mobile"), QStringLiteral("Email"), QStringLiteral("FolderName"),
                            QStringLiteral("BusinessAddressStreet"), QStringLiteral("BusinessAddressPostalCode")};
    QVariant result;
    // One letter more than "Meyer", so that a single record is left.
    ASSERT_TRUE(dispatch::invoke(control.get(), kSearchName, QVariantList{QStringLiteral("Meyerh")}, &result).ok());
    std::unique_ptr<QObject> byName(result.value<QObject*>());
    const QList<QVariantMap> r = ContactControl::records(byName.get(), names);
    // Fatal, since the record is accessed by index next.
    ASSERT_EQ(r.size(), 1);
    const QVariantMap& anna = r[0];
    EXPECT_EQ(anna[QStringLiteral("FirstName")].toString(), QStringLiteral("Anna"));
    EXPECT_EQ(anna[QStringLiteral("CompanyName")].toString(), QStringLiteral("ACME Ltd"));
    EXPECT_EQ(anna[QStringLiteral("CompanyCity")].toString(), QStringLiteral("Muenchen"));
    // The blank at the end is part of the expected value.
    EXPECT_EQ(anna[QStringLiteral("Phone_office")].toString(), QStringLiteral("+49 (89) 123 "));
    EXPECT_EQ(anna[QStringLiteral("Phone_private")].toString(), QString());
    EXPECT_EQ(anna[QStringLiteral("Phone_mobile")].toString(), QStringLiteral("0171 555"));
    EXPECT_EQ(anna[QStringLiteral("Email")].toString(), QStringLiteral("a.meyerhoff@acme.example"));
    EXPECT_EQ(anna[QStringLiteral("BusinessAddressStreet")].toString(), QStringLiteral("Hauptstrasse 5"));
    EXPECT_EQ(anna[QStringLiteral("BusinessAddressPostalCode")].toString(), QStringLiteral("85221")); // the mailing one
    EXPECT_FALSE(anna[QStringLiteral("FolderName")].isValid());

    ASSERT_TRUE(dispatch::invoke(control.get(), kSearchCompany, QVariantList{QStringLiteral("Zett")}, &result).ok());
    std::unique_ptr<QObject> byCompany(result.value<QObject*>());
    const QList<QVariantMap> z = ContactControl::records(byCompany.get(), names);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0][QStringLiteral("FolderName")].toString(), QStringLiteral("contacts"));
    EXPECT_EQ(z[0][QStringLiteral("Phone_office")].toString(), QStringLiteral("+41 44 1"));
    EXPECT_FALSE(z[0][QStringLiteral("BusinessAddressStreet")].isValid());

    ASSERT_TRUE(dispatch::invoke(control.get(), kSearchCompanyCity, QVariantList{QStringLiteral("Augs")}, &result).ok());
    std::unique_ptr<QObject> byCity(result.value<QObject*>());
    const QList<QVariantMap> h = ContactControl::records(byCity.get(), names);
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][QStringLiteral("Phone_private")].toString(), QStringLiteral("0821 55"));
    EXPECT_FALSE(h[0][QStringLiteral("BusinessAddressPostalCode")].isValid());
    EXPECT_FALSE(h[0][QStringLiteral("FolderName")].isValid());
}

TEST_F(ContactControl, SubfoldersAreCountedListedAndSearchedByIndex)
{
    QVariant count;
    ASSERT_TRUE(dispatch::invoke(control.get(), kGetFolderCount, QVariantList{QVariant()}, &count).ok());
    // toInt() would accept other number types as well, so the type is checked on its own.
    EXPECT_EQ(count.metaType().id(), QMetaType::Short);
    EXPECT_EQ(count.toInt(), 3);

    QVariant list;
    ASSERT_TRUE(dispatch::invoke(control.get(), kGetContactFolder, QVariantList{QVariant()}, &list).ok());
    std::unique_ptr<QObject> folders(list.value<QObject*>());
    const QList<QVariantMap> r = ContactControl::records(folders.get(), {QStringLiteral("LastName")});
    ASSERT_EQ(r.size(), 3);
    // The entries are folders and have no last name. Their names come from the default value,
    // which records() does not read, so the loop below walks the collection itself.
    EXPECT_FALSE(r[0][QStringLiteral("LastName")].isValid());
    QStringList names;
    QVariant count2;
    dispatch::invoke(folders.get(), 2, QVariantList{}, &count2);
    for (int i = 1; i <= count2.toInt(); ++i) {
        QVariant item;
        dispatch::invoke(folders.get(), 0, QVariantList{i}, &item);
        names << dispatch::defaultValue(item.value<QObject*>()).toString(); // the record read as a value
    }
    // The order counts too, since a search picks a subfolder by its number from 1.
    EXPECT_EQ(names, QStringList({QStringLiteral("Archive"), QStringLiteral("Partners"), QStringLiteral("Suppliers")}));

    // Zero and negative numbers mean the contacts folder itself, as does a number above the three
    // subfolders. Meyerling, found under 3, is missing from those results, so a search does not
    // descend into subfolders.
    const struct {
        QVariant folder;
        QStringList found;
    } cases[] = {
        {3, {QStringLiteral("Meyerling")}},
        {1, {QStringLiteral("Meyer")}},
        {0, {QStringLiteral("Meyerhoff"), QStringLiteral("Meyer")}},
        {-2, {QStringLiteral("Meyerhoff"), QStringLiteral("Meyer")}},
        {7, {QStringLiteral("Meyerhoff"), QStringLiteral("Meyer")}}, // no such subfolder: the contacts folder
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(control.get(), kSearchName, QStringLiteral("Mey"), {c.folder}).lastNames, c.found)
            << c.folder.toInt();
}

// A missing folder is no error: the calls still succeed, with a count of 0 and empty collections.
TEST_F(ContactControl, WithoutAContactsFolderEverythingIsEmpty)
{
    // The control was already created with the fixture folder and must take up this change.
    configure(QStringLiteral("/nonexistent/contacts"));
    QVariant count;
    ASSERT_TRUE(dispatch::invoke(control.get(), kGetFolderCount, QVariantList{QVariant()}, &count).ok());
    EXPECT_EQ(count.toInt(), 0);
    for (qint32 id : {kSearchName, kSearchCompany, kSearchCompanyCity, kSearchCompanyZip, kSearchCompanyPhone})
        EXPECT_TRUE(run(control.get(), id, QStringLiteral("M")).lastNames.isEmpty());
}

TEST_F(ContactControl, KeepsItsSizeWhateverTheHostSets)
{
    auto* w = qobject_cast<QWidget*>(control.get());
    ASSERT_TRUE(w);
    const QSize size = w->size();
    // The integer division gives 23, and adding 1 rounds up to 24 pixels each way.
    EXPECT_EQ(size, QSize(355 / 15 + 1, 355 / 15 + 1)); // 23.67 pixels at 15 twips per pixel
    // The host's request is made after the size was noted, and must leave it as it was.
    w->resize(200, 50);
    EXPECT_EQ(w->size(), size);
}

// The control keeps the files it parsed, yet every search sees the folder as
// it is on disk now.
TEST_F(ContactControl, NextSearchSeesTheFolderAsItIsNow)
{
    QTemporaryDir folder;
    configure(folder.path());
    // The file is closed when the lambda ends, so its text is on disk before the next search. A
    // failed assertion leaves only the lambda, not the test.
    auto write = [&](const QString& name, const QByteArray& lastName) {
        QFile f(folder.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + lastName + ";;;;\r\nEND:VCARD\r\n");
    };
    write(QStringLiteral("a.vcf"), "Abel");
    // This first search makes the control read a.vcf, so that the steps below have an older state
    // to go stale.
    EXPECT_EQ(run(control.get(), kSearchName, QStringLiteral("A")).lastNames, QStringList({"Abel"}));
    // Each step builds on the folder the one before left, so their order matters: Abel becomes
    // Adlerhorst, Arnold joins it, and then Arnold remains alone. The longer name also changes the
    // size of the file.
    const struct {
        const char* what;
        std::function<void()> change;
        QStringList found;
    } steps[] = {
        {"changed", [&] { write(QStringLiteral("a.vcf"), "Adlerhorst"); }, {"Adlerhorst"}},
        {"added", [&] { write(QStringLiteral("b.vcf"), "Arnold"); }, {"Adlerhorst", "Arnold"}},
        {"deleted", [&] { QFile::remove(folder.path() + QStringLiteral("/a.vcf")); }, {"Arnold"}},
    };
    for (const auto& s : steps) {
        // Names the step in a failure, as the same check runs for all three.
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(run(control.get(), kSearchName, QStringLiteral("A")).lastNames, s.found);
    }
}
