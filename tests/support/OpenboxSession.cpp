#include "tests/support/OpenboxSession.h"

#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/X11TestEnvironment.h"

namespace quillarbor::testing {

namespace {

using namespace std::chrono_literals;
using platform::x11test::waitUntil;

// Maps the probe again until openbox has framed it (WM_STATE set); the probe is gone after.
bool framesProbe(platform::XcbConnection& x)
{
    const xcb_window_t probe = xcb_generate_id(x.get());
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, probe, x.root(), 0, 0, 16, 16, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const bool framed = waitUntil(
        [&] {
            if (x.property(probe, x.atom("WM_STATE"), x.atom("WM_STATE"))) {
                return true;
            }
            xcb_unmap_window(x.get(), probe);
            xcb_map_window(x.get(), probe);
            xcb_flush(x.get());
            return waitUntil([] { return false; }, 100ms);
        },
        10s);
    xcb_destroy_window(x.get(), probe);
    xcb_flush(x.get());
    return framed;
}

} // namespace

OpenboxSession::OpenboxSession(const std::vector<std::string>& staleRootProperties)
{
    platform::XcbConnection x;
    if (!x.isOpen()) {
        problem_ = "there is no X server to manage (DISPLAY is unset or cannot be opened)";
        return;
    }
    std::vector<std::string> cleared { "_NET_SUPPORTING_WM_CHECK", "_NET_CURRENT_DESKTOP" };
    cleared.insert(cleared.end(), staleRootProperties.begin(), staleRootProperties.end());
    for (const std::string& name : cleared) {
        xcb_delete_property(x.get(), x.root(), x.atom(name));
    }
    xcb_flush(x.get());
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
    process_.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!process_.waitForStarted(5000)) {
        problem_ = "openbox is not installed";
        return;
    }
    installed_ = true;
    // Its start-up announcement of the desktop reaches only windows mapped after it.
    if (!waitUntil(
            [&] {
                return x.cardinal(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).has_value()
                    && x.cardinal(x.root(), x.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL).has_value();
            },
            10s)) {
        problem_ = "openbox did not announce itself on the root window";
        return;
    }
    if (!framesProbe(x)) {
        problem_ = "openbox did not take up a window";
        return;
    }
    running_ = true;
}

OpenboxSession::~OpenboxSession()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        process_.waitForFinished(5000);
    }
}

} // namespace quillarbor::testing
