#include "platform/x11/X11Workspace.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace quillarbor::platform {
namespace {

// Points the XDG data folders at a temporary folder for the test's life, so installed
// applications come from the test and never from the machine.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name)
    {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class X11WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        quillarbor::testing::writeFile(dataHome / "applications/quillarbor-test-editor.desktop",
            "[Desktop Entry]\nType=Application\nName[de]=Testeditor\nName=Test Editor\nExec=editor\n"
            "[Desktop Action New]\nName=New Window\n");
        quillarbor::testing::writeFile(dataDirs / "applications/viewer.desktop",
            "[Desktop Entry]\nGenericName=Image Viewer\nName = Picture Viewer\n");
        quillarbor::testing::writeFile(
            dataDirs / "applications/nameless.desktop", "[Desktop Entry]\nType=Application\n");
        quillarbor::testing::writeFile(dataDirs / "applications/org.example.Vault.desktop",
            "[Desktop Entry]\nType=Application\nName=Vault\nStartupWMClass=vault-app\n");
    }

    quillarbor::testing::TemporaryDirectory folder;
    std::filesystem::path dataHome = folder / "data-home";
    std::filesystem::path dataDirs = folder / "data-dirs";
    ScopedEnvironment home { "XDG_DATA_HOME", dataHome.string() };
    ScopedEnvironment dirs { "XDG_DATA_DIRS", dataDirs.string() };
};

TEST_F(X11WorkspaceTest, FrontmostApplicationComesFromTheActiveWindow)
{
    x11test::TestWindows windows;
    X11Workspace workspace;
    struct Case {
        std::string name;
        std::vector<std::string> windowClass;
        std::uint32_t pid;
        std::optional<RunningApplication> expected;
    };
    const std::vector<Case> cases {
        { "desktop file named after the instance", { "quillarbor-test-editor", "QuillarborTestEditor" }, 4242,
            RunningApplication { "Test Editor", "quillarbor-test-editor", 4242 } },
        { "desktop file named after the lower-cased class, in a system folder", { "viewer-main", "Viewer" },
            4343, RunningApplication { "Picture Viewer", "viewer", 4343 } },
        { "desktop file that names the class as its StartupWMClass", { "vault-app", "Vault-app" }, 4545,
            RunningApplication { "Vault", "org.example.Vault", 4545 } },
        { "no desktop file: the class plays the identifier", { "scratch", "ScratchPad" }, 4444,
            RunningApplication { "ScratchPad", "ScratchPad", 4444 } },
        { "desktop file without a name", { "nameless", "Nameless" }, 4545,
            RunningApplication { std::nullopt, "nameless", 4545 } },
        { "no window class", {}, 4646, RunningApplication { std::nullopt, std::nullopt, 4646 } },
        // As a Tk or plain Xlib client: named by its class and its desktop file all the same.
        { "a window that names no process", { "scratch", "ScratchPad" }, 0,
            RunningApplication { "ScratchPad", "ScratchPad", 0 } },
        { "a window that names no process, with a desktop file", { "viewer-main", "Viewer" }, 0,
            RunningApplication { "Picture Viewer", "viewer", 0 } },
        { "neither a process nor a class", {}, 0, std::nullopt },
    };
    for (const Case& c : cases) {
        windows.setActiveWindow(windows.create(c.windowClass, c.pid));
        EXPECT_EQ(workspace.frontmostApplication(), c.expected) << c.name;
    }
    windows.setActiveWindow(XCB_NONE);
    EXPECT_EQ(workspace.frontmostApplication(), std::nullopt) << "no active window";
}

TEST_F(X11WorkspaceTest, ApplicationNameIsTheDesktopFilesName)
{
    X11Workspace workspace;
    EXPECT_EQ(workspace.applicationName("quillarbor-test-editor"), "Test Editor");
    EXPECT_EQ(workspace.applicationName("viewer"), "Picture Viewer");
    EXPECT_EQ(workspace.applicationName("not-installed"), std::nullopt);
    EXPECT_EQ(workspace.applicationName("../data-dirs/applications/viewer"), std::nullopt);
    EXPECT_EQ(workspace.applicationName(""), std::nullopt);
}

TEST_F(X11WorkspaceTest, ActivationFocusesTheApplicationsWindow)
{
    x11test::TestWindows windows;
    X11Workspace workspace;
    xcb_window_t other = windows.create({ "other", "Other" }, 5001, true);
    xcb_window_t target = windows.create({ "target", "Target" }, 5002, true);
    ASSERT_TRUE(windows.focus(other));

    // No window manager runs on the private display, so the backend focuses the window itself.
    ASSERT_TRUE(x11test::waitUntil([&] {
        return workspace.activate({ "Target", "Target", 5002 }) && windows.focusedWindow() == target;
    }));
    EXPECT_FALSE(workspace.activate({ "Gone", "Gone", 5999 }));
    EXPECT_FALSE(workspace.activate({ "Nobody", std::nullopt, 0 }));
}

TEST_F(X11WorkspaceTest, ActivationAsksAWindowManagerThatSupportsIt)
{
    x11test::TestWindows windows;
    const XcbConnection& manager = windows.connection();
    xcb_window_t target = windows.create({ "target", "Target" }, 5102, true);
    // The test plays a window manager: it announces _NET_ACTIVE_WINDOW and takes the requests
    // that clients send to the root window.
    xcb_atom_t activeAtom = manager.atom("_NET_ACTIVE_WINDOW");
    xcb_change_property(manager.get(), XCB_PROP_MODE_REPLACE, manager.root(), manager.atom("_NET_SUPPORTED"),
        XCB_ATOM_ATOM, 32, 1, &activeAtom);
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(manager.get(), manager.root(), XCB_CW_EVENT_MASK, &redirect);
    manager.sync();

    X11Workspace workspace;
    ASSERT_TRUE(workspace.activate({ "Target", "Target", 5102 }));

    std::optional<xcb_window_t> requested;
    x11test::waitUntil([&] {
        manager.sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(manager.get())) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == activeAtom) {
                    requested = message->window;
                }
            }
            std::free(event);
        }
        return requested.has_value();
    });
    EXPECT_EQ(requested, target);
    xcb_delete_property(manager.get(), manager.root(), manager.atom("_NET_SUPPORTED"));
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(manager.get(), manager.root(), XCB_CW_EVENT_MASK, &none);
    manager.sync();
}

// Automatic paste gives up on a target that quit; one that exited but was not yet collected
// by its parent has quit as well.
TEST_F(X11WorkspaceTest, OnlyLiveProcessesAreRunning)
{
    X11Workspace workspace;
    EXPECT_TRUE(workspace.isRunning(static_cast<std::int32_t>(getpid())));
    EXPECT_FALSE(workspace.isRunning(0));
    EXPECT_FALSE(workspace.isRunning(-1));

    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    ASSERT_GT(child, 0);
    siginfo_t info {};
    // Returns once the child has exited and leaves it uncollected.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(workspace.isRunning(child)) << "exited, not yet collected";
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(workspace.isRunning(child)) << "collected";
}

} // namespace
} // namespace quillarbor::platform
