/*
 * Reads and writes properties by name and checks the values, the change notifications, the errors
 * and the round trip through a property bag. Writes and loads follow different rules: a write can
 * refuse a value and notifies when it succeeds, while a load converts the stored value without
 * that validation. Tables are compared as text, because they hold plain literals while a property
 * may hold a byte or an unsigned number. The last two tests watch what a write does beyond
 * storing: whether it repaints the face or touches the font.
 */
#include "KnopraFixture.h"
#include "tests/support/RecordingPropertyChanges.h"

#include <QFont>
#include <QPixmap>

using namespace knopra_test;

namespace {
struct Default {
    const char* name;
    QVariant value;
};
} // namespace

// Added with index 3, the button builds its caption and its object name from the name it was added
// under, in two different forms: BT_BLF(3) and BT_BLF_3.
TEST_F(Knopra, NewButtonReadsBackEveryDefault)
{
    ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("BT_BLF"), 3);
    ASSERT_NE(s, nullptr);
    const Default defaults[] = {
        {"AccessKey", QString()},
        {"AccessKeyAlignment", 2},
        {"AccessKeyPrefix", QStringLiteral("[ALT+")},
        {"AccessKeySuffix", QStringLiteral("]")},
        {"AccessKeyResult", 0},
        {"AccessKeySize", 6},
        {"Alignment", 2},
        {"BackColor", 0x8000000Fu},
        {"BackColorDisabled", 0x8000000Fu},
        {"BorderStyle", 3},
        {"Caption", QStringLiteral("BT_BLF(3)")},
        {"DarkBorderColor", 0x80000015u},
        {"DarkBorderColorDisabled", 0x80000011u},
        {"Enabled", true},
        {"ForeColor", 0x80000012u},
        {"ForeColorDisabled", 0x80000011u},
        {"ImageAlignment", 7},
        {"LightBorderColor", 0x80000014u},
        {"LightBorderColorDisabled", 0x80000011u},
        {"MousePointer", 0},
        {"OLEDropMode", 0},
        {"PressOffset", true},
        {"TextShadow", false},
        {"ShowFocus", true},
        {"FontName", QStringLiteral("DejaVu Sans")},
        {"FontSize", 8.25},
        {"FontBold", false},
    };
    for (const Default& d : defaults) {
        QVariant v;
        ASSERT_TRUE(dispatch::get(s, QString::fromLatin1(d.name), &v).ok()) << d.name;
        EXPECT_EQ(text(v), text(d.value)) << d.name;
    }
    EXPECT_TRUE(get(s, "Image").value<QPixmap>().isNull());
    EXPECT_TRUE(get(s, "ImageDisabled").value<QPixmap>().isNull());
    EXPECT_TRUE(get(s, "MouseIcon").value<QPixmap>().isNull());
    EXPECT_EQ(s->control()->objectName(), QStringLiteral("BT_BLF_3"));
}

TEST_F(Knopra, WritesReadBackAndNotifyUnderTheirOwnName)
{
    ComControlSite* s = plainButton();
    RecordingPropertyChanges changed(s);
    QPixmap pic(8, 8);
    pic.fill(Qt::red);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(10.5);
    const Default writes[] = {
        {"AccessKeyAlignment", 4}, {"AccessKeyPrefix", QStringLiteral("<")}, {"AccessKeySuffix", QStringLiteral(">")},
        {"AccessKeyResult", 1}, {"AccessKeySize", 9}, {"Alignment", 0}, {"BackColor", kYellow},
        {"BackColorDisabled", kRed}, {"BorderStyle", 5}, {"Caption", QStringLiteral("4711")},
        {"DarkBorderColor", kBlack}, {"DarkBorderColorDisabled", kGrey}, {"ForeColor", kWhite},
        {"ForeColorDisabled", kMagenta}, {"ImageAlignment", 5}, {"LightBorderColor", kWhite},
        {"LightBorderColorDisabled", kBlue}, {"MousePointer", 11}, {"OLEDropMode", 1}, {"PressOffset", false},
        {"TextShadow", true}, {"ShowFocus", false}, {"FontBold", true}, {"FontUnderline", true},
        {"FontItalic", true}, {"FontStrikethru", true}, {"FontName", QStringLiteral("DejaVu Sans Mono")},
        {"FontSize", 12}, {"Enabled", false},
    };
    for (const Default& w : writes) {
        // Cleared before the write, the list must then hold exactly one name, so a write that
        // notified twice, or a FontBold that also reported Font, would fail.
        changed.clear();
        set(s, w.name, w.value);
        EXPECT_EQ(text(get(s, w.name)), text(w.value)) << w.name;
        EXPECT_EQ(changed.names(), QStringList{QString::fromLatin1(w.name)}) << w.name;
    }
    set(s, "Image", QVariant::fromValue(pic));
    EXPECT_EQ(get(s, "Image").value<QPixmap>().cacheKey(), pic.cacheKey()); // the same picture, not a copy
    set(s, "Font", f);
    EXPECT_EQ(get(s, "Font").value<QFont>(), f);
    EXPECT_DOUBLE_EQ(get(s, "FontSize").toDouble(), 10.5);
    // The font's own attributes are the font's.
    set(s, "FontUnderline", true);
    EXPECT_TRUE(get(s, "Font").value<QFont>().underline());
}

