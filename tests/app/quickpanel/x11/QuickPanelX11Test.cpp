#include "app/core/AutomaticPaste.h"
#include "app/core/PasteboardTypes.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelSearchField.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/shell/AppAppearance.h"
#include "app/shell/AppModel.h"
#include "base/Settings.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11HotKeys.h"
#include "platform/x11/X11PanelFocus.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11SyntheticInput.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Workspace.h"
#include "tests/app/core/EntryFixtures.h"
#include "tests/platform/x11/KeyReceiver.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::KeyReceiver;
using platform::x11test::waitUntil;

bool xdotool(const std::vector<std::string>& arguments)
{
    std::optional<platform::x11test::ProcessResult> result
        = platform::x11test::runProgram("xdotool", arguments);
    return result && result->exitCode == 0;
}

// The whole desktop as the user sees it, saved for a look.
void screenshot(const std::string& name)
{
    QCoreApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    const QImage image = screen->grabWindow(0).toImage();
    EXPECT_TRUE(image.save(
        folder + QStringLiteral("/quickpanel-") + QString::fromStdString(name) + QStringLiteral(".png")));
}

class QuickPanelX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::optional<std::string> reason = platform::x11test::displaySkipReason()) {
            GTEST_SKIP() << *reason;
        }
        platform::XcbConnection x;
        // A window manager of an earlier test leaves its root properties behind; without them
        // the wait below sees when this one has finished starting, and its start-up announcement
        // of the desktop cannot reach a panel that is already open.
        for (const char* name : { "_NET_SUPPORTING_WM_CHECK", "_NET_CURRENT_DESKTOP" }) {
            xcb_delete_property(x.get(), x.root(), x.atom(name));
        }
        xcb_flush(x.get());
        openbox_.setProcessChannelMode(QProcess::ForwardedChannels);
        openbox_.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        if (!openbox_.waitForStarted(5000)) {
            GTEST_SKIP() << "openbox is not installed";
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                return x.cardinal(x.root(), x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).has_value()
                    && x.cardinal(x.root(), x.atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL).has_value();
            },
            10s));
        setenv("QUILLARBOR_TESTING", "1", 1);
        setenv("QUILLARBOR_APP_SUPPORT", (folder_ / "Support").c_str(), 1);
    }
    void TearDown() override
    {
        controller.reset();
        model.reset();
        if (openbox_.state() != QProcess::NotRunning) {
            openbox_.terminate();
            openbox_.waitForFinished(5000);
        }
    }

    void build(const std::vector<std::string>& texts)
    {
        pasteboard.emplace();
        workspace.emplace();
        auto created = AppModel::create(
            { *pasteboard, *workspace, session, mainThread, scheduler, settings, processEnvironment });
        ASSERT_TRUE(created) << (created ? "" : created.error());
        model = std::move(*created);
        const auto now = std::chrono::system_clock::now();
        for (std::size_t i = texts.size(); i-- > 0;) {
            ClipboardEntry entry
                = testing::capturedTextEntry(texts[i], now - std::chrono::minutes(3 * i + 1));
            entry.sourceApplication = SourceApplication { "Text Editor", "org.gnome.TextEditor", std::nullopt,
                SourceApplication::Attribution::declared };
            model->history().insert(entry);
        }
        paster.emplace(*pasteboard, *workspace, input, scheduler,
            AutomaticPaste::Options { static_cast<std::int32_t>(getpid()),
                [this] { return controller && controller->panelHasKeyboard(); } });
        QuickPanelServices services { *workspace, screens, windows, scheduler };
        services.focus = &focus;
        services.automaticPaste = &*paster;
        services.ownProcessIdentifier = static_cast<std::int32_t>(getpid());
        controller = std::make_unique<QuickPanelController>(*model, std::move(services));
        // Super+Alt+V: Control and Option of the stored shortcut.
        ASSERT_EQ(hotKeys.registerHotKey(1, 9, 4096 | 2048,
                      [this] {
                          if (model->isQuickPanelVisible() && !controller->isDismissing()) {
                              controller->dismiss(true);
                          } else {
                              controller->show();
                          }
                      }),
            std::nullopt);
    }

    bool open()
    {
        return xdotool({ "key", "super+alt+v" }) && waitUntil([&] {
            return controller->window()->isVisible() && focus.focusedWindow() == controller->window()->winId()
                && controller->root()->carousel().hasFocus();
        });
    }

    testing::TemporaryDirectory folder_;
    QProcess openbox_;
    base::Settings settings;
    platform::FakeSessionState session;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    std::optional<platform::X11Pasteboard> pasteboard;
    std::optional<platform::X11Workspace> workspace;
    platform::X11Screens screens;
    platform::X11WindowList windows;
    platform::X11PanelFocus focus;
    platform::X11SyntheticInput input;
    platform::X11HotKeys hotKeys;
    std::optional<AutomaticPaste> paster;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelX11Test, TheHotKeyOpensTheStripTypingSearchesEnterPastesIntoThePreviousWindow)
{
    build({ "Meeting notes: ship the quick panel on Thursday", "https://example.org/release-plan",
        "git commit -m \"Tighten the paste flow\"", "beta feedback from the design review",
        "SELECT * FROM history;", "Remember the milk",
        "A much longer paragraph of text that goes on to show how a card wraps its body "
        "over several lines and ends with an ellipsis when it runs out of room." });
    KeyReceiver helper;
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(waitUntil([&] { return focus.focusedWindow() == helper.window(); }, 5s))
        << "openbox gives the new window the focus";

    ASSERT_TRUE(open()) << "Super+Alt+V raises the panel and it takes the keyboard";
    // 1280 x 800: 34% is 272 points, raised to 300, along the bottom edge.
    EXPECT_EQ(controller->window()->geometry(), QRect(0, 500, 1280, 300));
    ASSERT_TRUE(controller->previousApplication());
    waitUntil([] { return false; }, 800ms);
    screenshot("cards-light");

    ASSERT_TRUE(xdotool({ "type", "--delay", "30", "beta" }));
    ASSERT_TRUE(waitUntil([&] { return model->quickSearchQuery() == "beta"; }));
    EXPECT_TRUE(controller->view()->isSearchPresented());
    ASSERT_TRUE(waitUntil([&] { return controller->root()->searchField().hasFocus(); }));
    EXPECT_EQ(controller->root()->searchField().text(), QStringLiteral("beta"));
    EXPECT_EQ(controller->view()->entries().size(), 1u);
    waitUntil([] { return false; }, 200ms);
    screenshot("search-light");

    ASSERT_TRUE(xdotool({ "type", "--delay", "30", "zzz" }));
    ASSERT_TRUE(waitUntil([&] { return controller->view()->entries().empty(); }));
    waitUntil([] { return false; }, 200ms);
    screenshot("empty-light");

    ASSERT_TRUE(xdotool({ "key", "Escape" }));
    ASSERT_TRUE(waitUntil([&] {
        return !controller->view()->isSearchPresented() && controller->view()->entries().size() == 7;
    }));
    EXPECT_TRUE(controller->window()->isVisible()) << "Escape in the search only clears it";

    ASSERT_TRUE(xdotool({ "key", "Right" }));
    ASSERT_TRUE(waitUntil([&] { return controller->view()->primaryIndex() == 1; }));

    // Enter pastes the second card into the helper, which gets the keyboard back.
    ASSERT_TRUE(waitUntil([&] { return focus.focusedWindow() == controller->window()->winId(); }));
    ASSERT_TRUE(xdotool({ "key", "Return" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
    std::vector<platform::x11test::KeyEvent> presses = helper.presses(2);
    ASSERT_GE(presses.size(), 2u);
    EXPECT_EQ(presses.back().symbol, 0x76u) << "V";
    EXPECT_NE(presses.back().state & XCB_MOD_MASK_CONTROL, 0u);
    EXPECT_EQ(pasteboard->string(std::string(pasteboardTypes::string)), "https://example.org/release-plan");
    EXPECT_EQ(focus.focusedWindow(), helper.window()) << "the keyboard went back to the helper";

    // A click elsewhere closes the panel.
    ASSERT_TRUE(open());
    EXPECT_EQ(controller->window()->geometry(), QRect(0, 500, 1280, 300));
    ASSERT_TRUE(xdotool({ "mousemove", "200", "150", "click", "1" }));
    ASSERT_TRUE(
        waitUntil([&] { return !model->isQuickPanelVisible() && !controller->window()->isVisible(); }));

    // The dark look.
    applyAppAppearance("dark");
    ASSERT_TRUE(open());
    waitUntil([] { return false; }, 800ms);
    screenshot("cards-dark");
    ASSERT_TRUE(xdotool({ "type", "--delay", "30", "git" }));
    ASSERT_TRUE(waitUntil([&] { return controller->view()->entries().size() == 1; }));
    waitUntil([] { return false; }, 200ms);
    screenshot("search-dark");
    ASSERT_TRUE(xdotool({ "key", "Escape", "Escape" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
    applyAppAppearance("light");
}

TEST_F(QuickPanelX11Test, TheMenuKeyOpensTheCardMenuAndItsActionRuns)
{
    build({ "First card on the strip", "Second card, soon a favourite", "Third card" });
    ASSERT_TRUE(open());
    ASSERT_TRUE(xdotool({ "key", "Right" }));
    ASSERT_TRUE(waitUntil([&] { return controller->view()->primaryIndex() == 1; }));
    const std::string chosen = controller->view()->entries().at(1)->fingerprint;

    ASSERT_TRUE(xdotool({ "key", "Menu" }));
    ASSERT_TRUE(waitUntil([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    })) << "the menu key opens the card menu";
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("QuickPanelContextMenu"));
    EXPECT_TRUE(controller->window()->isVisible()) << "the panel stays while its menu is open";
    QuickPanelCarousel& carousel = controller->root()->carousel();
    const QRect card(carousel.mapToGlobal(carousel.cardRect(1).topLeft()), carousel.cardRect(1).size());
    EXPECT_TRUE(card.contains(menu->geometry().topLeft()) || card.contains(menu->geometry().bottomLeft()))
        << "the menu opens at the selected card";
    waitUntil([] { return false; }, 300ms);
    screenshot("menu-light");

    QAction* favourite = nullptr;
    for (QAction* action : menu->actions()) {
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        if (action->text() == QStringLiteral("Add Selected to Favorites")) {
            favourite = action;
        }
    }
    ASSERT_NE(favourite, nullptr);
    // Keyboard first: walk down to the row and take it with Return.
    const auto rows = menu->actions();
    const auto row = std::find(rows.begin(), rows.end(), favourite) - rows.begin();
    for (qsizetype i = 0; i <= row; ++i) {
        ASSERT_TRUE(xdotool({ "key", "Down" }));
    }
    ASSERT_TRUE(waitUntil([&] { return menu->activeAction() == favourite; }));
    ASSERT_TRUE(xdotool({ "key", "Return" }));
    ASSERT_TRUE(waitUntil([&] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        const auto& entries = controller->view()->entries();
        return std::any_of(entries.begin(), entries.end(),
            [&](const ClipboardEntry* entry) { return entry->isPinned && entry->fingerprint == chosen; });
    })) << "the chosen action ran";
    EXPECT_TRUE(controller->window()->isVisible());
    ASSERT_TRUE(xdotool({ "key", "Escape" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
}

} // namespace
} // namespace quillarbor
