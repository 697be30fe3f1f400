#include "app/quickpanel/QuickPanelController.h"

#include "app/quickpanel/QuickPanelPreviewController.h"

#include "app/localization/Localization.h"
#include "app/pasteboard/AutomaticPaste.h"
#include "app/pasteboard/PasteboardTypes.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "base/Log.h"
#include "platform/fake/FakePanelFocus.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeSyntheticInput.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/ui/AppAppearance.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

const platform::RunningApplication editor { "Editor", "org.example.Editor", 4242 };

class QuickPanelControllerTest : public ::testing::Test {
public:
    QuickPanelControllerTest() : fixture({ "newest", "older", "oldest" })
    {
        screens.displayList = { { 1, QRectF(0, 0, 1000, 900), QRectF(0, 0, 1000, 870), 1, 60 },
            { 2, QRectF(1000, 0, 1600, 1200), QRectF(1000, 0, 1600, 1200), 1, 60 } };
        screens.pointer = QPointF(10, 10);
        platform::WindowInfo window;
        window.ownerPID = editor.processIdentifier;
        window.layer = 0;
        window.isOnScreen = true;
        window.bounds = QRectF(1200, 300, 600, 400); // top-down: on the second screen
        windows.windows = { window };
        env().workspace.setFrontmost(editor);
        automaticPaste = std::make_unique<AutomaticPaste>(env().pasteboard, env().workspace, input,
            env().scheduler,
            AutomaticPaste::Options { 1, [this] { return controller && controller->panelHasKeyboard(); } });
        controller = makeController();
    }

    std::unique_ptr<QuickPanelController> makeController(
        std::function<std::unique_ptr<QuickPanelPreviewController>()> makePreview = {})
    {
        QuickPanelServices services { env().workspace, screens, windows, env().scheduler };
        services.focus = &focus;
        // The drawer slides only where a compositor blends the window.
        services.compositing = true;
        services.automaticPaste = automaticPaste.get();
        services.ownProcessIdentifier = 1;
        services.presentPermissionGuide = [this] { ++guides; };
        services.userEventTime = [this] { return pressTime; };
        services.makePreview = std::move(makePreview);
        return std::make_unique<QuickPanelController>(model(), std::move(services));
    }
    ~QuickPanelControllerTest() override { controller.reset(); }

