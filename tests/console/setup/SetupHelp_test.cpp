// F1 in the settings dialog opens the help at the topic of the page shown.
#include "SetupRig.h"

#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace pultora;
using namespace pultora::testing;

// F1 must lead to one shell call whose argument is the help file's URL with the topic as its
// fragment: Combo1 on page 0 gives "#context-1005". The last case presses F1 on the tab bar
// itself, which takes the topic of the page shown.
TEST(SetupHelp, F1OnAnElementOfEachPageOpensThatPagesTopic)
{
    const struct {
        int tab;
        const char* element;
        int context;
    } cases[] = {
        {0, "Combo1", 1005},      {1, "BLF_caption_0", 1007}, {2, "MsgTxt_0", 1008},
        {3, "TxtKeyCode_0", 1006}, {4, "txt_email", 1009},    {5, "txtTln", 1019},
        {2, "Tab1", 1008},
    };
    SetupRig rig;
    rig.write(rig.file("Language/English.html"), "<html></html>");
    rig.start();
    auto d = rig.open();
    d->show();
    // The elements get focus and key presses below, so the window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    const QString help = QUrl::fromLocalFile(rig.file("Language/English.html")).toString();
    for (const auto& c : cases) {
        child<QTabBar>(d.get(), "Tab1")->setCurrentIndex(c.tab);
        QWidget* element = child<QWidget>(d.get(), c.element);
        ASSERT_TRUE(element) << c.element;
        element->setFocus();
        // Emptied for each case, so the count of one below covers this key press alone.
        rig.shell->calls.clear();
        QTest::keyClick(element, Qt::Key_F1);
        ASSERT_EQ(rig.shell->calls.size(), 1) << c.element;
        EXPECT_EQ(rig.shell->calls[0].arguments,
                  QStringList{help + QStringLiteral("#context-%1").arg(c.context)})
            << c.element;
    }
    EXPECT_TRUE(rig.prompter->prompts.isEmpty());
}
