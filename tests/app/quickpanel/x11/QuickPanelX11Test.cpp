#include "app/localization/Localization.h"
#include "app/model/AppModel.h"
#include "app/model/HotKeyConfiguration.h"
#include "app/pasteboard/AutomaticPaste.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelPasteNotice.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelSearchField.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "app/ui/FontEngines.h"
#include "base/Settings.h"
#include "platform/fake/FakeDesktopServices.h"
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
#include "tests/app/entry/EntryFixtures.h"
#include "tests/platform/x11/DropReceiver.h"
#include "tests/platform/x11/KeyReceiver.h"
#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/OpenboxTest.h"
#include "tests/support/TemporaryDirectory.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <map>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using platform::x11test::DropReceiver;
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

class QuickPanelX11Test : public testing::OpenboxTest {
protected:
    void SetUp() override
    {
        OpenboxTest::SetUp();
        if (!ready()) {
            return;
        }
        setenv("QUILLARBOR_TESTING", "1", 1);
        setenv("QUILLARBOR_APP_SUPPORT", (folder_ / "Support").c_str(), 1);
    }
    void TearDown() override
    {
        controller.reset();
        model.reset();
        OpenboxTest::TearDown();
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
        services.preferences = &preferences;
        services.ownProcessIdentifier = static_cast<std::int32_t>(getpid());
        services.keySymbols = [this](std::uint32_t keycode) { return hotKeys.unshiftedKeySymbol(keycode); };
        services.userEventTime = [this] { return hotKeys.currentPressTime(); };
        controller = std::make_unique<QuickPanelController>(*model, std::move(services));
        // Super+Alt+V: Control and Option of the stored shortcut.
        ASSERT_EQ(hotKeys.registerHotKey(1, 9, 4096 | 2048,
                      [this] {
                          pressTimes.push_back(hotKeys.currentPressTime());
                          if (model->isQuickPanelVisible() && !controller->isDismissing()) {
                              controller->dismiss(true);
                          } else {
                              controller->show();
                          }
                      }),
            std::nullopt);
    }

    // The helper has the keyboard and the window manager has named it the active window: what
    // the panel remembers as the window to paste back into. Openbox sets the two one after the
    // other, so a hot key sent between them, on a loaded machine, finds no active window yet.
    bool helperIsActive(const KeyReceiver& helper)
    {
        return waitUntil(
            [&] {
                return focus.focusedWindow() == helper.window()
                    && workspace->activeWindow() == helper.window();
            },
            10s);
    }

    bool open()
    {
        return xdotool({ "key", "super+alt+v" }) && waitUntil([&] {
            return controller->window()->isVisible() && focus.focusedWindow() == controller->window()->winId()
                && controller->root()->carousel().hasFocus();
        });
    }

    testing::TemporaryDirectory folder_;
    base::Settings settings;
    platform::FakeSessionState session;
    // The desktop's wishes; reduced motion off unless a test turns it on.
    platform::FakeDesktopPreferences preferences;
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
    // The press time the hot key's action saw, one per press.
    std::vector<std::uint32_t> pressTimes;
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
    ASSERT_TRUE(helperIsActive(helper)) << "openbox gives the new window the focus";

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
    // The search worker's answer for the whole word comes after the query: the strip may still
    // hold the matches of "b".
    EXPECT_TRUE(waitUntil([&] { return controller->view()->entries().size() == 1u; }))
        << controller->view()->entries().size() << " cards";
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

// Ctrl on the real keyboard shows the digits of the first nine cards while it is held, and
// the pointer resting on a card washes it.
TEST_F(QuickPanelX11Test, CtrlHeldShowsTheCardDigitsAndThePointerWashesTheCardUnderIt)
{
    build({ "Meeting notes: ship the quick panel on Thursday", "https://example.org/release-plan",
        "git commit -m \"Tighten the paste flow\"", "beta feedback from the design review",
        "SELECT * FROM history;", "Remember the milk" });
    KeyReceiver helper;
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(helperIsActive(helper));
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        ASSERT_TRUE(open());
        QuickPanelCarousel& strip = controller->root()->carousel();
        waitUntil([] { return false; }, 800ms);
        EXPECT_FALSE(strip.wantsBadges());

        ASSERT_TRUE(xdotool({ "keydown", "ctrl" }));
        EXPECT_TRUE(waitUntil([&] { return strip.wantsBadges() && strip.badgeOpacity() == 1; }));
        screenshot(std::string("badges-") + appearance);
        ASSERT_TRUE(xdotool({ "keyup", "ctrl" }));
        EXPECT_TRUE(waitUntil([&] { return !strip.wantsBadges() && strip.badgeOpacity() == 0; }));
        EXPECT_TRUE(controller->window()->isVisible()) << "Ctrl alone chooses nothing";

        const QPoint card = strip.mapToGlobal(strip.cardRect(1).center());
        ASSERT_TRUE(xdotool({ "mousemove", std::to_string(card.x()), std::to_string(card.y()) }));
        const Uuid second = controller->view()->entryIDs()[1];
        EXPECT_TRUE(waitUntil([&] {
            return strip.hoveredEntry() == second && strip.hoverWash(second) > 0.0175;
        })) << "a pointer jumping onto the card washes it";
        screenshot(std::string("hover-") + appearance);
        ASSERT_TRUE(xdotool({ "key", "Escape" }));
        ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
        ASSERT_TRUE(xdotool({ "mousemove", "5", "5" }));
    }
    applyAppAppearance("light");
}