TEST_F(Knopra, AccessKeyIsTrimmedCutAndChecked)
{
    ComControlSite* s = plainButton(60, 20, QStringLiteral("Copy"));
    RecordingPropertyChanges changed(s);
    // Blanks are trimmed first, then the first character is kept, and that one is checked: a k
    // between blanks gives k, ab gives a, and a string of blanks gives the empty key, which is
    // allowed.
    struct Case {
        QString in;
        QString stored;
    } good[] = {{" k ", "k"}, {"ab", "a"}, {"7", "7"}, {"Z", "Z"}, {"", ""}, {"   ", ""}};
    for (const Case& c : good) {
        ASSERT_TRUE(dispatch::put(s, QStringLiteral("AccessKey"), c.in).ok()) << c.in.toStdString();
        EXPECT_EQ(get(s, "AccessKey").toString(), c.stored);
    }
    set(s, "AccessKey", QStringLiteral("q"));
    changed.clear();
    // The second string is a letter outside ASCII, which a general letter test would let through.
    // In the last one, trimming and cutting leave the minus sign. The old key q has to survive the
    // refusals, and none of them may notify.
    for (const QString& bad : {QStringLiteral("#"), QStringLiteral("\u00e4"), QStringLiteral(" -x")}) {
        const ComError e = dispatch::put(s, QStringLiteral("AccessKey"), bad);
        EXPECT_EQ(e.code(), 0x8004022Bu) << bad.toStdString();
        EXPECT_EQ(e.description, QStringLiteral("Invalid Access Key"));
        EXPECT_EQ(e.source, QStringLiteral("KnopraButton: Copy"));
        EXPECT_EQ(get(s, "AccessKey").toString(), QStringLiteral("q"));
    }
    EXPECT_TRUE(changed.names().isEmpty());
}

TEST_F(Knopra, AccessKeySizeBelowTwoIsRefused)
{
    // The size is first set to 9, which is neither the default 6 nor a value tried below, so a
    // refused write can be told from one that reset the size.
    ComControlSite* s = plainButton();
    set(s, "AccessKeySize", 9);
    // 1 fits a byte and is refused by the property's own check; 256 does not fit and gives number
    // 6, overflow, instead. 2 is the lowest value taken.
    ComError e = dispatch::put(s, QStringLiteral("AccessKeySize"), 1);
    EXPECT_EQ(e.code(), 0x8004022Cu);
    EXPECT_EQ(e.description, QStringLiteral("Value must be equal to or higher than than two"));
    EXPECT_EQ(e.source, QStringLiteral("KnopraButton: BT"));
    EXPECT_EQ(get(s, "AccessKeySize").toInt(), 9);
    EXPECT_EQ(dispatch::put(s, QStringLiteral("AccessKeySize"), 256).number, 6); // not a byte
    EXPECT_TRUE(dispatch::put(s, QStringLiteral("AccessKeySize"), 2).ok());
    EXPECT_EQ(get(s, "AccessKeySize").toInt(), 2);
}

// Values such as BorderStyle 5 instead of 3 differ from the defaults, so an entry lost on the way
// would show up on the copy. The loaded caption Key also has to win over the copy's own name,
// Other, and AccessKeyPrefix, absent from the bag, has to read back as its default.
TEST_F(Knopra, PropertyBagRoundTrip)
{
    ComControlSite* s = plainButton();
    QPixmap pic(4, 4);
    pic.fill(Qt::blue);
    set(s, "Caption", QStringLiteral("Key"));
    set(s, "AccessKey", QStringLiteral("k"));
    set(s, "AccessKeySize", 8);
    set(s, "BorderStyle", 5);
    set(s, "Alignment", 0);
    set(s, "ImageAlignment", 5);
    set(s, "PressOffset", false);
    set(s, "ShowFocus", false);
    set(s, "Image", QVariant::fromValue(pic));
    set(s, "FontUnderline", true);
    set(s, "MousePointer", 2);
    set(s, "Enabled", false);
    PropertyBag bag;
    ASSERT_TRUE(form.save(QStringLiteral("BT"), -1, &bag).ok());
    EXPECT_FALSE(bag.contains(QStringLiteral("AccessKeyPrefix"))); // defaults need not be written
    // The size is a byte in the bag, although the write above passed an int.
    EXPECT_EQ(bag.value(QStringLiteral("AccessKeySize")).metaType().id(), QMetaType::UChar);

    ComError e;
    ComControlSite* copy = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("Other"), -1, &bag, &e);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(e.ok()) << e.description.toStdString();
    for (const char* name : {"Caption", "AccessKey", "AccessKeySize", "BorderStyle", "Alignment", "ImageAlignment",
                             "PressOffset", "ShowFocus", "FontUnderline", "MousePointer", "Enabled", "BackColor",
                             "LightBorderColor", "DarkBorderColor", "ForeColor", "AccessKeyPrefix"})
        EXPECT_EQ(text(get(copy, name)), text(get(s, name))) << name;
    EXPECT_EQ(get(copy, "Image").value<QPixmap>().size(), QSize(4, 4));
}

