// Asking the window manager for a window's frame, on a private Xvfb: the
// manager is played by the test on a connection of its own, with the root
// window's properties a manager sets and, when it answers, a thread that
// takes each request and puts the frame on the window.
#include "platform/ui/FrameExtents.h"
#include "platform/ui/XcbAtom.h"
#include "tests/support/WaitFor.h"

#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace pultora::ui;

namespace {

// Gives each test an X server of its own with two connections: client is handed to the functions
// under test, manager sets the properties and answers. Window ids and atoms belong to the server,
// so values obtained on one connection hold on the other.
class FrameRequestOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            << "Xvfb is missing: scripts/setup.sh installs it";
        // With -displayfd 1 Xvfb picks a free display number itself and writes it to its standard
        // output, so no fixed number can clash with a running server. A line "7" becomes the
        // display ":7" below.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("640x480x24"), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
        // An Xvfb that ends early also ends the wait, rather than costing the full 10 s.
        ASSERT_TRUE(waitFor([&] { return xvfb.canReadLine() || xvfb.state() == QProcess::NotRunning; }, 10000));
        const QByteArray display = ":" + xvfb.readLine().trimmed();
        client = xcb_connect(display.constData(), nullptr);
        manager = xcb_connect(display.constData(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(client) || xcb_connection_has_error(manager));
        root = xcb_setup_roots_iterator(xcb_get_setup(client)).data->root;
        window = newWindow(client);
        check = internAtom(manager, "_NET_SUPPORTING_WM_CHECK");
        supported = internAtom(manager, "_NET_SUPPORTED");
        request = internAtom(manager, "_NET_REQUEST_FRAME_EXTENTS");
        extents = internAtom(manager, "_NET_FRAME_EXTENTS");
        marker = internAtom(manager, "FRAME_TEST_MARKER");
    }

    void TearDown() override
    {
        // The thread blocks waiting for events on the manager connection, so it is stopped and
        // joined before that connection is closed.
        if (answering.joinable()) {
            sendMarker();
            answering.join();
        }
        // TearDown runs even when SetUp gave up early, and then both may still be null.
        for (xcb_connection_t* c : {client, manager})
            if (c)
                xcb_disconnect(c);
        xvfb.terminate();
        if (!xvfb.waitForFinished(5000))
            xvfb.kill();
    }

    // The window is never mapped; it only has to exist to carry properties and be named in
    // messages.
    static xcb_window_t newWindow(xcb_connection_t* c)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          screen->root_visual, 0, nullptr);
        xcb_flush(c);
        return w;
    }
    void setWindowProperty(xcb_window_t on, xcb_window_t value)
    {
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &value);
    }
    void setSupported(const std::vector<xcb_atom_t>& atoms)
    {
        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.data());
        syncManager();
    }
    // What a running manager puts up: its check window naming itself, named on the root.
    void announceManager()
    {
        const xcb_window_t own = newWindow(manager);
        setWindowProperty(own, own);
        setWindowProperty(root, own);
    }
    // Makes a round trip: the server handles one connection's requests in order, so once this
    // reply is back, all that manager sent before is in force and visible to client.
    void syncManager()
    {
        std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    }

    // The manager answers each request with a frame of 4, 20, 5, 6 (left, top, right, bottom).
    void answer()
    {
        // Messages sent to the root with this mask go to the connections that selected it. The
        // round trip after the selection makes sure it holds before the client can send its first
        // request.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(manager, root, XCB_CW_EVENT_MASK, &mask);
        syncManager();
        answering = std::thread([this] {
            // A broken connection yields null, which ends the thread too.
            while (xcb_generic_event_t* e = xcb_wait_for_event(manager)) {
                bool done = false;
                // The top bit marks events made by a send request, as these are, so it is masked
                // off before the type is compared.
                if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                    if (m->type == request) {
                        ++requests;
                        // The property's order is left, right, top, bottom, while QMargins takes
                        // left, top, right, bottom: 4, 5, 20, 6 here is QMargins(4, 20, 5, 6) in
                        // the test.
                        const uint32_t frame[4] = {4, 5, 20, 6};
                        xcb_change_property(manager, XCB_PROP_MODE_REPLACE, m->window, extents, XCB_ATOM_CARDINAL, 32,
                                            4, frame);
                        xcb_flush(manager);
                    } else if (m->type == marker) {
                        ++markers;
                        // A marker sent with stop false is only counted, and the thread goes on
                        // answering.
                        done = stopping;
                    }
                }
                std::free(e);
                if (done)
                    break;
            }
        });
    }
    // A message the manager sees after every request the client sent before it.
    void sendMarker(bool stop = true)
    {
        // Set before the event leaves, so the thread finds the value meant for this marker when it
        // takes it.
        stopping = stop;
        xcb_client_message_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = marker;
        // Sent on the client connection, because order is kept only within one connection; from
        // manager it could overtake a request.
        xcb_send_event(client, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, reinterpret_cast<const char*>(&ev));
        xcb_flush(client);
    }
    // Every request the client sent so far has reached the manager.
    bool managerCaughtUp()
    {
        // Read before the marker is sent, or the thread might count it first and the wait would
        // never see a rise. Needs answer() to have been called, since nothing else counts markers.
        const int seen = markers;
        sendMarker(false);
        return waitFor([&] { return markers > seen; }, 10000);
    }

    QProcess xvfb;
    xcb_connection_t* client = nullptr;
    xcb_connection_t* manager = nullptr;
    xcb_window_t root = 0, window = 0;
    xcb_atom_t check = 0, supported = 0, request = 0, extents = 0, marker = 0;
    std::thread answering;
    // Written by the answering thread and read by the test's.
    std::atomic<int> requests{0}, markers{0};
    std::atomic<bool> stopping{false};
};