TEST_F(QuickPanelX11Test, APanelBuiltAheadOpensInItsOwnWindowLookingAsOneBuiltAtTheHotKey)
{
    const std::vector<std::string> texts { "Meeting notes: ship the quick panel on Thursday",
        "https://example.org/release-plan", "会議のメモ: 日本語の資料を木曜日までに", "Remember the milk" };
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        std::vector<QImage> looks;
        // Built at the hot key; built ahead; built ahead with the fonts its cards loaded let go,
        // as the launch does once the preparation has ended.
        enum class Way { atTheHotKey, ahead, aheadFontsLetGo };
        for (const Way way : { Way::atTheHotKey, Way::ahead, Way::aheadFontsLetGo }) {
            SCOPED_TRACE(int(way));
            const bool prepared = way != Way::atTheHotKey;
            build(texts);
            if (prepared) {
                controller->prepareFirstOpening(std::chrono::milliseconds(0));
                ASSERT_TRUE(waitUntil([&] { return controller->isPreparedForFirstOpening(); }, 5s));
                EXPECT_FALSE(controller->window()->isVisible());
            }
            if (way == Way::aheadFontsLetGo) {
                letGoOfLoadedFonts();
            }
            const WId built = controller->window()->internalWinId();
            EXPECT_EQ(built != 0, prepared);
            ASSERT_TRUE(open());
            if (prepared) {
                EXPECT_EQ(controller->window()->winId(), built) << "the window made ahead is the one mapped";
            }
            waitUntil([] { return false; }, 800ms);
            const QRect frame = controller->window()->geometry();
            looks.push_back(QGuiApplication::primaryScreen()
                                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                .toImage());
            if (way == Way::aheadFontsLetGo) {
                screenshot(std::string("prepared-") + appearance);
            }
            ASSERT_TRUE(xdotool({ "key", "Escape" }));
            ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
            hotKeys.unregisterHotKey(1);
            controller.reset();
            paster.reset();
            model.reset();
        }
        EXPECT_EQ(looks[0], looks[1]);
        EXPECT_EQ(looks[0], looks[2]) << "the cards drawn ahead read the same once their fonts are let go";
    }
    applyAppAppearance("light");
}

