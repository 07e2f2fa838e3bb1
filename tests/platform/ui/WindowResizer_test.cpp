/*
 * Attaches a WindowResizer to a window, resizes the window and compares the resulting geometry of
 * its child controls. The size at attaching, or a design size passed along, is the base that the
 * scale factors are taken from. With no controls given, the resizer switches the window's layout
 * on and off instead.
 */
#include "platform/ui/WindowResizer.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pultora::ui;

namespace {

struct ScaleCase {
    QSize base, now;
    QRect control, expected;
};

} // namespace

// Edges scale with the window and round half to even, so neighbours keep their
// gap; a control never shrinks below one pixel.
TEST(WindowResizer, ScalesTheControlsEdgesWithTheWindow)
{
    // First row: the factors are 2 across and 3 down, so left 10 and right 30 become 20 and 60,
    // top 10 and bottom 30 become 30 and 90. Last row: the edges 1 and 1.2 both round to 1, and
    // the empty size is raised to 1.
    const ScaleCase cases[] = {
        {{100, 100}, {200, 300}, {10, 10, 20, 20}, {20, 30, 40, 60}},
        {{100, 100}, {150, 150}, {1, 3, 3, 5}, {2, 4, 4, 8}},       // edges 1.5 -> 2, 4.5 -> 4, 6, 12
        {{100, 100}, {50, 50}, {5, 7, 1, 1}, {2, 4, 1, 1}},         // edges 2.5 -> 2, 3.5 -> 4; height 0 -> 1
        {{100, 100}, {10, 10}, {10, 10, 2, 2}, {1, 1, 1, 1}},
    };
    for (const ScaleCase& c : cases) {
        QWidget window;
        // The base size must be in place before attach, which is given no design size here.
        window.resize(c.base);
        auto* control = new QWidget(&window);
        control->setGeometry(c.control);
        WindowResizer resizer;
        resizer.attach(&window, {control});
        window.show();
        window.resize(c.now);
        // Delivers events still queued by the resize before the geometry is read.
        QApplication::sendPostedEvents();
        EXPECT_EQ(control->geometry(), c.expected) << c.now.width() << " " << c.control.x();
    }
}

TEST(WindowResizer, ADesignSizeScalesAtOnceAndDetachedControlsStay)
{
    QWidget window;
    window.resize(200, 200);
    auto* control = new QWidget(&window);
    control->setGeometry(10, 10, 40, 40);
    WindowResizer resizer;
    // The window is already twice the design size, so attaching itself doubles 10 to 20 and 40 to
    // 80, with no resize needed.
    resizer.attach(&window, {control}, QSize(100, 100));
    EXPECT_TRUE(resizer.attached());
    EXPECT_EQ(control->geometry(), QRect(20, 20, 80, 80));
    resizer.detach();
    EXPECT_FALSE(resizer.attached());
    window.show();
    // Would double the control once more if the resizer still followed the window.
    window.resize(400, 400);
    QApplication::sendPostedEvents();
    EXPECT_EQ(control->geometry(), QRect(20, 20, 80, 80));
}

// Without controls of its own the window's layout follows it while attached.
TEST(WindowResizer, WithoutControlsTheLayoutFollowsWhileAttached)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QWidget(&window));
    WindowResizer resizer;
    EXPECT_EQ(resizer.hWnd(), WId(0));
    resizer.attach(&window);
    EXPECT_TRUE(layout->isEnabled());
    // Asking for the id forces Qt to create the native window, so the handle can be non-zero
    // without showing it.
    window.winId();
    EXPECT_NE(resizer.hWnd(), WId(0));
    resizer.detach();
    EXPECT_FALSE(layout->isEnabled());
    EXPECT_EQ(resizer.hWnd(), WId(0));
}
