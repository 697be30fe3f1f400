#include "app/ui/WindowPresentation.h"

#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Workspace.h"
#include "platform/x11/XcbConnection.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/OpenboxTest.h"

#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// Our window and two other applications' windows side by side under openbox; a drop point
// hands the activation to the window under it, or leaves it here.
class WindowYieldX11Test : public testing::OpenboxTest {
protected:
    void SetUp() override
    {
        OpenboxTest::SetUp();
        if (!ready()) {
            return;
        }
        clients_.emplace();
    }

    void TearDown() override
    {
        WindowPresentation::instance().setDesktop(nullptr, nullptr, -1);
        clients_.reset();
        OpenboxTest::TearDown();
    }

    // A client window of another process, placed at `x`, once the window list has its frame.
    xcb_window_t client(std::uint32_t pid, int x)
    {
        const xcb_window_t window = clients_->create({ "client", "Client" }, pid, true);
        const std::uint32_t place[] = { static_cast<std::uint32_t>(x), 300 };
        xcb_configure_window(
            clients_->connection().get(), window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        clients_->connection().sync();
        EXPECT_TRUE(platform::x11test::waitUntil([&] { return frame(window).has_value(); }));
        return window;
    }

    std::optional<QRectF> frame(xcb_window_t window) const
    {
        if (std::optional<platform::WindowInfo> info = windows_.window(window);
            info && info->isOnScreen == true) {
            return info->bounds;
        }
        return std::nullopt;
    }

    // The window manager's active window.
    xcb_window_t active() const
    {
        const platform::XcbConnection& x = clients_->connection();
        return x.cardinal(x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }

    bool makeOursActive(QWidget& ours)
    {
        ours.show();
        ours.raise();
        ours.activateWindow();
        return platform::x11test::waitUntil(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    }

    std::optional<platform::x11test::TestWindows> clients_;
    platform::X11WindowList windows_;
    platform::X11Workspace workspace_;
};

TEST_F(WindowYieldX11Test, TheWindowUnderTheDropPointBecomesActiveAndTheCompletionAlwaysRuns)
{
    QWidget ours;
    ours.setGeometry(40, 40, 240, 160);
    const xcb_window_t left = client(4001, 400);
    const xcb_window_t right = client(4002, 800);
    ASSERT_TRUE(makeOursActive(ours));
    WindowPresentation& presentation = WindowPresentation::instance();
    presentation.setDesktop(&windows_, &workspace_, ::getpid());
    const QPoint leftCentre = frame(left)->center().toPoint();
    const QPoint rightCentre = frame(right)->center().toPoint();

    struct Case {
        const char* name;
        std::optional<QPoint> point;
        // The window that ends active; none: ours stays active.
        std::optional<xcb_window_t> becomesActive;
    };
    const std::vector<Case> cases {
        { "over the right client", rightCentre, right },
        { "over the left client", leftCentre, left },
        { "over our own window", ours.frameGeometry().center(), std::nullopt },
        { "over the bare desktop", QPoint(700, 700), std::nullopt },
        { "without a point", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(makeOursActive(ours));
        int completions = 0;
        presentation.yieldActivation(c.point, 0, [&] { ++completions; });
        ASSERT_TRUE(platform::x11test::waitUntil([&] { return completions > 0; }, 5s));
        if (c.becomesActive) {
            EXPECT_TRUE(platform::x11test::waitUntil([&] { return active() == *c.becomesActive; }));
            EXPECT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        } else {
            EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
        }
        platform::x11test::waitUntil([] { return false; }, 100ms);
        EXPECT_EQ(completions, 1) << "the completion runs once";
    }

    // While another application is active there is nothing of ours to hand over.
    ASSERT_TRUE(clients_->focus(left));
    ASSERT_TRUE(platform::x11test::waitUntil(
        [] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }));
    bool completed = false;
    presentation.yieldActivation(rightCentre, 0, [&] { completed = true; });
    EXPECT_TRUE(completed) << "at once";
}

} // namespace
} // namespace quillarbor
