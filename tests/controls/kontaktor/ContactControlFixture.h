/*
 * Gives the contact tests a control that is reached only through dispatch, by the numeric member
 * ids below. SetUp points the configuration at the fixture folder before it creates the control,
 * and the tests pass the collections they get back to records(), which turns them into plain maps.
 */
#pragma once
// The contact control made as the console makes it, by ProgID from the
// program folder, with the fixture folder configured as the contacts folder
// in a throwaway platform file.
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kontaktor_test {

constexpr qint32 kGetContactFolder = 0x60030001;
constexpr qint32 kGetFolderCount = 0x60030002;
constexpr qint32 kMakeEmail = 0x60030003;
constexpr qint32 kSearchCompanyPhone = 0x60030004;
constexpr qint32 kSearchName = 0x60030007;
constexpr qint32 kSearchCompany = 0x60030008;
constexpr qint32 kSearchCompanyCity = 0x60030009;
constexpr qint32 kSearchCompanyZip = 0x6003000A;
constexpr qint32 kShowContact = 0x6003000C;
constexpr qint32 kMakeContactLetter = 0x6003000D;

// The control is declared last and so destroyed first, while the registry that made it and the
// configuration folder still exist.
struct ContactControl : ::testing::Test {
    QTemporaryDir config;
    ComRegistry registry{QStringLiteral(CONTROL_TEST_BIN_DIR)};
    std::unique_ptr<QObject> control;

    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        configure(QStringLiteral(CONTACTS_FIXTURE_DIR));
        // Created without a parent, so this pointer is its only owner.
        control.reset(registry.create(QStringLiteral("Kontaktor.OutlookContact"), nullptr));
        ASSERT_TRUE(control);
    }
    // The variable belongs to the whole process and would otherwise point later tests at a deleted
    // folder.
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // May be called again in the middle of a test: the file is truncated and written anew, and the
    // existing control is then expected to use the other folder.
    void configure(const QString& folder)
    {
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        QDir().mkpath(config.path() + QStringLiteral("/Pultora"));
        QFile f(config.path() + QStringLiteral("/Pultora/platform.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Contacts]\nFolder=" + folder.toUtf8() + "\n");
    }

    // The records of a collection, each read by property name.
    static QList<QVariantMap> records(QObject* collection, const QStringList& names)
    {
        QList<QVariantMap> out;
        QVariant count;
        // Member 2 gives the count and member 0 the item at an index that starts at 1. An empty
        // collection gives an empty list.
        EXPECT_TRUE(dispatch::invoke(collection, 2, QVariantList{}, &count).ok());
        for (int i = 1; i <= count.toInt(); ++i) {
            QVariant item;
            EXPECT_TRUE(dispatch::invoke(collection, 0, QVariantList{i}, &item).ok());
            QVariantMap m;
            for (const QString& n : names)
                m[n] = dispatch::value(item.value<QObject*>(), n);
            out << m;
        }
        return out;
    }
};

} // namespace kontaktor_test