TEST_F(Knopra, EmptyBagLoadsANewButtonWithTheAmbientValuesOfLoadTime)
{
    QFont later(QStringLiteral("DejaVu Serif"));
    later.setPointSizeF(11);
    // The form's font changes just before the button is added, so the button has to pick it up
    // during the load. Sans at 8.25 points, the font a new button otherwise starts with here,
    // would mean that an earlier value was used.
    form.setFont(later);
    PropertyBag empty;
    ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("Fresh"), 2, &empty);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(get(s, "Caption").toString(), QStringLiteral("Fresh(2)"));
    EXPECT_EQ(get(s, "Font").value<QFont>(), later);
    EXPECT_EQ(get(s, "BorderStyle").toInt(), 3);
    EXPECT_EQ(get(s, "AccessKeySize").toInt(), 6);
    EXPECT_EQ(get(s, "BackColor").toUInt(), 0x8000000Fu);
}

TEST_F(Knopra, LoadRunsNoValidationButFailsOnAValueOfTheWrongSize)
{
    // A write would refuse both values, # as a key and 1 as a size; loading stores them as they
    // are.
    PropertyBag hash{{QStringLiteral("AccessKey"), QStringLiteral("#")}, {QStringLiteral("AccessKeySize"), 1}};
    ComError e;
    ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("H"), -1, &hash, &e);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(get(s, "AccessKey").toString(), QStringLiteral("#"));
    EXPECT_EQ(get(s, "AccessKeySize").toInt(), 1);

    // 300 does not fit a byte, so the load fails with number 6. The control is still returned, the
    // error comes back through the last argument, and its source names the control, T, rather than
    // the caption it has loaded.
    PropertyBag tooBig{{QStringLiteral("Caption"), QStringLiteral("kept")}, {QStringLiteral("AccessKeySize"), 300}};
    ComControlSite* t = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("T"), -1, &tooBig, &e);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.source, QStringLiteral("KnopraButton: T"));
    EXPECT_EQ(get(t, "Caption").toString(), QStringLiteral("kept")); // loaded before the failing entry
}

// The colour row holds the same 32 bits read two ways: 0x8000000F is 2147483663 unsigned, and
// 2147483663 - 4294967296 = -2147483633 signed. The load has to give back the unsigned form.
// Strings, a double and an integer in the other rows turn into the type the property holds.
TEST_F(Knopra, LoadConvertsEntriesOfAnotherTypeAsAWriteWould)
{
    const struct {
        const char* name;
        QVariant stored;
        QString loaded;
    } entries[] = {
        {"BorderStyle", QStringLiteral("2"), QStringLiteral("2")},
        {"Enabled", QStringLiteral("False"), QStringLiteral("false")},
        {"BackColor", -2147483633, QStringLiteral("2147483663")}, // &H8000000F as a Long
        {"AccessKeySize", 9.0, QStringLiteral("9")},
        {"MousePointer", QStringLiteral("3"), QStringLiteral("3")},
        {"Caption", 42, QStringLiteral("42")},
    };
    int n = 0;
    for (const auto& entry : entries) {
        const PropertyBag bag{{QString::fromLatin1(entry.name), entry.stored}};
        ComError e;
        // A fresh button gets a bag with a single entry, so the result of one row cannot hide a
        // failed conversion in another.
        ComControlSite* s = form.add(QString::fromLatin1(knopra::kButtonProgId), QStringLiteral("C%1").arg(++n), -1,
                                     &bag, &e);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(e.ok()) << entry.name << ": " << e.description.toStdString();
        EXPECT_EQ(text(get(s, entry.name)), entry.loaded) << entry.name;
    }
}

