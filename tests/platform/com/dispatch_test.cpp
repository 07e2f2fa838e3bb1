/*
 * Writes, reads and calls members of a fixture control by name, and checks how values are
 * converted, which error number a refusal gives and how names are matched. Outcomes come back as a
 * ComError, whose number is 0 on success; results go through an optional QVariant pointer, or
 * straight out of value(). The fixture makes a new control for each test, but within one test the
 * control keeps what earlier writes stored.
 */
#include "platform/com/ComDispatch.h"
#include "platform/com/ComRegistry.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The registry is declared first because the control's initialiser uses it; in the other order it
// would call create() on a registry not yet constructed.
struct Dispatch : ::testing::Test {
    ComRegistry reg{QStringLiteral(COM_FIXTURE_DIR)};
    std::unique_ptr<QObject> obj{reg.create(QStringLiteral("Fixture.Control"), nullptr)};
};

// One write and its expected outcome. The stored value is compared only when error is 0, so
// refused rows leave it invalid.
struct PutCase {
    const char* property;
    QVariant value;
    qint32 error;    // 0: accepted
    QVariant stored; // what reads back when accepted
};

} // namespace

TEST_F(Dispatch, PutConvertsChecksRangesAndReadsBack)
{
    // The rows sit on the edges of each type. Count reads back as a short, so 300 fits and 40000,
    // above 32767, gives 6; Small is an unsigned byte, so 255 fits while 256 and -1 give 6. Color
    // keeps 32 bits whatever their sign: the negative qint32 of 0x8000000F reads back as the
    // unsigned 0x8000000F, while 0x1FFFFFFFF needs 33 bits and gives 6. "Smal" and "Smalls" show
    // that neither a shorter nor a longer name matches Small, and "Smal" comes again later to
    // repeat a miss already met.
    const PutCase cases[] = {
        {"Caption", QStringLiteral("Hello"), 0, QStringLiteral("Hello")},
        {"caption", 42, 0, QStringLiteral("42")},
        {"Count", 300, 0, QVariant::fromValue<short>(300)},
        {"Count", 2.5, 0, QVariant::fromValue<short>(2)},  // half to even
        {"Count", 3.5, 0, QVariant::fromValue<short>(4)},
        {"Count", QStringLiteral(" 12 "), 0, QVariant::fromValue<short>(12)},
        {"Count", 40000, 6, QVariant()},
        {"Count", QStringLiteral("twelve"), 13, QVariant()},
        {"Small", 255, 0, QVariant::fromValue<uchar>(255)},
        {"Smal", 5, 438, QVariant()},
        {"Smalls", 5, 438, QVariant()},
        {"Small", 256, 6, QVariant()},
        {"Small", -1, 6, QVariant()},
        {"Color", qint32(0x8000000F), 0, QVariant::fromValue<quint32>(0x8000000Fu)},
        {"Color", 0xFFFFFFFFu, 0, QVariant::fromValue<quint32>(0xFFFFFFFFu)},
        {"Color", 0x1FFFFFFFFLL, 6, QVariant()},
        {"Flag", -1, 0, true},
        {"Flag", QStringLiteral("False"), 0, false},
        {"Flag", QStringLiteral("maybe"), 13, QVariant()},
        {"Ratio", 0.25, 0, QVariant::fromValue<float>(0.25f)},
        {"Font", 5, 424, QVariant()},
        {"NoSuchThing", 1, 438, QVariant()},
        {"LastAmbient", QStringLiteral("x"), 383, QVariant()},
        // Values already of the property's type, and spellings met before.
        {"Count", QVariant::fromValue<short>(-32768), 0, QVariant::fromValue<short>(-32768)},
        {"Ratio", QVariant::fromValue<float>(-1.5f), 0, QVariant::fromValue<float>(-1.5f)},
        {"Ratio", 1e39, 6, QVariant()},
        {"Flag", true, 0, true},
        {"CAPTION", QString(), 0, QString()},
        {"Smal", 5, 438, QVariant()},
        {"Small", QVariant::fromValue<uchar>(7), 0, QVariant::fromValue<uchar>(7)},
    };
    for (const PutCase& c : cases) {
        const ComError e = dispatch::put(obj.get(), QString::fromLatin1(c.property), c.value);
        EXPECT_EQ(e.number, c.error) << c.property << " " << c.value.toString().toStdString();
        if (c.error == 0) {
            QVariant back;
            EXPECT_TRUE(dispatch::get(obj.get(), QString::fromLatin1(c.property), &back).ok());
            EXPECT_EQ(back, c.stored) << c.property;
        } else {
            EXPECT_FALSE(e.description.isEmpty());
            EXPECT_EQ(e.source, QStringLiteral("FixtureControl"));
        }
    }
}

TEST_F(Dispatch, ControlsOwnErrorComesBackAndValueStays)
{
    ASSERT_TRUE(dispatch::put(obj.get(), QStringLiteral("Guarded"), QStringLiteral("good")).ok());
    // This refusal comes from the control itself and carries a full 32-bit code, so it is compared
    // through code(), unlike the small numbers that conversion errors give.
    const ComError e = dispatch::put(obj.get(), QStringLiteral("Guarded"), QStringLiteral("bad"));
    EXPECT_EQ(e.code(), 0x80040258u);
    EXPECT_EQ(e.description, QStringLiteral("Bad value"));
    EXPECT_EQ(e.source, QStringLiteral("FixtureControl"));
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("Guarded")).toString(), QStringLiteral("good"));
    // The error is consumed: the next write succeeds cleanly.
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral("Guarded"), QStringLiteral("fine")).ok());
}

