/*
 * Writes values into a property bag and takes them out again, directly and by way of bytes.
 * write() keeps a key only when the value differs from the default given with it, and read()
 * returns its own default for an absent key, so both must be given the same default.
 */
#include "platform/com/PropertyBag.h"

#include <QFont>
#include <QPixmap>
#include <gtest/gtest.h>

TEST(PropertyBag, DefaultsAreLeftOutAndReadBack)
{
    PropertyBag b;
    bag::write(b, QStringLiteral("Caption"), QStringLiteral("A"), QString());
    bag::write(b, QStringLiteral("Size"), 6, 6);
    // A null pixmap counts as equal to the invalid default and is not stored.
    bag::write(b, QStringLiteral("Image"), QVariant::fromValue(QPixmap()), QVariant());
    EXPECT_EQ(b.keys(), QStringList{QStringLiteral("Caption")});
    EXPECT_EQ(bag::read(b, QStringLiteral("Size"), 6).toInt(), 6);
    // Writing the default over a stored value removes the key, so the old "A" cannot come back.
    bag::write(b, QStringLiteral("Caption"), QString(), QString());
    EXPECT_TRUE(b.isEmpty());
}

TEST(PropertyBag, BytesRoundTripFontPictureAndNumbers)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    f.setUnderline(true);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(qRgb(10, 20, 30));
    PropertyBag b{{QStringLiteral("Font"), f},
                  {QStringLiteral("Image"), QVariant::fromValue(QPixmap::fromImage(img))},
                  {QStringLiteral("BackColor"), QVariant::fromValue<quint32>(0x8000000Fu)},
                  {QStringLiteral("AccessKeySize"), QVariant::fromValue<uchar>(9)}};
    ComError e;
    const PropertyBag back = bag::fromBytes(bag::toBytes(b), &e);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(back.value(QStringLiteral("Font")).value<QFont>(), f);
    EXPECT_EQ(back.value(QStringLiteral("Image")).value<QPixmap>().toImage().pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_EQ(back.value(QStringLiteral("BackColor")).toUInt(), 0x8000000Fu);
    EXPECT_EQ(back.value(QStringLiteral("AccessKeySize")).toInt(), 9);
}

TEST(PropertyBag, BrokenBytesGiveAnErrorAndAnEmptyBag)
{
    // Zero bytes are an error too, not an empty bag; left(12) cuts a real bag short.
    for (const QByteArray& bad : {QByteArray(), QByteArray("garbage"), bag::toBytes({{"A", 1}}).left(12)}) {
        ComError e;
        EXPECT_TRUE(bag::fromBytes(bad, &e).isEmpty());
        EXPECT_TRUE(e.failed());
    }
}
