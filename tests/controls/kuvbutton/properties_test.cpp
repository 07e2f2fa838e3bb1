// Created by ProgID: defaults, property-bag round trip, the size rule and
// which writes are reported and repainted.
#include "KuvButtonFixture.h"
#include "tests/support/RecordingPropertyChanges.h"

using namespace kuvbutton;
using namespace kuvbutton_test;

TEST_F(KuvButton, NewInstanceTakesItsDefaults)
{
    // Called without arguments, button() places an instance named KuvButtonMenu, and the name and
    // caption checks below rely on that.
    ComControlSite* s = button();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->widget()->objectName(), QStringLiteral("KuvButtonMenu"));
    EXPECT_EQ(get(s, "Caption").toString(), QStringLiteral("KuvButtonMenu")); // the instance's name
    EXPECT_TRUE(get(s, "ShowFocusRect").toBool());
    EXPECT_TRUE(get(s, "ShowBorderOnFocus").toBool());
    EXPECT_EQ(get(s, "PicturePosition").toInt(), int(gbLEFT));
    EXPECT_EQ(get(s, "PictureSize").toInt(), int(size32x32));
    EXPECT_EQ(get(s, "PictureWidth").toInt(), 32);
    EXPECT_EQ(get(s, "PictureHeight").toInt(), 32);
    EXPECT_FALSE(get(s, "Raised").toBool());
    EXPECT_FALSE(get(s, "BorderEdged").toBool());
    EXPECT_EQ(get(s, "URL").toString(), QString());
    EXPECT_TRUE(get(s, "Picture").value<QPixmap>().isNull());
    EXPECT_TRUE(get(s, "PictureHover").value<QPixmap>().isNull());
    EXPECT_TRUE(get(s, "Enabled").toBool());
    // Colours are OLE values. With the high byte 0x80 the low byte is a system colour index
    // instead of an RGB value: 0x0F (15) is the button face and 0x12 (18) the button text, so both
    // defaults follow the desktop's colours.
    EXPECT_EQ(get(s, "BackColor").value<quint32>(), 0x8000000Fu);
    EXPECT_EQ(get(s, "ForeColor").value<quint32>(), 0x80000012u);
    EXPECT_EQ(get(s, "MousePointer").toInt(), 0);
    EXPECT_EQ(get(s, "Font").value<QFont>().family(), QStringLiteral("DejaVu Sans"));

    // An element of a control array is named by its index.
    ComControlSite* e = form.add(QString::fromLatin1(kProgId), QStringLiteral("KuvLmButton"), 22);
    ASSERT_TRUE(e);
    // The index is joined in two ways: with an underscore for the object name and in brackets for
    // the caption.
    EXPECT_EQ(e->widget()->objectName(), QStringLiteral("KuvLmButton_22"));
    EXPECT_EQ(get(e, "Caption").toString(), QStringLiteral("KuvLmButton(22)"));
}

TEST_F(KuvButton, SavedBagOfANewButtonHoldsOnlyEnabled)
{
    ComControlSite* s = button();
    ASSERT_TRUE(s);
    PropertyBag b;
    // A control is addressed by name and index together; -1 stands for one outside a control
    // array.
    ASSERT_TRUE(form.save(QStringLiteral("KuvButtonMenu"), -1, &b).ok());
    // A value equal to its default is left out of the bag, and that includes the caption while it
    // still equals the instance's name. Enabled is the exception, written even when true. The
    // whole key list is compared, so a default that starts to be written fails here.
    EXPECT_EQ(b.keys(), QStringList{QStringLiteral("Enabled")});
    EXPECT_EQ(b.value(QStringLiteral("Enabled")), QVariant(true));
}

