// The main window with the own phone book as the console composes them: the
// book lists into the window's result list at start and answers the VIP test
// of offered calls.
#include "BookFixture.h"
#include "console/app/PhoneBookScreens.h"
#include "console/window/frm_main.h"
#include "platform/com/ComRegistry.h"
#include "platform/ui/ListControl.h"
#include "tests/console/window/WindowFixture.h"

#include <QGuiApplication>

using namespace pultora;
using namespace pultora::testing;

namespace {

class WindowBook : public BookFixture {};

// The phone books reach the window, the window calls the own phone book.
struct WindowWithBook {
    explicit WindowWithBook(ConsoleCore& core)
        : registry(core.paths().App_Path), companions(log, core), calls(core.Keycodes()), books(core, registry, w),
          w(core, parts())
    {
    }
    MainWindowParts parts()
    {
        MainWindowParts p(link, books.own(), companions, calls.control);
        p.workArea = [] { return QRect(0, 0, 1280, 1024); };
        return p;
    }
    ComRegistry registry;
    CallLog log;
    LinkLifecycle link;
    RecordingCompanions companions;
    QuietCalls calls;
    PhoneBookScreens books;
    frm_main w;
};

TEST_F(WindowBook, ListsTheBookAtStartAndRecognisesVipCallers)
{
    makeBook(3);
    WindowWithBook made(*core);
    frm_main& w = made.w;
    w.directory().Check_PhoneBook();
    ASSERT_EQ(w.roListBox1().rowCount(), 3);
    EXPECT_EQ(w.roListBox1().rowText(1),
              "Abel 0\tCompany 0\t0890000000\t01710000000\t0300000000\tp0@example.com\t1\tI\t");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Entry 0 is a VIP, entry 1 is not.
    EXPECT_TRUE(w.directory().Dao_findPhoneNumber(fixture::GeneratedEntry(0)[8].toLatin1()));
    EXPECT_FALSE(w.directory().Dao_findPhoneNumber(fixture::GeneratedEntry(1)[8].toLatin1()));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowBook, MissingBookAtStartIsReportedAndTheListStaysEmpty)
{
    WindowWithBook made(*core);
    frm_main& w = made.w;
    w.directory().Check_PhoneBook();
    EXPECT_EQ(w.roListBox1().rowCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Error: unable to open database file");
}

} // namespace