    testing::ShellTestEnvironment& env() { return fixture.env; }
    AppModel& model() { return *fixture.model; }
    void turn() { env().scheduler.advance(0ms); }
    // Runs the manual clock and what background preparations hand back, until `done`.
    bool pump(const std::function<bool()>& done, std::chrono::milliseconds step = 20ms)
    {
        for (int round = 0; round < 300; ++round) {
            env().mainThread.runPending();
            env().scheduler.advance(step);
            QCoreApplication::processEvents();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    void openFully()
    {
        // Finished opening, not an idle clock: the cards' ages keep a timer while shown.
        bool finished = false;
        QObject::connect(controller.get(), &QuickPanelController::quickPanelDidFinishOpening,
            controller.get(), [&finished] { finished = true; });
        controller->show();
        ASSERT_TRUE(pump([&] { return finished && !controller->window()->isHidden(); }));
        QObject::disconnect(
            controller.get(), &QuickPanelController::quickPanelDidFinishOpening, nullptr, nullptr);
    }
    std::string pasteboardText()
    {
        return env().pasteboard.itemString(0, pasteboardTypes::string).value_or("<none>");
    }

    testing::QuickPanelModelFixture fixture;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    platform::FakePanelFocus focus;
    platform::FakeSyntheticInput input;
    std::unique_ptr<AutomaticPaste> automaticPaste;
    std::unique_ptr<QuickPanelController> controller;
    int guides = 0;
    // The hot key's press time while its action runs; 0 otherwise.
    std::uint32_t pressTime = 0;
};

TEST_F(QuickPanelControllerTest, ShowingRisesOnTheScreenOfTheFrontWindowInTwoTurns)
{
    pressTime = 918273;
    controller->show();
    pressTime = 0;
    EXPECT_TRUE(model().isQuickPanelVisible());
    EXPECT_TRUE(controller->window()->isHidden()) << "the frame and the ordering front come on later turns";
    EXPECT_EQ(controller->previousApplication(), editor);
    bool becameVisible = false;
    QObject::connect(
        controller.get(), &QuickPanelController::quickPanelDidBecomeVisible, [&] { becameVisible = true; });
    turn();
    EXPECT_TRUE(becameVisible);
    EXPECT_FALSE(controller->window()->isHidden());
    // The second screen is 1,200 points high: a 360-point panel along its bottom edge, which
    // shares the primary's bottom edge (bottom-up y 0), 900 points below Qt's origin.
    EXPECT_EQ(controller->window()->geometry(), QRect(1000, 900 - 360, 1600, 360));
    EXPECT_EQ(controller->view()->entries().size(), 3u);
    EXPECT_EQ(controller->view()->primaryEntry()->items[0].representations[0].inlineText.value(), "newest");
    bool finished = false;
    QObject::connect(
        controller.get(), &QuickPanelController::quickPanelDidFinishOpening, [&] { finished = true; });
    env().scheduler.advance(600ms);
    EXPECT_TRUE(finished);
    ASSERT_FALSE(focus.takeRequests.empty()) << "the panel took the keyboard itself";
    EXPECT_EQ(focus.takeTimes.back(), 918273u) << "at the time of the press that opened it";

    // Opened without a press (the tray's menu): no time to give, the server's own is taken.
    controller->dismiss(false);
    openFully();
    EXPECT_EQ(focus.takeTimes.back(), 0u);
}

// The synchronous part of each showing is one interval in the log, ended before the window's
// first turn, after the opening line.
TEST_F(QuickPanelControllerTest, EachShowingLogsItsPresentationInterval)
{
    base::ScopedLogCapture log;
    auto quickPanelLines = [&log] {
        std::vector<std::string> lines;
        for (const base::CaptureLogSink::Record& record : log.records()) {
            if (record.category == base::LogCategory::QuickPanel) {
                lines.push_back(record.message.substr(0, record.message.find(" ended after")));
            }
        }
        return lines;
    };
    controller->show();
    EXPECT_EQ(quickPanelLines(),
        (std::vector<std::string> { "Quick Panel opening", "Interval \"Quick Panel Presentation\"" }));
    openFully();
    controller->dismiss(false);
    log.clear();
    openFully();
    const std::vector<std::string> again = quickPanelLines();
    EXPECT_EQ(std::count(again.begin(), again.end(), "Interval \"Quick Panel Presentation\""), 1);
}

// What the panel asks of its preview, in order.
class RecordingPreview final : public QuickPanelPreviewController {
public:
    explicit RecordingPreview(std::vector<std::string>& calls) : calls_(calls) { }
    QWidget* panel() const override { return nullptr; }
    const QuickPanelPreviewSessionState& sessionState() const override { return state_; }
    void setSessionState(QuickPanelPreviewSessionState state) override { state_ = state; }
    bool holdsAutomaticPreview() const override { return holds_; }
    void setHoldsAutomaticPreview(bool holds) override { holds_ = holds; }
    void close(bool, bool) override { calls_.push_back("close"); }
    void toggle(const ClipboardEntry&, std::optional<QRectF>, QWidget*) override
    {
        calls_.push_back("toggle");
    }
    bool handleZoomKey(const QKeyEvent&) override { return false; }
    void selectionDidChange(const ClipboardEntry&, std::optional<QRectF>, QWidget*, bool) override
    {
        calls_.push_back("selection");
    }
    void releaseHeldAutomaticPreview() override { calls_.push_back("release"); }
    void prepare() override { calls_.push_back("prepare"); }

private:
    std::vector<std::string>& calls_;
    QuickPanelPreviewSessionState state_;
    bool holds_ = false;
};

TEST_F(QuickPanelControllerTest, ThePreviewIsReadiedOnceThePanelHasFinishedOpening)
{
    std::vector<std::string> calls;
    controller = makeController([&] { return std::make_unique<RecordingPreview>(calls); });
    controller->show();
    turn();
    EXPECT_FALSE(controller->window()->isHidden());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "prepare"), 0) << "not while the panel rises";
    bool finished = false;
    QObject::connect(
        controller.get(), &QuickPanelController::quickPanelDidFinishOpening, [&] { finished = true; });
    env().scheduler.advance(600ms);
    ASSERT_TRUE(finished);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "prepare"), 1);
}