// Openbox runs no compositor: nothing blends the panel's window with the desktop beneath, and
// a pixel the panel leaves clear is black on the screen. Sampled while it opens and closes, ten
// times over, the panel's band shows only the desktop beneath and the panel, never black.
TEST_F(QuickPanelX11Test, WithoutACompositorNoFrameOfAnOpeningOrClosingIsBlack)
{
    build({ "Meeting notes: ship the quick panel on Thursday", "https://example.org/release-plan",
        "beta feedback from the design review", "Remember the milk" });
    // The desktop beneath: one colour, far from black, under the whole band.
    QWidget desktop(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    desktop.setAutoFillBackground(true);
    QPalette colours = desktop.palette();
    colours.setColor(QPalette::Window, QColor(70, 150, 90));
    desktop.setPalette(colours);
    desktop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    desktop.show();
    ASSERT_TRUE(waitUntil([&] { return desktop.isVisible(); }));
    waitUntil([] { return false; }, 300ms);

    const QRect band(0, 500, 1280, 300);
    const auto blackShare = [&] {
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, band.x(), band.y(), band.width(), band.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        std::int64_t black = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                black += qRed(line[x]) < 12 && qGreen(line[x]) < 12 && qBlue(line[x]) < 12;
            }
        }
        return double(black) / double(image.width() * image.height());
    };
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        for (int opening = 0; opening < 5; ++opening) {
            SCOPED_TRACE(std::string(appearance) + " opening " + std::to_string(opening));
            bool finished = false;
            QMetaObject::Connection connection = QObject::connect(controller.get(),
                &QuickPanelController::quickPanelDidFinishOpening, [&] { finished = true; });
            controller->show();
            double worst = 0;
            int samples = 0;
            bool midway = false;
            // Frame after frame until the opening has finished and a few frames more.
            for (int after = 0; after < 4;) {
                QCoreApplication::processEvents();
                worst = std::max(worst, blackShare());
                ++samples;
                if (opening == 0 && !midway && controller->root()->drawerOpenness() > 0.4) {
                    midway = true;
                    screenshot(std::string("no-compositor-opening-") + appearance);
                }
                if (finished && controller->window()->isVisible()) {
                    ++after;
                }
                ASSERT_LT(samples, 2000) << "the opening never finished";
            }
            QObject::disconnect(connection);
            EXPECT_LE(worst, 0.01) << "black on " << worst * 100 << " % of the band, worst of " << samples;
            if (opening == 0) {
                screenshot(std::string("no-compositor-") + appearance);
            }
            controller->dismiss(true);
            worst = 0;
            while (controller->window()->isVisible() || controller->isDismissing()) {
                QCoreApplication::processEvents();
                worst = std::max(worst, blackShare());
                ASSERT_LT(++samples, 4000) << "the closing never ended";
            }
            EXPECT_LE(worst, 0.01) << "closing: black on " << worst * 100 << " % of the band";
        }
    }
    applyAppAppearance("light");
}

// Enter pastes into the window the user came from, and the panel opened again right after has
// the keyboard on its cards, whether the drawer closes in its motion or, with the desktop asking
// for reduced motion, at once: then the window goes in the same turn as the commit, before Qt
// has seen the keyboard leave it. Each case opens, pastes and opens again at once three times.
TEST_F(QuickPanelX11Test, EnterPastesIntoThePreviousWindowAndTheNextOpeningHasTheKeyboardWithAndWithoutMotion)
{
    build({ "first card", "second card", "third card" });
    struct Case {
        const char* name;
        bool reduceMotion;
    };
    for (const Case& test : { Case { "reduced motion", true }, Case { "animated", false } }) {
        SCOPED_TRACE(test.name);
        preferences.set(platform::ColorScheme::light, test.reduceMotion);
        KeyReceiver helper;
        ASSERT_TRUE(helper.start());
        ASSERT_TRUE(helperIsActive(helper));
        // How far the drawer was open when the window went: closed by its motion, or fully open
        // when it went at once.
        struct HideWatch final : QObject {
            explicit HideWatch(QuickPanelController& controller) : controller(controller) { }
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Hide) {
                    openness.push_back(controller.root()->drawerOpenness());
                }
                return QObject::eventFilter(watched, event);
            }
            QuickPanelController& controller;
            std::vector<double> openness;
        } hides(*controller);
        controller->window()->installEventFilter(&hides);
        const auto pastes = [](const std::vector<platform::x11test::KeyEvent>& presses) {
            return std::ranges::count_if(presses, [](const platform::x11test::KeyEvent& press) {
                return press.symbol == 0x76u && (press.state & XCB_MOD_MASK_CONTROL) != 0;
            });
        };
        for (std::ptrdiff_t round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(open()) << "the panel has the keyboard on its cards";
            ASSERT_TRUE(xdotool({ "key", "Return" }));
            ASSERT_TRUE(waitUntil(
                [&] { return !controller->window()->isVisible() && !controller->isPasting(); }, 5s));
            std::vector<platform::x11test::KeyEvent> presses;
            ASSERT_TRUE(waitUntil([&] {
                presses = helper.presses(0);
                return pastes(presses) >= round;
            })) << "Ctrl+V reached the previous window";
            EXPECT_EQ(pastes(presses), round) << "one keystroke per commit";
            EXPECT_TRUE(!controller->pasteNotice() || controller->pasteNotice()->isHidden())
                << controller->pasteNotice()->text().toStdString();
            EXPECT_EQ(pasteboard->string(std::string(pasteboardTypes::string)), "first card");
            EXPECT_EQ(focus.focusedWindow(), helper.window()) << "the keyboard went back to it";
            ASSERT_EQ(hides.openness.size(), std::size_t(round));
            if (test.reduceMotion) {
                EXPECT_EQ(hides.openness.back(), 1.0) << "the window went at once, without the motion";
            } else {
                EXPECT_LT(hides.openness.back(), 0.05) << "the window went at the end of the motion";
            }
        }
        controller->window()->removeEventFilter(&hides);
    }
}

