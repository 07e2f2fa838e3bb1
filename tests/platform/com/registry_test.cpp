#include "platform/com/ComObject.h"
#include "platform/com/ComRegistry.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

TEST(ComRegistry, ListsProgIdsFromPluginMetadata)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    EXPECT_TRUE(reg.progIds().contains(QStringLiteral("fixture.control")));
    EXPECT_TRUE(reg.libraryFile(QStringLiteral("FIXTURE.OBJECT")).endsWith(QStringLiteral(".so")));
}

TEST(ComRegistry, CreatesByProgIdWithoutRegardToCase)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    QWidget parent;
    ComError e = ComError::platform(ComError::kOverflow, QString());
    QObject* obj = reg.create(QStringLiteral("fixture.CONTROL"), &parent, &e);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(obj->parent(), &parent);
    EXPECT_NE(qobject_cast<ComObject*>(obj), nullptr);

    std::unique_ptr<QObject> plain(reg.create(QStringLiteral("Fixture.Object"), nullptr, &e));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(qobject_cast<ComObject*>(plain.get()), nullptr);
}

TEST(ComRegistry, UnknownOrRefusedProgIdGivesError429)
{
    ComRegistry reg(QStringLiteral(COM_FIXTURE_DIR));
    for (const char* id : {"Nobody.Here", "Fixture.Missing", ""}) {
        ComError e;
        EXPECT_EQ(reg.create(QString::fromLatin1(id), nullptr, &e), nullptr) << id;
        EXPECT_EQ(e.number, 429) << id;
        EXPECT_EQ(e.source, QString::fromLatin1(id));
    }
}

TEST(ComRegistry, EmptyOrMissingFolderHasNoProgIds)
{
    ComRegistry reg(QStringLiteral("/nonexistent/folder"));
    EXPECT_TRUE(reg.progIds().isEmpty());
}