TEST_F(QuickPanelControllerTest, ToggleTwiceQuicklyThenAThirdPressReopensAndDropsTheCompletion)
{
    openFully();
    int completions = 0;
    controller->dismiss(true, [&] { ++completions; });
    EXPECT_FALSE(model().isQuickPanelVisible());
    EXPECT_TRUE(controller->isDismissing());
    EXPECT_FALSE(controller->window()->isHidden()) << "the closing motion stays on screen";
    EXPECT_FALSE(controller->window()->allowsKeyboardFocus());
    const auto acceptsInput = [&] {
        const Qt::WindowFlags flags = controller->window()->windowHandle()->flags();
        return !flags.testFlag(Qt::WindowTransparentForInput)
            && !flags.testFlag(Qt::WindowDoesNotAcceptFocus);
    };
    EXPECT_FALSE(acceptsInput()) << "clicks on the closing panel reach the window beneath";
    controller->dismiss(true, [&] { ++completions; });
    env().scheduler.advance(200ms);
    controller->show();
    env().scheduler.advance(2000ms);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(model().isQuickPanelVisible());
    EXPECT_FALSE(controller->window()->isHidden());
    EXPECT_TRUE(acceptsInput()) << "reopened while it was closing";

    controller->dismiss(true, [&] { ++completions; });
    controller->dismiss(false, [&] { ++completions; });
    EXPECT_TRUE(controller->window()->isHidden()) << "an immediate close ends the motion";
    EXPECT_EQ(completions, 2);
    env().scheduler.advance(2000ms);
    EXPECT_EQ(completions, 2) << "the late drawer completion does nothing";
    EXPECT_TRUE(acceptsInput()) << "made ready for the next opening while hidden";
    controller->show();
    turn();
    EXPECT_TRUE(controller->window()->allowsKeyboardFocus());
    EXPECT_TRUE(acceptsInput());
}

TEST_F(QuickPanelControllerTest, DismissalTriggers)
{
    struct Case {
        const char* name;
        std::function<void(QuickPanelControllerTest&)> act;
        bool closes;
    };
    const std::vector<Case> cases {
        { "a press outside", [](QuickPanelControllerTest& t) { t.focus.press(QPointF(5, 5)); }, true },
        { "a press on the panel",
            [](QuickPanelControllerTest& t) {
                t.focus.press(QPointF(t.controller->window()->geometry().center()));
            },
            false },
        { "another application",
            [](QuickPanelControllerTest& t) {
                t.env().workspace.bringToFront({ "x", "x", 77 });
            },
            true },
        { "our own activation",
            [](QuickPanelControllerTest& t) {
                t.env().workspace.bringToFront({ "q", "q", 1 });
            },
            false },
        { "a virtual-desktop change", [](QuickPanelControllerTest& t) { t.screens.fireSpaceChanged(); },
            true },
        { "outside while the menu tracks",
            [](QuickPanelControllerTest& t) {
                t.controller->view()->menuTrackingChanged(true);
                t.focus.press(QPointF(5, 5));
            },
            false },
    };
    for (const Case& c : cases) {
        openFully();
        c.act(*this);
        EXPECT_EQ(!model().isQuickPanelVisible(), c.closes) << c.name;
        EXPECT_EQ(controller->window()->isHidden(), c.closes) << c.name << ": automatic closes are immediate";
        controller->view()->menuTrackingChanged(false);
        turn();
        controller->dismiss(false);
    }
    // The menu closing carries out the dismissal it held back, with the motion.
    openFully();
    controller->view()->menuTrackingChanged(true);
    env().workspace.bringToFront({ "x", "x", 77 });
    EXPECT_TRUE(model().isQuickPanelVisible());
    controller->view()->menuTrackingChanged(false);
    turn();
    EXPECT_FALSE(model().isQuickPanelVisible());
    EXPECT_TRUE(controller->isDismissing());
}

// The panel is made once; its title is looked up again whenever it opens, so a language chosen
// since shows there too.
TEST_F(QuickPanelControllerTest, TheWindowTitleFollowsTheInterfaceLanguage)
{
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Quick Panel"));
    struct Decorated {
        Decorated()
        {
            installLocalizer({ .lookup = [](std::string_view key) { return "«" + std::string(key) + "»"; },
                .byteCount = englishByteCount,
                .countedLookup = nullptr });
        }
        ~Decorated() { installLocalizer({}); }
    } decorated;
    openFully();
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("«Quick Panel»"));
}