TEST_F(QuickPanelX11Test, APasteReachesAWindowThatNamesNoProcessAndAFailedOneIsSaidAtOnce)
{
    build({ "for the Tk window", "second note" });
    // A plain X program: no _NET_WM_PID on its window.
    KeyReceiver helper(false);
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(helperIsActive(helper));

    ASSERT_TRUE(open());
    // Named by its window class alone: the paste goes to the window, not to a process.
    ASSERT_TRUE(controller->previousApplication());
    EXPECT_EQ(controller->previousApplication()->processIdentifier, 0) << "the window names no process";
    EXPECT_TRUE(controller->previousApplication()->identifier);
    EXPECT_EQ(controller->previousWindow(), helper.window());
    ASSERT_TRUE(xdotool({ "key", "Return" }));
    ASSERT_TRUE(
        waitUntil([&] { return !controller->window()->isVisible() && !controller->isPasting(); }, 3s));
    std::vector<platform::x11test::KeyEvent> presses = helper.presses(2);
    ASSERT_GE(presses.size(), 2u);
    EXPECT_EQ(presses.back().symbol, 0x76u) << "V";
    EXPECT_NE(presses.back().state & XCB_MOD_MASK_CONTROL, 0u);
    EXPECT_EQ(pasteboard->string(std::string(pasteboardTypes::string)), "for the Tk window");
    EXPECT_EQ(focus.focusedWindow(), helper.window());
    EXPECT_TRUE(!controller->pasteNotice() || controller->pasteNotice()->isHidden());

    // The window goes away while the panel is open: nothing can be pasted, and the screen says
    // so where the panel was.
    ASSERT_TRUE(open());
    helper.quit();
    ASSERT_TRUE(xdotool({ "key", "Right", "Return" }));
    ASSERT_TRUE(
        waitUntil([&] { return controller->pasteNotice() && controller->pasteNotice()->isVisible(); }, 3s));
    EXPECT_EQ(controller->pasteNotice()->text(),
        QString::fromStdString(localized("Copied. Focus the destination and press Ctrl+V to paste.")));
    const QRect notice = controller->pasteNotice()->geometry();
    EXPECT_TRUE(QRect(0, 500, 1280, 300).contains(notice)) << "over the bottom of the screen";
    EXPECT_EQ(pasteboard->string(std::string(pasteboardTypes::string)), "second note");
    waitUntil([] { return false; }, 300ms);
    screenshot("paste-notice");
}

