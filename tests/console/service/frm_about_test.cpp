/*
 * Drives the about dialog on a started core: its texts, its place, the trace question behind the
 * picture and the closing button. The fixture's main window lends the dialog its caption and
 * position. Each test calls Form_Load before it reads or clicks anything, and the rig's prompter
 * answers and records what the picture asks.
 */
#include "ServiceRig.h"

#include "console/service/frm_about.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace pultora::testing {
namespace {

class About : public ::testing::Test {
protected:
    ServiceRig rig;
    // Parent of the dialogs, which are locals of the tests: they are destroyed first and leave the
    // parent's child list, so main does not delete them again.
    QWidget main;
    About()
    {
        main.setWindowTitle(QStringLiteral("Pultora 2.0 - Zentrale 200"));
        main.move(400, 300);
    }
};

TEST_F(About, ShowsTheCaptionTheTextsAndTheBuild)
{
    frm_about about(*rig.core, &main, {3, 0, 12, "Copyright \xa9 Example"});
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), "Pultora 2.0 - Zentrale 200");
    EXPECT_EQ(about.Label1()->text(), "Pultora 2.0 - Zentrale 200");
    EXPECT_TRUE(about.Label1()->font().bold());
    EXPECT_EQ(about.Frame1()->title(), "Legal notice");
    EXPECT_EQ(about.Command1()->text(), "OK");
    EXPECT_EQ(about.lbl_legal()->text(), QString::fromUtf8("Copyright \u00a9 Example"));
    EXPECT_EQ(about.lbl_version()->text(), "Build: 3.0.12");
    for (const char* name : {"Label1", "Frame1", "lbl_version", "Picture2", "Command1"})
        EXPECT_NE(about.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_FALSE(about.Picture2()->pixmap().isNull());
    // 5610 x 3540 twips at 15 twips per pixel, and not resizable.
    EXPECT_EQ(about.size(), QSize(374, 236));
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST_F(About, OpensBesideTheMainWindowsCornerAlsoOffTheScreen)
{
    // 500 twips are 33 pixels at 15 twips per pixel.
    for (QPoint corner : {QPoint(400, 300), QPoint(3000, -20)}) {
        main.move(corner);
        frm_about about(*rig.core, &main);
        about.Form_Load();
        EXPECT_EQ(about.pos(), main.pos() + QPoint(33, 33));
    }
}

TEST_F(About, ThePictureAsksToSwitchTheTraceEachTimeAndTheWindowStays)
{
    frm_about about(*rig.core, &main);
    about.Form_Load();
    about.show();
    // Only the first question gets a Yes, which turns the trace off. The second click finds it off
    // and asks the opposite question, but without a prepared Yes nothing changes.
    rig.prompter->answerMsg(Msg::Yes);
    QTest::mouseClick(about.Picture2(), Qt::LeftButton);
    QTest::mouseClick(about.Picture2(), Qt::LeftButton);
    ASSERT_EQ(rig.prompter->prompts.size(), 2);
    EXPECT_EQ(rig.prompter->prompts[0].text, "Trace is on.\r\nChanging to off?");
    EXPECT_EQ(rig.prompter->prompts[1].text, "Trace is off.\r\nChanging to on?");
    EXPECT_FALSE(rig.core->TraceActive());
    // The rig stored "1" before the start, so the switch must reach the settings as well as the
    // running core.
    EXPECT_EQ(rig.core->GetSetting("Trace", "TraceOn"), "0");
    EXPECT_TRUE(about.isVisible());
}

TEST_F(About, TheButtonClosesTheWindow)
{
    frm_about about(*rig.core, &main);
    about.Form_Load();
    about.show();
    QTest::mouseClick(about.Command1(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
} // namespace pultora::testing