TEST_F(QuickPanelControllerTest, ACardDragHoldsThePanelOpenAndOnlyADropClosesIt)
{
    openFully();
    QuickPanelWindow& panel = *controller->window();
    ASSERT_TRUE(panel.onContentDragBegan && panel.onContentDragEnded);
    panel.onContentDragBegan();
    EXPECT_TRUE(controller->isDraggingContent());
    // Whatever happens while the cards travel, the panel stays.
    focus.press(QPointF(5, 5));
    env().workspace.bringToFront({ "x", "x", 77 });
    turn();
    EXPECT_TRUE(model().isQuickPanelVisible());
    EXPECT_FALSE(controller->window()->isHidden());

    panel.onContentDragEnded(Qt::IgnoreAction);
    EXPECT_FALSE(controller->isDraggingContent());
    EXPECT_TRUE(model().isQuickPanelVisible()) << "a drag that drops nothing leaves the panel open";

    panel.onContentDragBegan();
    panel.onContentDragEnded(Qt::CopyAction);
    EXPECT_FALSE(model().isQuickPanelVisible()) << "a drop closes the panel";
    EXPECT_TRUE(controller->isDismissing()) << "with the closing motion";
    ASSERT_TRUE(pump([this] { return controller->window()->isHidden(); }));

    // A dismissal clears the drag state it cut short.
    openFully();
    panel.onContentDragBegan();
    controller->dismiss(false);
    EXPECT_FALSE(controller->isDraggingContent());
}

TEST_F(QuickPanelControllerTest, EnterPastesIntoThePreviousApplication)
{
    openFully();
    int posted = 0;
    input.setOnPost([&] { posted = int(env().pasteboard.changeCount()); });
    controller->view()->handleKey([] {
        QuickPanelKeyEvent event;
        event.keyCode = QuickPanelKeyEvent::returnKey;
        return event;
    }());
    EXPECT_FALSE(model().isQuickPanelVisible());
    ASSERT_TRUE(pump([&] { return input.pasteKeystrokes() == 1; }));
    EXPECT_EQ(pasteboardText(), "newest");
    EXPECT_EQ(posted, env().pasteboard.changeCount())
        << "Ctrl+V went out while our write was on the pasteboard";
    ASSERT_FALSE(env().workspace.activations().empty());
    EXPECT_EQ(env().workspace.activations().front(), editor);
    EXPECT_FALSE(controller->isPasting());
}