TEST_F(QuickPanelX11Test, TheMenuKeyOpensTheCardMenuAndItsActionRuns)
{
    build({ "First card on the strip", "Second card, soon a favourite", "Third card" });
    ASSERT_TRUE(open());
    ASSERT_TRUE(xdotool({ "key", "Right" }));
    ASSERT_TRUE(waitUntil([&] { return controller->view()->primaryIndex() == 1; }));
    const std::string chosen = controller->view()->entries().at(1)->fingerprint.str();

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

// A real pointer drag of a card onto another client's window: the drop carries the entry,
// the panel stays open while the cards travel and closes after the drop, and the keyboard goes
// back to the window the user came from.
TEST_F(QuickPanelX11Test, ACardDraggedOntoAnotherWindowDropsItsEntryAndClosesThePanel)
{
    build({ "Dragged onto the other window", "Second card", "Third card" });
    DropReceiver target;
    ASSERT_TRUE(target.start());
    KeyReceiver helper;
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(helperIsActive(helper));
    ASSERT_TRUE(open());
    waitUntil([] { return false; }, 700ms);

    // Watch the drag from the panel's side without changing what the controller does with it.
    QuickPanelWindow& panel = *controller->window();
    int began = 0;
    bool stayedOpen = true;
    auto onBegan = panel.onContentDragBegan;
    panel.onContentDragBegan = [&, onBegan] {
        ++began;
        onBegan();
        // While the card travels, the panel holds on, and the strip is seen mid-drag.
        QTimer::singleShot(400, [&] {
            stayedOpen = stayedOpen && model->isQuickPanelVisible() && controller->isDraggingContent();
            screenshot("drag-light");
        });
    };
    QuickPanelCarousel& strip = controller->root()->carousel();
    const Uuid dragged = controller->view()->entries().front()->id;
    auto drag = [&](QPoint from, QPoint to) {
        auto number = [](int value) { return std::to_string(value); };
        // One xdotool run for the whole gesture: the drag runs its own event loop until the
        // button comes up, so the test cannot issue the steps one by one.
        QProcess* gesture = new QProcess();
        QStringList arguments;
        for (const std::string& argument :
            std::vector<std::string> { "mousemove", number(from.x()), number(from.y()), "mousedown", "1",
                "sleep", "0.3", "mousemove", number(from.x() + 12), number(from.y() - 12), "sleep", "0.3",
                "mousemove", number(to.x()), number(to.y()), "sleep", "0.5", "mousemove", number(to.x() + 6),
                number(to.y() + 4), "sleep", "0.8", "mouseup", "1" }) {
            arguments << QString::fromStdString(argument);
        }
        gesture->start(QStringLiteral("xdotool"), arguments);
        return gesture;
    };
    const QRect card = strip.cardRect(0);
    const QPoint cardCentre = strip.mapToGlobal(card.center());

    // Let go over the bare desktop: nothing takes it, the panel stays and the card stays.
    std::unique_ptr<QProcess> cancelled(drag(cardCentre, QPoint(1100, 200)));
    ASSERT_TRUE(waitUntil([&] { return cancelled->state() == QProcess::NotRunning; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return began == 1 && !controller->isDraggingContent(); }));
    EXPECT_TRUE(model->isQuickPanelVisible()) << "a drag that drops nothing leaves the panel open";
    EXPECT_TRUE(strip.completedDragIDs().empty());
    EXPECT_TRUE(target.drops().empty());

    // Let go over the drop target: it gets the entry, the panel closes.
    std::unique_ptr<QProcess> dropped(drag(cardCentre, target.frame().center()));
    ASSERT_TRUE(waitUntil([&] { return !target.drops().empty(); }, 10s)) << "the target received a drop";
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 5s))
        << "a drop closes the panel";
    EXPECT_TRUE(stayedOpen) << "no dismissal while the card travels";
    EXPECT_EQ(began, 2);
    const DropReceiver::Drop& drop = target.drops().front();
    EXPECT_TRUE(drop.formats.contains(QStringLiteral("text/plain")))
        << drop.formats.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(drop.text, QStringLiteral("Dragged onto the other window"));
    EXPECT_TRUE(strip.completedDragIDs().contains(dragged)) << "its slot stays empty until the next opening";
    EXPECT_TRUE(waitUntil([&] { return focus.focusedWindow() == helper.window(); }))
        << "the keyboard went back to the window the user came from";
    ASSERT_TRUE(waitUntil([&] { return dropped->state() == QProcess::NotRunning; }, 10s));

    ASSERT_TRUE(open());
    EXPECT_TRUE(strip.completedDragIDs().empty()) << "a new opening shows every card again";
    ASSERT_TRUE(xdotool({ "key", "Escape" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
}

// The panel's screen is judged by the active window's frame with the window manager's
// decorations, and the hot key's own time goes with the panel's focus request.
TEST_F(QuickPanelX11Test, TheActiveWindowIsJudgedWithItsFrameAndTheFocusCarriesTheHotKeysTime)
{
    build({ "First card", "Second" });
    KeyReceiver helper;
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(helperIsActive(helper));
    ASSERT_TRUE(xdotool({ "windowmove", std::to_string(helper.window()), "300", "120" }));
    platform::XcbConnection x;
    const xcb_window_t frameWindow = x.topLevelAncestor(helper.window()).value_or(XCB_NONE);
    ASSERT_NE(frameWindow, helper.window()) << "openbox framed the window";
    auto rootRect = [&](xcb_window_t window) {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(x.get(), xcb_get_geometry(x.get(), window), nullptr), &std::free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
            xcb_translate_coordinates_reply(
                x.get(), xcb_translate_coordinates(x.get(), window, x.root(), 0, 0), nullptr),
            &std::free);
        return geometry && origin ? QRectF(origin->dst_x, origin->dst_y, geometry->width, geometry->height)
                                  : QRectF();
    };
    ASSERT_TRUE(waitUntil([&] { return rootRect(frameWindow).left() >= 290; }, 5s)) << "moved";
    const std::optional<QRectF> frame = windows.focusedWindowFrame(helper.pid());
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, rootRect(frameWindow)) << "the frame with openbox's title bar and borders";
    EXPECT_GT(frame->height(), rootRect(helper.window()).height());
    EXPECT_EQ(windows.focusedWindowFrame(helper.pid() + 1), std::nullopt) << "another process's";
    EXPECT_EQ(screens.mainDisplayIndex(), std::optional<std::size_t>(0)) << "the focused window's monitor";

    ASSERT_TRUE(open());
    EXPECT_EQ(controller->window()->geometry(), QRect(0, 500, 1280, 300));
    ASSERT_EQ(pressTimes.size(), 1u);
    EXPECT_NE(pressTimes.front(), 0u) << "the press's own time";
    EXPECT_EQ(hotKeys.currentPressTime(), 0u) << "only while the action runs";
    ASSERT_TRUE(xdotool({ "key", "Escape" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
    ASSERT_TRUE(waitUntil([&] { return focus.focusedWindow() == helper.window(); }));

    // A focus request stamped before the user's last focus change is dropped by the server, as
    // one for a press the user has since moved on from must be; unstamped, it goes through.
    platform::x11test::TestWindows others;
    const xcb_window_t other = others.create({ "other", "Other" }, 0, true);
    ASSERT_TRUE(waitUntil([&] { return focus.focusedWindow() == other; })) << "openbox focuses a new window";
    EXPECT_TRUE(focus.takeFocus(helper.window(), 1));
    x.sync();
    EXPECT_EQ(focus.focusedWindow(), other);
    EXPECT_TRUE(focus.takeFocus(helper.window(), 0));
    EXPECT_TRUE(waitUntil([&] { return focus.focusedWindow() == helper.window(); }));

    // The window manager focusing the same window again after the press moved nothing for the
    // user, so the stale stamp does not keep the panel from the keyboard.
    focus.rememberFocus();
    xcb_set_input_focus(x.get(), XCB_INPUT_FOCUS_PARENT, helper.window(), XCB_CURRENT_TIME);
    x.sync();
    EXPECT_TRUE(focus.takeFocus(other, 1));
    EXPECT_TRUE(waitUntil([&] { return focus.focusedWindow() == other; }));
}

// Restores the keyboard layout of the shared display, whatever the test did.
struct KeyboardLayout {
    explicit KeyboardLayout(const char* layout) { ok = run({ "setxkbmap", layout }); }
    ~KeyboardLayout() { run({ "setxkbmap", "us" }); }
    static bool run(const std::vector<std::string>& command)
    {
        std::optional<platform::x11test::ProcessResult> result = platform::x11test::runProgram(
            command.front(), std::vector<std::string>(command.begin() + 1, command.end()));
        return result && result->exitCode == 0;
    }
    bool ok = false;
};

// On a German keyboard Shift+8 types "(" and Shift+9 ")": a slot recorded as Ctrl+Shift+9
// answers that key, not the key whose shifted symbol a US keyboard would put there.
TEST_F(QuickPanelX11Test, SlotKeysMatchTheKeysOfTheCurrentLayout)
{
    KeyboardLayout german("de");
    if (!german.ok) {
        GTEST_SKIP() << "setxkbmap is not installed";
    }
    // The hot keys' table follows the change: the key right of 0 is sharp s there.
    ASSERT_TRUE(
        waitUntil([&] { return hotKeys.unshiftedKeySymbol(20) == std::optional<std::uint32_t>(0xdf); }));
    build({ "first card", "second card", "third card" });
    // Copy Without Pasting on Ctrl+Shift+9 (the stored code of the 9 key).
    ASSERT_TRUE(HotKeyConfiguration::save(settings, { 25, 256 | 512, "9" }, ShortcutAction::copyOnly));
    KeyReceiver helper;
    ASSERT_TRUE(helper.start());
    ASSERT_TRUE(helperIsActive(helper));

    ASSERT_TRUE(open()) << "the hot key still opens the panel after the layout changed";
    // Ctrl+Shift+8 is no slot: the selection moves on and Ctrl+Shift+9 copies the second card.
    // Were "(" read as Shift+9, the first card would be copied and the panel closed at once.
    ASSERT_TRUE(xdotool({ "key", "ctrl+shift+8", "Right", "ctrl+shift+9" }));
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }, 3s));
    ASSERT_TRUE(waitUntil(
        [&] { return pasteboard->string(std::string(pasteboardTypes::string)) == "second card"; }, 3s));
}

} // namespace
} // namespace quillarbor
