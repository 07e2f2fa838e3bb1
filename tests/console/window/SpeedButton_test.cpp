/*
 * Checks how the main window treats the speed button and the display keys when the control factory
 * hands it plain fake widgets. The factory runs while frm_main is being constructed, so the button
 * it catches is known before Form_Load. Pressing the fake's mouse signal then drives the window's
 * menu as the real control would.
 */
#include "FakePictureButton.h"
#include "WindowFixture.h"

#include "platform/ui/MenuBar.h"

#include <QMenu>

using namespace pultora;
using namespace pultora::testing;

namespace {
class SpeedButton : public WindowFixture {};
} // namespace

TEST_F(SpeedButton, RightButtonDownPopsUpTheSpeedMenuWithTheStoredTexts)
{
    setting("Setup", "MsgTxt1", "Please call back");
    makeWindow();
    FakePictureButton* speed = nullptr;
    MainWindowParts parts = recordingParts();
    parts.controls = [&](const QString&, const QString& name, int, QWidget* parent, QString*) -> QWidget* {
        auto* b = new FakePictureButton(parent);
        // The window names its controls itself; the factory just notes which one was asked for as
        // SpeedBt.
        if (name == "SpeedBt")
            speed = b;
        return b;
    };
    frm_main w(*core, parts);
    w.Form_Load();
    ASSERT_NE(speed, nullptr);
    ui::MenuItem& root = w.MenuBar1().item("MenuPopupSpeed");
    // Button 1 is the left one and must leave the menu closed; button 2 opens it.
    emit speed->MouseDown(1, 0, 3, 3);
    EXPECT_FALSE(root.menu()->isVisible());
    emit speed->MouseDown(2, 0, 3, 3);
    EXPECT_TRUE(root.menu()->isVisible());
    EXPECT_TRUE(w.MenuBar1().item("MsgSP1").isVisible());
    EXPECT_EQ(w.MenuBar1().item("MsgSP1").caption(), "Please call back");
    root.menu()->hide();
}

TEST_F(SpeedButton, SpeedButtonAndDisplayKeysShowNoFocusFrameOrRectangle)
{
    makeWindow();
    MainWindowParts parts = recordingParts();
    parts.controls = [](const QString&, const QString&, int, QWidget* parent, QString*) -> QWidget* {
        return new FakePictureButton(parent);
    };
    frm_main w(*core, parts);
    // FakePictureButton declares none of the four properties, so the values read below were set on
    // it from outside its class.
    for (const char* name : {"SpeedBt", "KuvButtonMenu_0", "KuvButtonMenu_1", "KuvButtonMenu_2"}) {
        const QWidget* b = w.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->property("ShowFocusRect"), QVariant(false)) << name;
        EXPECT_EQ(b->property("ShowBorderOnFocus"), QVariant(false)) << name;
        EXPECT_EQ(b->property("PictureWidth"), QVariant(16)) << name;
        EXPECT_EQ(b->property("PictureHeight"), QVariant(16)) << name;
    }
}
