/*
 * Exercises ServiceCommands as the caller of three services: the support text, the about window
 * and the calendar lookup. The fixture hands it callbacks and a finder instead of fixed values, so
 * a test can change link, windows or contacts after make() and see the change in the next call.
 */
#include "ServiceRig.h"

#include "CardListFinder.h"
#include "console/service/ServiceCommands.h"
#include "console/service/frm_about.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace pultora::testing {
namespace {

class Service : public ::testing::Test {
protected:
    ServiceRig rig;
    CardListFinder contacts;
    // An empty optional stands for a Windows version that could not be read.
    std::optional<WindowsVersionInfo> windows = WindowsVersionInfo{2, 5, 1, "Service Pack 2", 0};
    SupportFacts link;

    // The callbacks capture the fixture, so the returned object must not outlive it.
    std::unique_ptr<ServiceCommands> make()
    {
        return std::make_unique<ServiceCommands>(
            *rig.core, [this] { return link; }, contacts, [this] { return windows; },
            ProgramVersion{2, 0, 7, "notice"});
    }
};

TEST_F(Service, SupportTextTakesTheLinkValuesAtEachRequest)
{
    auto service = make();
    link.systemText = "R17";
    link.interfaceType = 7;
    link.softphoneText = "USB";
    // Argument 1 gives a text with CR LF line ends, while 2 writes them as %0D%0A.
    const QByteArray first = service->Make_SupportText(1);
    EXPECT_TRUE(first.startsWith("Support request for: Pultora 2.0\r\n\r\n"));
    EXPECT_TRUE(first.contains("\r\nSoftware Version: 2.0.7\r\nUsed System Software: R17\r\n"));
    EXPECT_TRUE(first.contains("\r\nUsed Interface: 7 - Quorvel:USB\r\n"));
    EXPECT_TRUE(first.contains("\r\nUsed Windows: WIN XP ProService Pack 2\r\n"));
    // softphoneText still holds "USB", but type 6 is printed without it, unlike type 7 above.
    link.interfaceType = 6;
    windows.reset();
    const QByteArray second = service->Make_SupportText(2);
    EXPECT_TRUE(second.contains("%0D%0AUsed Interface: 6%0D%0A"));
    EXPECT_TRUE(second.contains("%0D%0AUsed Windows: WIN_OLD%0D%0A"));
    // Only the second request, made after windows was reset, shows the error box. Its text is
    // still produced, with WIN_OLD as the version.
    ASSERT_EQ(rig.prompter->prompts.size(), 1);
    EXPECT_EQ(rig.prompter->prompts[0].text, "Error reading Windows version :\r\nError API");
}

TEST_F(Service, AboutWindowIsModalAndGoneWhenClosed)
{
    auto service = make();
    QWidget main;
    main.setWindowTitle("Main");
    bool wasModal = false;
    // Queued beforehand because Show_frm_about does not return until the window is closed. The
    // timer fires in the window's own event loop, inspects it and clicks it shut.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frm_about*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        wasModal = about->isModal() && about->windowTitle() == "Main";
        about->Command1()->click();
    });
    service->Show_frm_about(&main);
    EXPECT_TRUE(wasModal);
    // Not merely hidden: no about window may remain among the children of main, or one more would
    // pile up at each call.
    EXPECT_EQ(main.findChild<frm_about*>(), nullptr);
}

TEST_F(Service, CalendarGoesThroughTheContactFinder)
{
    auto service = make();
    // Filled after make(), so this also shows that the service searches the fixture's own finder
    // and not an earlier copy of its cards.
    contacts.cards = {{"Berger", "Anna Berger", {"anna@example.com"}, "https://cal.example.com/anna", ""}};
    service->getUserAppointments("anna@example.com", "Berger");
    ASSERT_EQ(rig.shell->calls.size(), 1);
    EXPECT_EQ(rig.shell->calls[0].arguments, QStringList({"https://cal.example.com/anna"}));
}

} // namespace
} // namespace pultora::testing
