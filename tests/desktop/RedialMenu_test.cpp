// The redial list of the call bar's right-button menu on the real console:
// a number dialled by a BLF key while a call is answered is listed there once
// its party rings, and choosing it - by keyboard or by mouse - dials it again.
#include "tests/desktop/DesktopConsole.h"

#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

using List = QList<QByteArray>;

class RedialMenu : public DesktopConsole {
protected:
    void SetUp() override
    {
        if (!setUpWithRelay())
            return;
        // One BLF page whose first key is extension 101.
        writeKeyFile("[BLF1]\r\n0=101\x7FMeier\r\n");
        if (HasFatalFailure())
            return;
        writeSettings("[Blf1]\r\nBLF_Show=1\r\nCaption=Front desk\r\n[Blf2]\r\nBLF_Show=0\r\n", true);
    }

    bool rightClick(const QPoint& at)
    {
        return x.instantClick(at, 3) && x.waitForMenu();
    }

    // The call bar's empty space below its groups, in the main window.
    QPoint callBarSpace(quint64 main) const
    {
        const QRect c = x.client(main);
        return c.topLeft() + QPoint(c.width() / 2, 290);
    }

    // Answers an offered call with Space and consults extension 101 by its BLF key.
    void consultByBlfKey(quint64 main, quint64 page, int ref)
    {
        sim->offerCall(ref, 11, "0891234");
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.activate(main));
        ASSERT_TRUE(x.type({"space"}));
        ASSERT_TRUE(sentCount(1));
        ASSERT_TRUE(settled());
        ASSERT_TRUE(x.activate(page));
        const QRect keys = x.client(page);
        // A tap: press and release reach the console together.
        ASSERT_TRUE(x.instantClick(keys.topLeft() + QPoint(25, 12)));
        // The consultation and the digits; the system reports 101 ringing.
        ASSERT_TRUE(waitFor([&] { return sim->exchange.dialled.contains("101"); }));
        ASSERT_TRUE(settled());
    }
};

TEST_F(RedialMenu, NumberOfABlfKeyConsultationIsDialledAgainFromTheCallBarMenu)
{
    const quint64 main = startConsole();
    ASSERT_NE(main, 0u);
    const quint64 page = x.findWindow(QStringLiteral("^Front desk$"));
    ASSERT_NE(page, 0u);
    ASSERT_TRUE(linkedAndSettled());
    sim->attendantIn.clear();
    consultByBlfKey(main, page, 148);
    if (HasFatalFailure())
        return;
    sim->attendantIn.clear();
    const int dialled = int(sim->exchange.dialled.size());

    // By keyboard, after an instant right click: the menu's sixth item is
    // Redial; Right opens it, Return takes its first number.
    const QPoint at = callBarSpace(main);
    ASSERT_TRUE(rightClick(at));
    ASSERT_TRUE(x.type({"Down", "Down", "Down", "Down", "Down", "Down", "Right"}));
    // The submenu comes up a moment after its item opens it.
    ASSERT_TRUE(x.waitForMenus(2));
    ASSERT_TRUE(x.type({"Return"}));
    ASSERT_TRUE(waitFor([&] { return sim->exchange.dialled.size() > dialled; }));
    EXPECT_EQ(sim->exchange.dialled.mid(dialled), List{"101"});
    // Digits travel as 0x40 + their value, 0 as ten.
    ASSERT_FALSE(sent().isEmpty());
    EXPECT_EQ(sent().constLast(), "45 41 4A 41");
    sim->attendantIn.clear();

    // By mouse, tap by tap: a tap on Redial opens it; the number beside it is tapped.
    ASSERT_TRUE(rightClick(at));
    // Redial is the sixth row of about 22 pixels.
    const int redialRow = at.y() + 5 * 22 + 12;
    ASSERT_TRUE(x.instantClick(QPoint(at.x() + 40, redialRow)));
    ASSERT_TRUE(x.waitForMenus(2));
    ASSERT_TRUE(x.instantClick(QPoint(at.x() + 150, redialRow)));
    ASSERT_TRUE(waitFor([&] { return sim->exchange.dialled.size() > dialled + 1; }));
    EXPECT_EQ(sim->exchange.dialled.mid(dialled), (List{"101", "101"}));
    ASSERT_FALSE(sent().isEmpty());
    EXPECT_EQ(sent().constLast(), "45 41 4A 41");
}

} // namespace
} // namespace desktop