TEST_F(KuvButton, EmptyBagLoadsEveryDefaultAndAnEnabledButton)
{
    const PropertyBag empty;
    ComControlSite* s = button(100, 30, QStringLiteral("SpeedBt"), &empty);
    ASSERT_TRUE(s);
    EXPECT_TRUE(get(s, "Enabled").toBool());
    // With no Caption entry the caption falls back to the name given to this instance, here
    // SpeedBt, not to a fixed text.
    EXPECT_EQ(get(s, "Caption").toString(), QStringLiteral("SpeedBt"));
    EXPECT_EQ(get(s, "PicturePosition").toInt(), int(gbLEFT));
    EXPECT_EQ(get(s, "PictureSize").toInt(), int(size32x32));
    EXPECT_EQ(get(s, "PictureWidth").toInt(), 32);
    EXPECT_TRUE(get(s, "ShowFocusRect").toBool());
    EXPECT_EQ(get(s, "BackColor").value<quint32>(), 0x8000000Fu);
    EXPECT_EQ(get(s, "ForeColor").value<quint32>(), 0x80000012u);

    // The counterpart to the empty bag: a stored false must win over the fallback to true.
    PropertyBag off{{QStringLiteral("Enabled"), false}};
    ComControlSite* d = button(100, 30, QStringLiteral("CMD_Color"), &off);
    ASSERT_TRUE(d);
    EXPECT_FALSE(get(d, "Enabled").toBool());
}