TEST_F(QuickPanelControllerTest, OutcomesBecomeMessages)
{
    struct Case {
        const char* name;
        std::function<void(QuickPanelControllerTest&)> setup;
        std::optional<std::string> message;
        int guides;
    };
    const std::vector<Case> cases {
        { "no synthetic input", [](QuickPanelControllerTest& t) { t.input.setCanPost(false); },
            "Copied. Allow Accessibility, then use Ctrl+V.", 1 },
        { "the target quit",
            [](QuickPanelControllerTest& t) {
                t.env().workspace.setRunning(editor.processIdentifier, false);
            },
            "Copied. Focus the destination and press Ctrl+V to paste.", 0 },
        { "automatic paste off",
            [](QuickPanelControllerTest& t) {
                ASSERT_TRUE(t.env().settings.setBoolean("automaticPaste", false));
            },
            "Copied. Press Ctrl+V to paste.", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.setCanPost(true);
        env().workspace.setRunning(editor.processIdentifier, true);
        ASSERT_TRUE(env().settings.setBoolean("automaticPaste", true));
        model().setTransientMessage(std::nullopt);
        guides = 0;
        c.setup(*this);
        openFully();
        controller->commitSelection({ *controller->view()->entries()[1] }, false, true);
        ASSERT_TRUE(pump([&] { return !controller->isPasting(); }));
        EXPECT_EQ(pasteboardText(), "older");
        EXPECT_EQ(model().transientMessage(), c.message);
        EXPECT_EQ(guides, c.guides);
        EXPECT_EQ(input.pasteKeystrokes(), 0);
    }
}

TEST_F(QuickPanelControllerTest, AForeignWriteOrAReopeningStopsThePasteSilently)
{
    openFully();
    // Somebody else copies before the preparation comes back: their content stays.
    controller->commitSelection({ *controller->view()->entries()[0] }, false, true);
    env().pasteboard.copy(
        { { { platform::PasteboardFlavour::text(std::string(pasteboardTypes::string), "theirs") } } });
    ASSERT_TRUE(pump([&] { return !controller->isPasting(); }, 1ms))
        << "the preparation came back and stopped";
    EXPECT_EQ(pasteboardText(), "theirs");
    EXPECT_EQ(model().transientMessage(), std::nullopt);

    // Reopening while the automatic paste waits for the target cancels it.
    input.setModifierKeysDown(true);
    openFully();
    controller->commitSelection({ *controller->view()->entries()[2] }, false, true);
    ASSERT_TRUE(pump([&] { return automaticPaste->isRunning(); }, 1ms));
    controller->show();
    EXPECT_FALSE(automaticPaste->isRunning());
    input.setModifierKeysDown(false);
    env().scheduler.advance(2s);
    EXPECT_EQ(input.pasteKeystrokes(), 0);
    EXPECT_EQ(model().transientMessage(), std::nullopt);
}

TEST_F(QuickPanelControllerTest, ACopyIsWrittenEvenWhenThePanelReopensDuringItsClose)
{
    openFully();
    controller->commitSelection({ *controller->view()->entries()[1] }, false, false);
    controller->show();
    ASSERT_TRUE(pump([&] { return pasteboardText() == "older"; }, 1ms));
    EXPECT_EQ(model().transientMessage(), "Copied");
    EXPECT_EQ(input.pasteKeystrokes(), 0);
}

// The preparation draws every card in view once, which loads what drawing them needs, and keeps
// no card's layer: those are drawn again, from warm caches, when the panel opens.
TEST_F(QuickPanelControllerTest, APreparedPanelOpensOnItsFrameHavingDrawnEveryCardOnceAhead)
{
    std::vector<bool> ended;
    controller->prepareFirstOpening(1500ms, [&](bool opening) { ended.push_back(opening); });
    env().scheduler.advance(1000ms);
    EXPECT_EQ(controller->root(), nullptr) << "nothing is built while the launch settles";
    ASSERT_TRUE(pump([&] { return controller->isPreparedForFirstOpening(); }));
    EXPECT_EQ(ended, std::vector<bool> { false }) << "told once, at its last step";
    EXPECT_TRUE(controller->window()->isHidden());
    EXPECT_FALSE(model().isQuickPanelVisible());
    EXPECT_NE(controller->window()->internalWinId(), 0u) << "the window exists, unmapped";
    // Built for the screen it will open on: the front window's, 1,600 points wide.
    EXPECT_EQ(controller->window()->geometry(), QRect(1000, 900 - 360, 1600, 360));
    QuickPanelCarousel& carousel = controller->root()->carousel();
    EXPECT_EQ(carousel.cardLayersRendered(), 3) << "each card in view, once";
    EXPECT_EQ(carousel.cardLayersKept(), 0) << "a hidden panel keeps no card's layer";

    openFully();
    controller->root()->grab();
    EXPECT_EQ(carousel.cardLayersRendered(), 6) << "the opening draws each card in view once more";
    EXPECT_EQ(carousel.cardLayersKept(), 3);
    EXPECT_EQ(controller->window()->geometry(), QRect(1000, 900 - 360, 1600, 360));
}

TEST_F(QuickPanelControllerTest, AnOpeningBeforeThePreparationEndsStopsIt)
{
    std::vector<bool> ended;
    controller->prepareFirstOpening(0ms, [&](bool opening) { ended.push_back(opening); });
    turn();
    ASSERT_NE(controller->view(), nullptr) << "the first step lists the entries";
    EXPECT_TRUE(ended.empty());
    controller->show();
    EXPECT_EQ(ended, std::vector<bool> { true }) << "told by the opening that stopped it";
    controller->dismiss(false);
    pump([] { return false; });
    EXPECT_TRUE(controller->window()->isHidden());
    EXPECT_EQ(controller->root()->carousel().cardLayersRendered(), 0) << "no step ran after the opening";
    EXPECT_TRUE(controller->isPreparedForFirstOpening());

    // Asked again once the panel has opened: there is nothing left to prepare.
    controller->prepareFirstOpening(0ms, [&](bool opening) { ended.push_back(opening); });
    pump([] { return false; });
    EXPECT_EQ(controller->root()->carousel().cardLayersRendered(), 0);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(QuickPanelControllerTest, NothingIsCommittedWhileClosingOrWithoutEntries)
{
    openFully();
    const std::int64_t before = env().pasteboard.changeCount();
    controller->commitSelection({}, false, true);
    EXPECT_TRUE(model().isQuickPanelVisible());
    controller->dismiss(true);
    controller->commitSelection({ *controller->view()->entries()[0] }, false, false);
    pump([] { return false; }, 5ms);
    EXPECT_EQ(env().pasteboard.changeCount(), before);
}

TEST_F(QuickPanelControllerTest, TheActionsMenuTracksAndRunsNothingWhenClosedWithoutAChoice)
{
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        openFully();
        std::vector<bool> tracking;
        QuickPanelCarousel& carousel = controller->root()->carousel();
        carousel.contextMenu().popUp(
            controller->view()->contextActions(controller->view()->selectedEntries()), &carousel,
            carousel.cardRect(0).center(), [&](bool on) { tracking.push_back(on); });
        EXPECT_EQ(tracking, (std::vector<bool> { true }));
        ASSERT_TRUE(pump([] { return QApplication::activePopupWidget() != nullptr; }));
        QWidget* menu = QApplication::activePopupWidget();
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        EXPECT_TRUE(menu->grab().save(folder + QStringLiteral("/quickpanel-menu-") + QLatin1String(appearance)
            + QStringLiteral(".png")));
        // A second request while one is open is ignored.
        carousel.contextMenu().popUp(
            controller->view()->contextActions(controller->view()->selectedEntries()), &carousel,
            carousel.cardRect(0).center(), [&](bool on) { tracking.push_back(on); });
        EXPECT_EQ(tracking.size(), 1u);
        menu->close();
        ASSERT_TRUE(pump([&] { return tracking.size() == 2; }));
        EXPECT_EQ(tracking, (std::vector<bool> { true, false }));
        EXPECT_FALSE(carousel.contextMenu().isTracking());
        QCoreApplication::processEvents();
        EXPECT_EQ(model().quickPanelEntries().size(), 3u) << "nothing was chosen, nothing ran";
        // An empty list shows nothing.
        carousel.contextMenu().popUp({}, &carousel, QPoint(), [&](bool on) { tracking.push_back(on); });
        EXPECT_EQ(tracking.size(), 2u);
        controller->dismiss(false);
    }
    applyAppAppearance("light");
}

TEST(QuickPanelDragDataTest, OneCardCarriesItsOwnItemSeveralCarryAllFilesAndTexts)
{
    const ClipboardEntry first = testing::textEntry("first line");
    const ClipboardEntry file = testing::entryWithItems(
        ClipboardKind::file, { { testing::fileUrlRepresentation("file:///tmp/report%20draft.pdf") } });
    const ClipboardEntry second = testing::textEntry("second line");

    const std::unique_ptr<QMimeData> one = quickPanelDragData({ first });
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->text(), QStringLiteral("first line"));

    const std::unique_ptr<QMimeData> several = quickPanelDragData({ first, file, second });
    ASSERT_NE(several, nullptr);
    EXPECT_EQ(several->text(), QStringLiteral("first line\nsecond line"));
    ASSERT_EQ(several->urls().size(), 1);
    EXPECT_EQ(several->urls().front().toLocalFile(), QStringLiteral("/tmp/report draft.pdf"));

    EXPECT_EQ(quickPanelDragData({ testing::entryWithItems(ClipboardKind::other, {}) }), nullptr)
        << "nothing to offer, no drag";
}

TEST(QuickPanelPasteboardRuleTest, OnlyOtherContentCountsAsAChange)
{
    platform::FakePasteboard pasteboard;
    const std::int64_t count = pasteboard.changeCount();
    EXPECT_TRUE(pasteboardUnchanged(pasteboard, count, std::nullopt));
    auto marked = [](std::string marker) {
        return platform::PasteboardWriteItem { { platform::PasteboardFlavour::text(
                                                     std::string(pasteboardTypes::string), "x"),
            platform::PasteboardFlavour::text(std::string(pasteboardTypes::operationID), marker) } };
    };
    pasteboard.copy({ marked("M"), marked("M") });
    EXPECT_TRUE(pasteboardUnchanged(pasteboard, count, "M"));
    EXPECT_FALSE(pasteboardUnchanged(pasteboard, count, std::nullopt));
    pasteboard.copy({ marked("M"), marked("N") });
    EXPECT_FALSE(pasteboardUnchanged(pasteboard, count, "M"));
    pasteboard.copy({});
    EXPECT_FALSE(pasteboardUnchanged(pasteboard, count, "M"));
}

} // namespace
} // namespace quillarbor
