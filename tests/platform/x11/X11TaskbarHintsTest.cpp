#include "platform/x11/X11TaskbarHints.h"
#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/X11TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace quillarbor::platform {
namespace {

// A request the hints sent the window manager for one window: a desktop or a state change.
struct Request {
    xcb_atom_t type = XCB_NONE;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const Request&) const = default;
};

bool byTypeAndState(const Request& a, const Request& b)
{
    return std::tie(a.type, a.second) < std::tie(b.type, b.second);
}

// The test plays the window manager on the bare display: it withdraws and manages one window
// by writing the properties a window manager writes, and reads the requests sent to the root.
class TaskbarHintsRace : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(wm_.get(), wm_.root(), XCB_CW_EVENT_MASK, &rootMask);
        window_ = xcb_generate_id(wm_.get());
        xcb_create_window(wm_.get(), XCB_COPY_FROM_PARENT, window_, wm_.root(), 0, 0, 32, 32, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        wm_.sync();
    }

    void TearDown() override
    {
        if (window_ != XCB_NONE) {
            xcb_destroy_window(wm_.get(), window_);
            wm_.sync();
        }
    }

    xcb_atom_t atom(const char* name) const { return wm_.atom(name); }

    void setCardinal(const char* name, xcb_atom_t type, std::vector<std::uint32_t> values)
    {
        xcb_change_property(wm_.get(), XCB_PROP_MODE_REPLACE, window_, atom(name), type, 32,
            static_cast<std::uint32_t>(values.size()), values.data());
    }

    void remove(const char* name) { xcb_delete_property(wm_.get(), window_, atom(name)); }

    // The window manager's writes reach the hints, the hints act on them, and their requests
    // reach the window manager: each step is a round trip, so nothing is left in flight.
    std::vector<Request> deliver()
    {
        wm_.sync();
        (void)hints_.currentDesktop();
        hints_.handleEvents();
        (void)hints_.currentDesktop();
        wm_.sync();
        std::vector<Request> requests;
        while (xcb_generic_event_t* event = xcb_poll_for_event(wm_.get())) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->window == window_) {
                    const std::uint32_t* data = message->data.data32;
                    requests.push_back(message->type == atom("_NET_WM_DESKTOP")
                            ? Request { message->type, data[0], 0 }
                            : Request { message->type, data[0], data[1] });
                }
            }
            std::free(event);
        }
        return requests;
    }

    XcbConnection wm_;
    X11TaskbarHints hints_;
    xcb_window_t window_ = XCB_NONE;
};

TEST_F(TaskbarHintsRace, WhatAWithdrawalRemovedIsAskedForOnceTheWindowIsManagedAgain)
{
    const xcb_atom_t wmState = atom("WM_STATE");
    const xcb_atom_t netState = atom("_NET_WM_STATE");
    const xcb_atom_t desktop = atom("_NET_WM_DESKTOP");
    const xcb_atom_t sticky = atom("_NET_WM_STATE_STICKY");
    const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
    struct Case {
        const char* name;
        // What the window manager does after the hints were set on the unmapped window.
        std::function<void()> manage;
        std::vector<Request> expected;
    };
    const std::vector<Case> cases {
        { "managed with what was set",
            [&] {
                setCardinal("WM_STATE", wmState, { 1, 0 });
            },
            {} },
        { "a late withdrawal removed the desktop and the states, then the window was managed",
            [&] {
                remove("_NET_WM_DESKTOP");
                remove("_NET_WM_STATE");
                setCardinal("WM_STATE", wmState, { 0, 0 });
                EXPECT_TRUE(deliver().empty()) << "asked again while still withdrawn";
                setCardinal("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, { 0 });
                setCardinal("WM_STATE", wmState, { 1, 0 });
            },
            { { desktop, 0xFFFFFFFF, 0 }, { netState, 1, above }, { netState, 1, sticky } } },
        { "only the desktop lost",
            [&] {
                setCardinal("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, { 2 });
                setCardinal("WM_STATE", wmState, { 1, 0 });
            },
            { { desktop, 0xFFFFFFFF, 0 } } },
    };
    for (const Case& race : cases) {
        SCOPED_TRACE(race.name);
        remove("WM_STATE");
        remove("_NET_WM_STATE");
        remove("_NET_WM_DESKTOP");
        deliver();
        hints_.setKeepAbove(window_, true, false);
        hints_.setSticky(window_, true, false);
        // The server has the hints before the window manager acts, as when mapping follows.
        (void)hints_.currentDesktop();
        race.manage();
        std::vector<Request> requests = deliver();
        std::sort(requests.begin(), requests.end(), byTypeAndState);
        std::vector<Request> expected = race.expected;
        std::sort(expected.begin(), expected.end(), byTypeAndState);
        EXPECT_EQ(requests, expected);
        // Asked once: later changes of the window's state are the window manager's and the user's.
        setCardinal("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, { 1 });
        setCardinal("WM_STATE", wmState, { 1, 0 });
        EXPECT_TRUE(deliver().empty());
    }
}

TEST_F(TaskbarHintsRace, AChoiceMadeAfterMappingIsTheOneAskedForAgain)
{
    const xcb_atom_t wmState = atom("WM_STATE");
    hints_.setSticky(window_, true, false);
    // The user turns all desktops off while the window manager is still taking the window up.
    hints_.setSticky(window_, false, true);
    (void)hints_.currentDesktop();
    deliver();
    remove("_NET_WM_DESKTOP");
    setCardinal("WM_STATE", wmState, { 1, 0 });
    std::vector<Request> requests = deliver();
    std::sort(requests.begin(), requests.end(), byTypeAndState);
    // The window manager never dropped the sticky state from the property here: asked off.
    std::vector<Request> expected { { atom("_NET_WM_DESKTOP"), hints_.currentDesktop(), 0 },
        { atom("_NET_WM_STATE"), 0, atom("_NET_WM_STATE_STICKY") } };
    std::sort(expected.begin(), expected.end(), byTypeAndState);
    EXPECT_EQ(requests, expected);
}

TEST_F(TaskbarHintsRace, ANoticeFromTheMappingBeforeIsNotTakenForTheNewOne)
{
    const xcb_atom_t wmState = atom("WM_STATE");
    hints_.setSticky(window_, true, false);
    (void)hints_.currentDesktop();
    setCardinal("WM_STATE", wmState, { 1, 0 });
    wm_.sync();
    // The window manager's notice is read but not yet handled when the window is hidden and
    // shown again: it is about the mapping before, which the window manager still has.
    (void)hints_.currentDesktop();
    hints_.setSticky(window_, true, false);
    EXPECT_TRUE(deliver().empty());
    // Only now does the window manager withdraw the old mapping, dropping what was set, and
    // take up the new one without it.
    remove("_NET_WM_DESKTOP");
    remove("_NET_WM_STATE");
    remove("WM_STATE");
    setCardinal("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, { 0 });
    setCardinal("WM_STATE", wmState, { 1, 0 });
    std::vector<Request> requests = deliver();
    std::sort(requests.begin(), requests.end(), byTypeAndState);
    std::vector<Request> expected { { atom("_NET_WM_DESKTOP"), 0xFFFFFFFF, 0 },
        { atom("_NET_WM_STATE"), 1, atom("_NET_WM_STATE_STICKY") } };
    std::sort(expected.begin(), expected.end(), byTypeAndState);
    EXPECT_EQ(requests, expected);
}

} // namespace
} // namespace quillarbor::platform