// These defaults are not the button's: there the light colour starts as 0x80000014 and the dark
// one as 0x80000015.
TEST_F(Knopra, ExtrasColoursStartAsTheSystemColours)
{
    std::unique_ptr<QObject> x(registry.create(QString::fromLatin1(knopra::kExtrasProgId), nullptr));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(get(x.get(), "LightBorderColor").toUInt(), 0x80000016u);
    EXPECT_EQ(get(x.get(), "DarkBorderColor").toUInt(), 0x80000010u);
    set(x.get(), "DarkBorderColor", kRed);
    EXPECT_EQ(get(x.get(), "DarkBorderColor").toUInt(), kRed);
}

TEST_F(Knopra, AWriteOfTheValueHeldDoesNotRepaintAChangedValueDoes)
{
    // The face is drawn in the button-face system colour of the moment of the
    // paint; the table changes after the first paint, so the face tells
    // whether a write repainted.
    QPixmap pic(4, 4);
    pic.fill(Qt::red);
    struct Write {
        // The other value has to differ from the one a plain button holds, or the second write
        // would be one more write of the same value and no repaint would be due.
        const char* name;
        QVariant other;
    };
    const Write writes[] = {
        {"Caption", QStringLiteral("x")}, {"BackColor", kRed}, {"ForeColor", kWhite}, {"Alignment", 0},
        {"BorderStyle", 5}, {"ImageAlignment", 5}, {"LightBorderColor", kWhite}, {"DarkBorderColor", kBlack},
        {"TextShadow", true}, {"FontBold", true}, {"Font", QFont(QStringLiteral("DejaVu Serif"))},
        {"Enabled", false}, {"Image", QVariant::fromValue(pic)},
    };
    const QColor oldFace(0xC0, 0xC0, 0xC0);
    for (const Write& w : writes) {
        // Each row needs a new button, since its second write repaints the face and the old grey
        // can then no longer serve as the sign of an unpainted write.
        ComControlSite* s = plainButton();
        RecordingPropertyChanges changed(s);
        // Off the screen the grab itself would draw the face in the new colour, and the write of
        // the same value would look like a repaint.
        s->widget()->show(); // shown: a grab only copies what was painted
        window.show();
        set(s, "BackColor", 0x8000000Fu);
        ASSERT_EQ(at(s, 50, 3), oldFace) << w.name;
        s->setSystemColors([] {
            SystemColors t = testColors();
            t.setColor(SystemColors::ButtonFace, QColor(1, 2, 3));
            return t;
        }());
        changed.clear();
        set(s, w.name, get(s, w.name));
        EXPECT_EQ(at(s, 50, 3), oldFace) << w.name << ": the same value repainted";
        EXPECT_EQ(changed.names(), QStringList{QString::fromLatin1(w.name)}) << w.name; // still notified
        set(s, w.name, w.other);
        EXPECT_NE(at(s, 50, 3), oldFace) << w.name << ": a new value did not repaint";
    }
}

TEST_F(Knopra, AFontAttributeWrittenAsItIsLeavesTheFontAloneAndStillNotifies)
{
    // The BLF pages write FontBold and FontUnderline on every line state;
    // setting the widget's font anyway would give every key its own resolved
    // copy of it, naming the attribute the font had left open.
    QFont start(QStringLiteral("DejaVu Sans"));
    // Family and size are set here, while bold, italic, underline and strike-out are left open, so
    // writing back their current value could add them to the font's resolve mask.
    start.setPointSizeF(8.25);
    const struct {
        const char* name;
        QVariant other;
    } writes[] = {
        {"FontBold", true}, {"FontItalic", true}, {"FontUnderline", true}, {"FontStrikethru", true},
        {"FontName", QStringLiteral("DejaVu Serif")}, {"FontSize", 12.0f},
    };
    for (const auto& w : writes) {
        ComControlSite* s = plainButton();
        RecordingPropertyChanges changed(s);
        set(s, "Font", start);
        const QFont before = get(s, "Font").value<QFont>();
        changed.clear();
        set(s, w.name, get(s, w.name));
        const QFont after = get(s, "Font").value<QFont>();
        EXPECT_EQ(after, before) << w.name;
        // Comparing two fonts does not look at the resolve mask, which records the attributes set
        // explicitly, so fonts can be equal and still differ in what they would inherit. The mask
        // therefore gets its own check.
        EXPECT_EQ(after.resolveMask(), before.resolveMask()) << w.name << ": the same value set the font";
        EXPECT_EQ(changed.names(), QStringList{QString::fromLatin1(w.name)}) << w.name;
        set(s, w.name, w.other);
        EXPECT_EQ(text(get(s, w.name)), text(w.other)) << w.name;
        EXPECT_NE(get(s, "Font").value<QFont>(), before) << w.name;
    }
}