TEST_F(Dispatch, ControlsOwnPropertyHidesTheQtBaseProperty)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(8.25);
    // QWidget has a font property too, so without regard to case the name fits two properties; the
    // control's own must win for writing and for reading.
    ASSERT_TRUE(dispatch::put(obj.get(), QStringLiteral("font"), f).ok());
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("FONT")).value<QFont>(), f);
    // The Qt base property is not reachable by its name any more.
    EXPECT_EQ(dispatch::put(obj.get(), QStringLiteral("font"), 3).number, 424);
}

TEST_F(Dispatch, NamesFoldAsUnicodeFoldsThemAndEachClassKeepsItsOwn)
{
    // The long s folds to s; a dotted capital I folds to nothing but itself.
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral(u"\u017Fmall"), 5).ok());
    // The write above used the long s, so reading 5 under the plain spelling shows that both names
    // lead to the same property.
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("small")), QVariant::fromValue<uchar>(5));
    EXPECT_EQ(dispatch::put(obj.get(), QStringLiteral(u"Capt\u0130on"), QStringLiteral("x")).number, 438);
    // Another class with a property of the same name at another place in its list.
    QWidget plain;
    // The bare QWidget and the control both have windowTitle, but only the control has Caption.
    // What was found for one class must not serve the other, or Caption would be accepted here
    // instead of giving 438.
    EXPECT_TRUE(dispatch::put(&plain, QStringLiteral("WINDOWTITLE"), QStringLiteral("t")).ok());
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("t"));
    EXPECT_EQ(dispatch::put(&plain, QStringLiteral("Caption"), QStringLiteral("x")).number, 438);
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral("windowtitle"), QStringLiteral("u")).ok());
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("WindowTitle")).toString(), QStringLiteral("u"));
}

TEST_F(Dispatch, PictureTakesNothingPixmapOrImage)
{
    // A QPixmap needs a QGuiApplication, so the test program must have created one before this
    // runs.
    QPixmap p(3, 2);
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral("Picture"), QVariant::fromValue(p)).ok());
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("Picture")).value<QPixmap>().size(), QSize(3, 2));
    // An invalid variant stores a null pixmap and so clears the picture set before. A QImage is
    // converted to a pixmap, but text is not taken as a file to load and gives 13.
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral("Picture"), QVariant()).ok());
    EXPECT_TRUE(dispatch::value(obj.get(), QStringLiteral("Picture")).value<QPixmap>().isNull());
    EXPECT_TRUE(dispatch::put(obj.get(), QStringLiteral("Picture"), QImage(4, 4, QImage::Format_RGB32)).ok());
    EXPECT_EQ(dispatch::value(obj.get(), QStringLiteral("Picture")).value<QPixmap>().width(), 4);
    EXPECT_EQ(dispatch::put(obj.get(), QStringLiteral("Picture"), QStringLiteral("x.bmp")).number, 13);
}

TEST_F(Dispatch, CallsMethodsByNameWithConversionAndErrors)
{
    QVariant r;
    // The text "3" is converted to a number before the call, so 2 and "3" add up to 5. One
    // argument too few gives 450, and 70000 is too large for the parameter and gives 6.
    EXPECT_TRUE(dispatch::call(obj.get(), QStringLiteral("add"), {2, QStringLiteral("3")}, &r).ok());
    EXPECT_EQ(r.toInt(), 5);
    EXPECT_EQ(dispatch::call(obj.get(), QStringLiteral("Add"), {1}).number, 450);
    EXPECT_EQ(dispatch::call(obj.get(), QStringLiteral("Add"), {70000, 1}).number, 6);
    EXPECT_EQ(dispatch::call(obj.get(), QStringLiteral("Nope")).number, 438);
    const ComError e = dispatch::call(obj.get(), QStringLiteral("Fail"));
    EXPECT_EQ(e.code(), 0x80040259u);
    EXPECT_EQ(e.description, QStringLiteral("Failed on purpose"));
}

TEST_F(Dispatch, ObjectArgumentsAndOptionalArguments)
{
    std::unique_ptr<QObject> plain(reg.create(QStringLiteral("Fixture.Object"), nullptr));
    QWidget target;
    target.setObjectName(QStringLiteral("Pic1"));
    QVariant r;
    // The answer joins the object's name and the optional number with a colon. With the number
    // left out 1.5 is used, and an invalid variant in place of the object gives "nothing"; 7 is a
    // value but no object, hence 424.
    ASSERT_TRUE(dispatch::call(plain.get(), QStringLiteral("Describe"), {QVariant::fromValue<QObject*>(&target)}, &r).ok());
    EXPECT_EQ(r.toString(), QStringLiteral("Pic1:1.5"));
    ASSERT_TRUE(dispatch::call(plain.get(), QStringLiteral("Describe"), {QVariant(), 4}, &r).ok());
    EXPECT_EQ(r.toString(), QStringLiteral("nothing:4"));
    EXPECT_EQ(dispatch::call(plain.get(), QStringLiteral("Describe"), {7}).number, 424);
}
