/*
 * Checks a data object in three roles: filled with values under format numbers, promising a value
 * that a handler supplies later, and wrapping a QMimeData that belongs to the test. Each test
 * builds its own object, so nothing carries over between them.
 */
#include "platform/com/ComDataObject.h"

#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

TEST(ComDataObject, FormatsByNumber)
{
    ComDataObject d;
    EXPECT_FALSE(d.GetFormat(ComDataObject::CFText));
    d.SetData(QStringLiteral("4711"), ComDataObject::CFText);
    d.SetData(QStringList{QStringLiteral("/tmp/a.txt")}, ComDataObject::CFFiles);
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    d.SetData(img, ComDataObject::CFBitmap);
    EXPECT_EQ(d.GetData(ComDataObject::CFText).toString(), QStringLiteral("4711"));
    EXPECT_EQ(d.Files(), QStringList{QStringLiteral("/tmp/a.txt")});
    EXPECT_TRUE(d.GetFormat(ComDataObject::CFDIB));
    EXPECT_FALSE(d.GetData(ComDataObject::CFRTF).isValid());
    d.Clear();
    EXPECT_FALSE(d.GetFormat(ComDataObject::CFText));
}

TEST(ComDataObject, PromisedFormatIsAskedForOnFirstRead)
{
    ComDataObject d;
    QList<int> asked;
    d.setRequestHandler([&](int format) {
        asked << format;
        d.SetData(QStringLiteral("late"), format);
    });
    // An invalid QVariant stores a promise: the format counts as present at once, and the handler
    // runs only when the text is first read, here through mimeData().
    d.SetData(QVariant(), ComDataObject::CFText);
    EXPECT_TRUE(d.GetFormat(ComDataObject::CFText));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(d.mimeData()->text(), QStringLiteral("late"));
    EXPECT_EQ(d.GetData(ComDataObject::CFText).toString(), QStringLiteral("late"));
    // Two reads led to one request, so the value the handler stored is kept.
    EXPECT_EQ(asked, QList<int>{ComDataObject::CFText});
}

TEST(ComDataObject, BorrowedDataIsReadOnly)
{
    QMimeData mime;
    mime.setText(QStringLiteral("dropped"));
    ComDataObject view(&mime);
    // Neither this call nor Clear() reports anything to the caller; the borrowed text simply
    // stays.
    view.SetData(QStringLiteral("changed"), ComDataObject::CFText);
    view.Clear();
    EXPECT_EQ(view.GetData(ComDataObject::CFText).toString(), QStringLiteral("dropped"));
}