TEST_F(FrameRequestOnX, OnlyARunningManagerThatListsTheRequestIsAsked)
{
    const xcb_atom_t other = internAtom(manager, "_NET_WM_STATE");
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool answers;
    };
    const Case cases[] = {
        {"no manager", [] {}, false},
        {"a manager without the request", [&] { announceManager(); setSupported({other}); }, false},
        {"a manager with the request", [&] { announceManager(); setSupported({other, request}); }, true},
        {"an ended manager's properties",
         [&] {
             const xcb_window_t gone = newWindow(manager);
             setWindowProperty(gone, gone);
             setWindowProperty(root, gone);
             // The root still names the window and the request is still listed, but the window no
             // longer exists, so the properties alone must not count as a running manager.
             xcb_destroy_window(manager, gone);
             setSupported({request});
         },
         false},
        {"a check window that does not name itself",
         [&] {
             // This window exists but carries no check property of its own, unlike the one
             // announceManager() makes.
             const xcb_window_t own = newWindow(manager);
             setWindowProperty(root, own);
             setSupported({request});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one root window, so each starts without what the case before it put
        // there.
        xcb_delete_property(manager, root, check);
        xcb_delete_property(manager, root, supported);
        c.setUp();
        // The question is asked on the other connection, so manager's changes must have reached
        // the server first; in the first case nothing else sends the deletions.
        syncManager();
        EXPECT_EQ(managerAnswersFrameExtents(client, root), c.answers);
    }
}

TEST_F(FrameRequestOnX, AManagerThatAnswersIsAskedAndOneThatCannotIsNot)
{
    answer();
    announceManager();
    const xcb_atom_t other = internAtom(manager, "_NET_WM_STATE");
    setSupported({other});
    EXPECT_EQ(requestFrameExtents(client, root, window, 500), std::nullopt);
    // A count of 0 proves something only once the marker, sent after any request the client made,
    // has come through.
    ASSERT_TRUE(managerCaughtUp());
    EXPECT_EQ(requests, 0);

    setSupported({other, request});
    // The same manager now lists the request, so exactly one message goes out and its frame comes
    // back.
    EXPECT_EQ(requestFrameExtents(client, root, window, 10000), QMargins(4, 20, 5, 6));
    ASSERT_TRUE(managerCaughtUp());
    EXPECT_EQ(requests, 1);
}

} // namespace