TEST_F(KuvButton, EveryPersistedPropertySurvivesTheBag)
{
    ComControlSite* s = button();
    ASSERT_TRUE(s);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(12);
    f.setBold(true);
    // Each value set below differs from its default, since a default would not reach the bag.
    // PictureSize goes before the width and height because setting it to size16x16 makes both 16;
    // written last, it would wipe out the 17 and 18. The three colours show up a picture restored
    // into the wrong property.
    const QPixmap pic = solid(20, 20, Qt::red), hover = solid(20, 20, Qt::green), icon = solid(16, 16, Qt::blue);
    set(s, "Caption", QStringLiteral("4711"));
    set(s, "PicturePosition", int(gbBOTTOM));
    set(s, "Picture", pic);
    set(s, "PictureSize", int(size16x16));
    set(s, "PictureWidth", 17);
    set(s, "PictureHeight", 18);
    set(s, "PictureHover", hover);
    set(s, "Enabled", false);
    set(s, "Font", f);
    set(s, "MouseIcon", icon);
    set(s, "MousePointer", 99);
    set(s, "ShowBorderOnFocus", false);
    set(s, "ShowFocusRect", false);
    set(s, "Raised", true);
    set(s, "BorderEdged", true);
    set(s, "URL", QStringLiteral("mailto:zentrale@example.org"));
    set(s, "BackColor", 0x00C0FFu);
    set(s, "ForeColor", 0x800000u);

    PropertyBag b;
    ASSERT_TRUE(form.save(QStringLiteral("KuvButtonMenu"), -1, &b).ok());
    // Eighteen properties were set away from their defaults, so the bag holds one entry for each.
    EXPECT_EQ(b.size(), 18);
    // The two frame flags are stored as 16-bit integers.
    EXPECT_EQ(b.value(QStringLiteral("Raised")).metaType().id(), QMetaType::Short);
    // True is stored as -1, a 16-bit value with all bits set, not as 1. Reading it back as a bool
    // still gives true, which the Raised check on the copy covers.
    EXPECT_EQ(b.value(QStringLiteral("Raised")).toInt(), -1);

    // The copy has another name, so its caption 4711 can only come from the bag and not from the
    // name fallback.
    ComControlSite* c = button(100, 30, QStringLiteral("Copy"), &b);
    ASSERT_TRUE(c);
    EXPECT_EQ(get(c, "Caption").toString(), QStringLiteral("4711"));
    EXPECT_EQ(get(c, "PicturePosition").toInt(), int(gbBOTTOM));
    // QPixmap has no equality operator; converted to QImage, the pictures are compared by their
    // pixels.
    EXPECT_EQ(get(c, "Picture").value<QPixmap>().toImage(), pic.toImage());
    EXPECT_EQ(get(c, "PictureSize").toInt(), int(size16x16)); // stored as is, size not recomputed
    EXPECT_EQ(get(c, "PictureWidth").toInt(), 17);
    EXPECT_EQ(get(c, "PictureHeight").toInt(), 18);
    EXPECT_EQ(get(c, "PictureHover").value<QPixmap>().toImage(), hover.toImage());
    EXPECT_FALSE(get(c, "Enabled").toBool());
    const QFont g = get(c, "Font").value<QFont>();
    EXPECT_EQ(g.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(g.pointSizeF(), 12.0);
    EXPECT_TRUE(g.bold());
    EXPECT_EQ(get(c, "MouseIcon").value<QPixmap>().toImage(), icon.toImage());
    EXPECT_EQ(get(c, "MousePointer").toInt(), 99);
    EXPECT_FALSE(get(c, "ShowBorderOnFocus").toBool());
    EXPECT_FALSE(get(c, "ShowFocusRect").toBool());
    EXPECT_TRUE(get(c, "Raised").toBool());
    EXPECT_TRUE(get(c, "BorderEdged").toBool());
    EXPECT_EQ(get(c, "URL").toString(), QStringLiteral("mailto:zentrale@example.org"));
    // The low byte of an OLE colour is red and the third byte blue: 0x00C0FF is red 255, green
    // 192, blue 0, an orange, and 0x800000 a dark blue.
    EXPECT_EQ(get(c, "BackColor").value<quint32>(), 0x00C0FFu);
    EXPECT_EQ(get(c, "ForeColor").value<quint32>(), 0x800000u);
}

TEST_F(KuvButton, DamagedEntryCostsOnlyItself)
{
    PropertyBag b{{QStringLiteral("PictureWidth"), QStringLiteral("wide")},
                  {QStringLiteral("Caption"), QStringLiteral("Nacht")},
                  {QStringLiteral("Enabled"), true}};
    ComError e;
    ComControlSite* s = form.add(QString::fromLatin1(kProgId), QStringLiteral("B"), -1, &b, &e);
    ASSERT_TRUE(s);
    // Error 13 is a type mismatch: "wide" is no number. The error is reported through e while add
    // still returns the control, with the default width and the other entries loaded.
    EXPECT_EQ(e.number, 13);
    EXPECT_EQ(get(s, "PictureWidth").toInt(), 32);
    EXPECT_EQ(get(s, "Caption").toString(), QStringLiteral("Nacht"));
}

TEST_F(KuvButton, PictureSizeRuleSetsTheDrawnSize)
{
    ComControlSite* s = button();
    ASSERT_TRUE(s);
    auto size = [&] { return QSize(get(s, "PictureWidth").toInt(), get(s, "PictureHeight").toInt()); };

    set(s, "PictureSize", int(size16x16));
    EXPECT_EQ(size(), QSize(16, 16));
    set(s, "PictureSize", int(sizeDefault)); // no picture
    EXPECT_EQ(size(), QSize(32, 32));
    set(s, "Picture", solid(48, 48, Qt::red)); // its own size
    EXPECT_EQ(size(), QSize(48, 48));
    set(s, "PictureWidth", 20);
    // A direct write changes one dimension and leaves the other: the height stays at the picture's
    // 48 even though the rule is still sizeDefault.
    EXPECT_EQ(size(), QSize(20, 48));
    set(s, "PictureSize", int(sizeCustom));
    // sizeCustom computes nothing and keeps the size in force, here 20 by 48.
    EXPECT_EQ(size(), QSize(20, 48));
    set(s, "PictureSize", int(sizeDefault));
    set(s, "Picture", QPixmap()); // cleared: as without a picture
    EXPECT_EQ(size(), QSize(32, 32));
    set(s, "PictureSize", int(size32x32));
    set(s, "Picture", solid(48, 40, Qt::red)); // other rules ignore the picture's size
    EXPECT_EQ(size(), QSize(32, 32));
}

TEST_F(KuvButton, EveryWriteIsReportedAndMostRepaint)
{
    ComControlSite* s = button(60, 20);
    RecordingPropertyChanges changed(s);
    ASSERT_TRUE(s);
    set(s, "Caption", QString());
    show();
    // Drops what the caption write and the showing may have recorded, so that the list starts with
    // the first write of the table.
    changed.clear();
    // Many of these values equal the current ones, such as Enabled true and Raised false. A setter
    // that returned early on an unchanged value would leave its name out of the recorded list.
    const struct {
        const char* name;
        QVariant value;
    } writes[] = {{"Enabled", true},           {"MousePointer", 2},       {"MouseIcon", solid(8, 8, Qt::red)},
                  {"ShowBorderOnFocus", true}, {"ShowFocusRect", true},   {"Raised", false},
                  {"BorderEdged", false},      {"URL", QString()},        {"Caption", QString()},
                  {"PicturePosition", 1},      {"Picture", QPixmap()},    {"PictureWidth", 32},
                  {"PictureHeight", 32},       {"PictureSize", 1},        {"PictureHover", QPixmap()},
                  {"ForeColor", 0x80000012u},  {"BackColor", 0x8000000Fu}, {"Font", get(s, "Font")}};
    QStringList expected;
    for (const auto& w : writes) {
        set(s, w.name, w.value);
        expected << QString::fromLatin1(w.name);
    }
    // Comparing whole lists checks the order too, and that each write is reported exactly once
    // under its own name.
    EXPECT_EQ(changed.names(), expected);

    // Raised shows at the next repaint only; BackColor at once.
    set(s, "Raised", true);
    EXPECT_EQ(at(s, 0, 0), kFace);
    dispatch::call(s, QStringLiteral("Refresh"));
    EXPECT_EQ(at(s, 0, 0), kHighlight);
    set(s, "BackColor", 0x0000FFu);
    // Pixel (5, 5) lies inside the frame, and with the caption emptied above no text can cover the
    // background there.
    EXPECT_EQ(at(s, 5, 5), QColor(Qt::red));
}

TEST_F(KuvButton, WritesRepaintWithoutRunningPendingEvents)
{
    // Hosts write these from inside their own handlers: an event run in the
    // middle would act on a half-done handler.
    ComControlSite* s = button(60, 20);
    ASSERT_TRUE(s);
    // The button must be on the screen first: Qt ignores a repaint of a hidden widget, and the
    // writes would then prove nothing.
    show();
    // Raised is not in this table because its write waits for the next repaint.
    const struct {
        const char* name;
        QVariant value;
    } writes[] = {{"Enabled", false},         {"ShowBorderOnFocus", false}, {"ShowFocusRect", false},
                  {"BorderEdged", true},      {"Caption", QStringLiteral("4711")}, {"PicturePosition", 0},
                  {"Picture", solid(8, 8, Qt::red)}, {"PictureWidth", 16},     {"PictureHeight", 16},
                  {"PictureSize", 0},         {"ForeColor", 0x0000FFu},     {"BackColor", 0x00FF00u},
                  {"Font", QFont(QStringLiteral("DejaVu Serif"))}};
    for (const auto& w : writes) {
        // The queued call belongs to context, which lives for one round. Qt discards the call when
        // context is destroyed, so it cannot write to the ran of a round that is over.
        QObject context;
        bool ran = false;
        // A queued call runs when events are processed, not here, so ran turns true during the
        // write below if a setter lets the event loop run.
        QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
        set(s, w.name, w.value);
        EXPECT_FALSE(ran) << w.name;
        QCoreApplication::processEvents();
        // Shows that the call really was waiting; without this, the check before it would also
        // pass if the call had never been queued.
        EXPECT_TRUE(ran) << w.name;
    }
    // The last write shows at once all the same.
    EXPECT_EQ(at(s, 5, 5), QColor(Qt::green));
}
