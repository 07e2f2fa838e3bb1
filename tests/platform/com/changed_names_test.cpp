#include "platform/com/ComChangedNames.h"

#include <gtest/gtest.h>
#include <optional>

// Lists copied from one list share the tree of their beginnings; each still
// reads as its own list: first changes in order, each name once, cleared alone.
TEST(ComChangedNames, CopiesShareBeginningsButReadAsTheirOwn)
{
    const ComChangedNames start;
    ComChangedNames a = start, b = start, c = start;
    for (const char* n : {"Caption", "FontBold", "Caption", "BackColor"})
        a.add(QString::fromLatin1(n));
    for (const char* n : {"Caption", "FontBold", "Image"})
        b.add(QString::fromLatin1(n));
    for (const char* n : {"FontBold", "caption", "FontBold"})
        c.add(QString::fromLatin1(n));
    EXPECT_EQ(a.names(), QStringList({"Caption", "FontBold", "BackColor"}));
    EXPECT_EQ(b.names(), QStringList({"Caption", "FontBold", "Image"}));
    EXPECT_EQ(c.names(), QStringList({"FontBold", "caption"}));
    EXPECT_TRUE(start.isEmpty());

    b.clear();
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(a.names(), QStringList({"Caption", "FontBold", "BackColor"}));
    b.add(QStringLiteral("BackColor"));
    EXPECT_EQ(b.names(), QStringList{"BackColor"});

    // A list outlives the one it was copied from, and the other way round.
    std::optional<ComChangedNames> d(a);
    d->add(QStringLiteral("Tag"));
    a = ComChangedNames();
    EXPECT_EQ(d->names(), QStringList({"Caption", "FontBold", "BackColor", "Tag"}));
    d.reset();
    c.add(QStringLiteral("Image"));
    EXPECT_EQ(c.names(), QStringList({"FontBold", "caption", "Image"}));
}
