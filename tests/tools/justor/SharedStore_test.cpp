/*
 * Starts two writer processes on one settings folder, waits for both, then reads the store to see
 * that no write was lost. Real processes are used so that the store's protection has to work
 * across process boundaries.
 */
#include "platform/settings/SettingsStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Justor and the console write the same store at the same time; every write
// of both must be there at the end.
TEST(SharedStore, JustorAndTheConsoleWritingAtOnceLoseNothing)
{
    QTemporaryDir dir;
    constexpr int kWrites = 80;
    QProcess justor, console;
    const QStringList common = {dir.path(), QString::number(kWrites)};
    justor.start(QStringLiteral(JUSTOR_STORE_WRITER), QStringList{"justor"} + common);
    console.start(QStringLiteral(JUSTOR_STORE_WRITER), QStringList{"console"} + common);
    // Both are running before the first wait, so their writes can overlap.
    ASSERT_TRUE(justor.waitForFinished(120000));
    ASSERT_TRUE(console.waitForFinished(120000));
    EXPECT_EQ(justor.exitCode(), 0) << justor.readAllStandardError().toStdString();
    EXPECT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();

    pultora::SettingsStore store("Pultora 2.0", dir.path());
    // Key0 to Key79 must each hold their own number; Database, written repeatedly, must end at
    // "/data/vf79.adb".
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(store.get("Console", "Key" + QByteArray::number(i)), QByteArray::number(i)) << i;
    EXPECT_EQ(store.get("Setup", "Database"), "/data/vf" + QByteArray::number(kWrites - 1) + ".adb");
    EXPECT_EQ(store.get("Setup", "HideBlf"), "1");
    EXPECT_EQ(store.get("Setup", "MenuStyle"), "1");
}
