#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotEditorToolbar.h"
#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotBackgroundControls.h"
#include "app/screenshot/editor/view/ShotBackgroundPanel.h"
#include "app/screenshot/editor/view/ShotControlStyles.h"
#include "app/screenshot/editor/view/ShotEditorFooter.h"
#include "app/screenshot/editor/view/ShotKeyboardGuideView.h"
#include "app/screenshot/editor/view/ShotMenuAnchor.h"
#include "app/screenshot/editor/view/ShotScreenColorPick.h"
#include "app/screenshot/editor/view/ShotSliderRow.h"
#include "app/ui/AppAppearance.h"
#include "base/SerialQueue.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "platform/x11/X11Pasteboard.h"
#include "platform/x11/X11ScreenColorPicker.h"
#include "platform/x11/X11Screens.h"
#include "platform/x11/X11TaskbarHints.h"
#include "tests/app/screenshot/editor/view/RecordingWorkspace.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QIcon>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Paste = ScreenshotImagePasteboard;

bool& displayReady()
{
    static bool ready = false;
    return ready;
}

std::filesystem::path screenshotFolder()
{
    std::filesystem::path folder = std::filesystem::path(QUILLARBOR_SCREENSHOT_FOLDER) / "editor-window";
    std::filesystem::create_directories(folder);
    return folder;
}

bool run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        return false;
    }
    if (!input.isEmpty()) {
        process.write(input);
    }
    process.closeWriteChannel();
    // The event loop keeps running meanwhile: the window answers the X server while the
    // program's keys and clicks arrive. xclip forks to serve the clipboard; its parent returns.
    const bool finished = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
    if (!finished) {
        process.kill();
        process.waitForFinished(1000);
    }
    return finished && process.exitCode() == 0;
}

bool xdotool(const QStringList& arguments)
{
    return run(QStringLiteral("xdotool"), arguments);
}

// Waits with the event loop running, so renders, posted work and the window manager's
// answers arrive.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    return QTest::qWaitFor(condition, int(limit.count()));
}

// The editor as the workspace opens it, on the private desktop with openbox: real renders on
// the thread pool, Qt's main loop and clock, the X clipboard, and a recorder for the workspace.
// Keys and the pointer come from xdotool, through the X server, as a person's would.
class EditorWindowX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!displayReady()) {
            GTEST_SKIP() << "no private X server";
        }
        openbox.setProcessChannelMode(QProcess::ForwardedChannels);
        openbox.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        if (!openbox.waitForStarted(5000)) {
            GTEST_SKIP() << "openbox is not installed";
        }
        ASSERT_TRUE(waitFor([] {
            QProcess probe;
            probe.start(QStringLiteral("xprop"),
                { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
            return probe.waitForFinished(2000) && probe.readAll().contains("window id");
        })) << "openbox manages the desktop";

        // A capture-like picture: 1600 × 1000 pixels, shown at 800 × 500 points.
        const std::filesystem::path picture = folder / "capture.png";
        testing::writeSyntheticPhoto(picture, 1600, 1000, testing::TestImageFormat::png);
        std::ifstream stream(picture, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), {});
        ScreenshotDocument document;
        document.canvasSize = QSizeF(1600, 1000);
        ShotImage image;
        // Stored as the repository stores a capture: named by its digest in the materials.
        image.sha256 = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex());
        const std::filesystem::path stored = repository.materials().folder() / image.sha256.toStdString();
        std::filesystem::create_directories(stored.parent_path());
        std::filesystem::copy_file(picture, stored);
        image.assetPath = QString::fromStdString(stored.string());
        image.frame = QRectF(0, 0, 1600, 1000);
        image.locked = true;
        document.images.push_back(image);
        state = std::make_unique<ScreenshotEditorState>(std::move(document),
            ScreenshotEditorState::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .renderer = renderer,
                .settings = &settings,
                .recognizer = &recognizer });
        state->scheduleRender();

        window = std::make_unique<ScreenshotEditorWindow>();
        window->setWindowTitle(QStringLiteral("Screenshot"));
        view = new ScreenshotEditorView(*state, workspace,
            { .canvas = { .scheduler = scheduler,
                  .mainThread = mainThread,
                  .background
                  = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); },
                  .materials = &repository.materials() },
                .pickScreenColor = shotScreenColorPick(picker) });
        window->setEditorView(view);
        // What the workspace installs: paste the clipboard's images into this document.
        window->allowsImagePaste = [this] { return !state->cropDraft(); };
        window->canPasteImages = [this] { return Paste::hasImages(board); };
        window->onPasteImages = [this] { pasteImages(); };
        window->onClose = [this] { ++closes; };
        QScreen* screen = QGuiApplication::primaryScreen();
        window->setGeometry(ScreenshotEditorWindow::initialFrame(
            { 1600, 1000 }, screen->availableGeometry(), screen->devicePixelRatio()));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
        view->canvas().setFocus();
        ASSERT_TRUE(waitFor([this] { return !state->preview().isNull() && !state->isRendering(); }))
            << state->error().value_or(QStringLiteral("no error")).toStdString() << " rendering "
            << state->isRendering();
    }

    void TearDown() override
    {
        window.reset();
        state.reset();
        QThreadPool::globalInstance()->waitForDone();
        if (openbox.state() != QProcess::NotRunning) {
            openbox.terminate();
            openbox.waitForFinished(5000);
        }
    }

    void pasteImages()
    {
        auto snapshot = Paste::snapshot(board);
        if (!snapshot || snapshot->items.empty()) {
            state->setError(localizedText("The clipboard does not contain an image."));
            return;
        }
        Paste::importImages(std::move(*snapshot), { repository, worker, mainThread, {} }, {},
            [this](Paste::Result<std::vector<ShotImage>> images) {
                if (images) {
                    state->insertImages(std::move(*images));
                }
            });
    }

    // A document point in the X server's pixels (the display runs at scale 2).
    QPoint screenPoint(QPointF documentPoint) const
    {
        const QPointF local = view->canvas().viewPoint(documentPoint);
        return view->canvas().mapToGlobal(local.toPoint()) * 2;
    }

    bool drag(QPointF from, QPointF to)
    {
        const QPoint a = screenPoint(from);
        const QPoint b = screenPoint(to);
        const QPoint middle = (a + b) / 2;
        // Short pauses rather than --sync, which waits for ever when the pointer is already there.
        const QString pause = QStringLiteral("0.1");
        return xdotool({ QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()),
            QStringLiteral("sleep"), pause, QStringLiteral("mousedown"), QStringLiteral("1"),
            QStringLiteral("sleep"), pause, QStringLiteral("mousemove"), QString::number(middle.x()),
            QString::number(middle.y()), QStringLiteral("sleep"), pause, QStringLiteral("mousemove"),
            QString::number(b.x()), QString::number(b.y()), QStringLiteral("sleep"), pause,
            QStringLiteral("mouseup"), QStringLiteral("1") });
    }

    bool click(QPoint at)
    {
        return xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
            QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1") });
    }

    static bool key(const char* keys)
    {
        return xdotool({ QStringLiteral("key"), QString::fromLatin1(keys) });
    }

    void save(const QImage& image, const std::string& name)
    {
        EXPECT_TRUE(image.save(QString::fromStdString((screenshotFolder() / (name + ".png")).string())))
            << name;
    }

    // The window with its frame and whatever pops up over it, as the screen shows them.
    QImage grabScreenAround(QWidget& widget, QWidget* popup = nullptr)
    {
        QScreen* screen = widget.screen();
        QRect frame = widget.frameGeometry();
        if (popup) {
            frame = frame.united(popup->frameGeometry());
        }
        frame = frame.adjusted(-8, -8, 8, 8).intersected(screen->geometry());
        return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    }

    testing::TemporaryDirectory folder;
    QProcess openbox;
    platform::QtScheduler scheduler;
    platform::QtMainThread mainThread;
    ScreenshotRepositoryActor repository { folder.path() / "Screenshots", mainThread };
    ThreadPoolEditorRenderer renderer { &repository.materials() };
    base::Settings settings;
    platform::FakeTextRecognizer recognizer;
    platform::X11Pasteboard board;
    platform::X11ScreenColorPicker picker;
    base::SerialQueue worker { "test.editor-paste" };
    testing::RecordingWorkspace workspace;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotEditorWindow> window;
    ScreenshotEditorView* view = nullptr;
    int closes = 0;
};

// Openbox switching desktops as a pager asks it: right after the window opened it goes along to
// the new desktop; once the 2 s are over (the follow's clock advanced by the test) it stays.
TEST_F(EditorWindowX11, FollowsADesktopSwitchRightAfterItOpensAndNotLater)
{
    ASSERT_TRUE(xdotool({ QStringLiteral("set_num_desktops"), QStringLiteral("3") }));
    platform::X11TaskbarHints hints;
    testing::ManualScheduler clock;
    window->setDesktopFollowing({ .makeScreens = [] { return std::make_unique<platform::X11Screens>(); },
        .hints = &hints,
        .clock = &clock });
    const std::uint64_t id = window->winId();
    ASSERT_TRUE(waitFor([&] { return hints.windowDesktop(id) == 0u; })) << "openbox placed the window";

    // Heard by the test's own observer, so the window's has had its chance too.
    platform::X11Screens watcher;
    int switches = 0;
    watcher.setObservers({}, [&] { ++switches; });
    const auto switchTo = [&](int desktop) {
        const int heard = switches;
        return xdotool({ QStringLiteral("set_desktop"), QString::number(desktop) })
            && waitFor([&] { return switches > heard && hints.currentDesktop() == std::uint32_t(desktop); });
    };

    window->followActiveDesktop(std::chrono::seconds(2));
    clock.advance(std::chrono::milliseconds(1500));
    ASSERT_TRUE(switchTo(1));
    EXPECT_TRUE(waitFor([&] { return hints.windowDesktop(id) == 1u; })) << "the window came along";

    clock.advance(std::chrono::milliseconds(500));
    ASSERT_TRUE(switchTo(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(hints.windowDesktop(id), 1u) << "two seconds on, the window stays where it was";

    // Raised again: another two seconds.
    window->followActiveDesktop(std::chrono::seconds(2));
    ASSERT_TRUE(switchTo(0));
    EXPECT_TRUE(waitFor([&] { return hints.windowDesktop(id) == 0u; }));
}

// A closed editor window gives up its native window and backing store, and comes back whole
// when it is shown again: mapped, painted, and taking keys and the pointer.
TEST_F(EditorWindowX11, AClosedWindowShownAgainComesBackWhole)
{
    ASSERT_NE(window->internalWinId(), 0u);
    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(waitFor([this] { return window->internalWinId() == 0; })) << "the native window is kept";

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 10000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
    view->canvas().setFocus();
    ASSERT_TRUE(key("r"));
    ASSERT_TRUE(waitFor([this] { return state->tool() == ShotTool::rectangle; }));
    ASSERT_TRUE(drag({ 200, 150 }, { 700, 450 }));
    ASSERT_TRUE(waitFor([this] { return state->document().objects.size() == 1; }));
    ASSERT_TRUE(waitFor([this] { return !state->isRendering(); }));
    save(grabScreenAround(*window), "editor-shown-again");
}

TEST_F(EditorWindowX11, KeysAndPointerFromTheXServerEditTheImage)
{
    // R and a drag draw a rectangle.
    ASSERT_TRUE(key("r"));
    ASSERT_TRUE(waitFor([this] { return state->tool() == ShotTool::rectangle; }));
    ASSERT_TRUE(drag({ 200, 150 }, { 700, 450 }));
    ASSERT_TRUE(waitFor([this] { return state->document().objects.size() == 1; }));
    const ShotObject rectangle = state->document().objects.front();
    EXPECT_EQ(rectangle.tool, ShotTool::rectangle);
    EXPECT_NEAR(rectangle.frame.left(), 200, 6);
    EXPECT_NEAR(rectangle.frame.right(), 700, 6);

    // T, a click and typing put text in place; Escape commits it.
    ASSERT_TRUE(key("t"));
    ASSERT_TRUE(waitFor([this] { return state->tool() == ShotTool::text; }));
    ASSERT_TRUE(click(screenPoint({ 900, 600 })));
    ASSERT_TRUE(waitFor([this] { return view->canvas().inlineText() != nullptr; }));
    ASSERT_TRUE(waitFor([this] { return view->canvas().inlineText()->hasFocus(); }));
    ASSERT_TRUE(xdotool({ QStringLiteral("type"), QStringLiteral("Look here") }));
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor([this] { return state->document().objects.size() == 2; }));
    EXPECT_EQ(state->document().objects.back().text, QStringLiteral("Look here"));

    // An arrow from the group, for the picture.
    ASSERT_TRUE(key("a"));
    ASSERT_TRUE(waitFor([this] { return state->tool() == ShotTool::arrow; }));
    ASSERT_TRUE(drag({ 1300, 250 }, { 760, 420 }));
    ASSERT_TRUE(waitFor([this] { return state->document().objects.size() == 3; }));
    ASSERT_TRUE(key("v"));
    ASSERT_TRUE(waitFor([this] { return !state->isRendering(); }));

    // Pictures of the annotated editor and of its image menu, light and dark.
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QTest::qWait(200);
        save(grabScreenAround(*window), std::string("editor-") + appearance);
        ASSERT_TRUE(click(view->toolbar().imageMenuButton().mapToGlobal(QPoint(17, 17)) * 2));
        ASSERT_TRUE(
            waitFor([this] { return view->imageMenu().menu() && view->imageMenu().menu()->isVisible(); }));
        QTest::qWait(200);
        save(grabScreenAround(*window, view->imageMenu().menu()), std::string("image-menu-") + appearance);
        ASSERT_TRUE(key("Escape"));
        ASSERT_TRUE(waitFor([this] { return !view->imageMenu().menu(); }));
    }
    applyAppAppearance("light");
    ASSERT_TRUE(waitFor([this] { return window->isActiveWindow(); }));
    view->canvas().setFocus();

    // Ctrl+Shift+/ opens the guide over the footer; the same keys close it.
    ASSERT_TRUE(key("ctrl+shift+slash"));
    ASSERT_TRUE(waitFor([this] { return view->footer()->guide()->isVisible(); }));
    EXPECT_TRUE(state->showsKeyboardShortcuts());
    // The footer's zoom controls and keyboard button have grown in beside the guide's anchor.
    ASSERT_TRUE(waitFor([this] { return view->footer()->hoverTransitionProgress() == 1; }));
    save(grabScreenAround(*window, view->footer()->guide()), "guide-light");
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor([this] { return !view->footer()->guide()->isVisible(); }));
    ASSERT_TRUE(waitFor([this] { return window->isActiveWindow(); }));
    view->canvas().setFocus();

    // C starts a crop of the whole image; Return applies it.
    ASSERT_TRUE(key("c"));
    ASSERT_TRUE(waitFor([this] { return state->cropDraft().has_value(); }));
    EXPECT_TRUE(waitFor([this] { return !view->sidePanel().isVisible(); })) << "the panel slid away";
    EXPECT_FALSE(view->toolbar().imageMenuButton().isEnabled());
    state->setCropDraft(QRectF(100, 100, 1200, 800));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor([this] { return !state->cropDraft(); }));
    EXPECT_EQ(state->document().crop, QRectF(100, 100, 1200, 800));

    // A PNG another client copied, then Ctrl+V, adds an image.
    const std::string png = testing::encodeBlackPng(320, 200);
    ASSERT_TRUE(run(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("image/png"), QStringLiteral("-i") },
        QByteArray::fromStdString(png)));
    ASSERT_TRUE(waitFor([this] { return Paste::hasImages(board); }));
    ASSERT_TRUE(key("ctrl+v"));
    ASSERT_TRUE(waitFor([this] { return state->document().images.size() == 2; }, 20s));
    EXPECT_EQ(state->document().images.back().frame.size(), QSizeF(320, 200));

    // Ctrl+W closes the window through the workspace's close path.
    ASSERT_TRUE(key("ctrl+w"));
    ASSERT_TRUE(waitFor([this] { return !window->isVisible(); }));
    EXPECT_EQ(closes, 1);
}

// A widget's centre in the X server's pixels.
QPoint screenCentre(const QWidget& widget)
{
    return widget.mapToGlobal(widget.rect().center()) * 2;
}

// An override-redirect window of one colour that the server paints itself, away from the
// editor, on a connection of its own.
class ColourPatch {
public:
    ColourPatch(const QRect& rect, QRgb colour)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t values[] = { colour & 0xffffff, 1 };
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, std::int16_t(rect.x()),
            std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
            values);
        xcb_map_window(connection_, window_);
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~ColourPatch() { xcb_disconnect(connection_); }
    ColourPatch(const ColourPatch&) = delete;
    ColourPatch& operator=(const ColourPatch&) = delete;

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_NONE;
};

class SidePanelInEditorX11 : public EditorWindowX11 {
protected:
    // The toolbar's Background button, clicked as a person would.
    ShotBackgroundPanel& openBackgroundPanel()
    {
        EXPECT_TRUE(click(screenCentre(view->toolbar().backgroundButton())));
        EXPECT_TRUE(
            waitFor([this] { return view->backgroundPanel() && view->backgroundPanel()->isVisible(); }));
        return *view->backgroundPanel();
    }

    // Scrolls the side panel until the widget shows.
    // A change just made may still have its relayout pending (a section added above moves
    // everything under it), so this scrolls again until the widget stays in one place on the
    // screen.
    static void reveal(QWidget& widget)
    {
        QScrollArea* area = nullptr;
        for (QWidget* parent = widget.parentWidget(); parent && !area; parent = parent->parentWidget()) {
            area = qobject_cast<QScrollArea*>(parent);
        }
        QPoint last(-1, -1);
        waitFor([&] {
            if (area) {
                area->ensureWidgetVisible(&widget, 0, 40);
            }
            QTest::qWait(100);
            const QPoint now = widget.mapToGlobal(QPoint(0, 0));
            const bool still = now == last;
            last = now;
            return still;
        });
    }
};

TEST_F(SidePanelInEditorX11, SwatchByKeyboardPaddingDragAndPresetsMenu)
{
    ShotBackgroundPanel& panel = openBackgroundPanel();
    ASSERT_TRUE(waitFor([&] { return !panel.sections().empty(); }));

    // Tab walks the panel's controls up to the first swatch grid; the arrows and Return choose.
    ShotSwatchGrid* grid = nullptr;
    for (int presses = 0; presses < 40 && !grid; ++presses) {
        // One step at a time: a press still on its way when the next is sent walks past the grid.
        QWidget* const focused = QApplication::focusWidget();
        ASSERT_TRUE(key("Tab"));
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != focused; })) << "Tab moved no focus";
        grid = qobject_cast<ShotSwatchGrid*>(QApplication::focusWidget());
    }
    ASSERT_NE(grid, nullptr) << "no swatch grid takes the focus by Tab";
    const int target = std::min<int>(grid->currentIndex() + 2, int(grid->swatches().size()) - 1);
    const ShotBackgroundSwatch wanted = grid->swatches().at(std::size_t(target));
    const std::size_t stepsBefore = state->history().size();
    ASSERT_TRUE(key("Right"));
    ASSERT_TRUE(key("Right"));
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(waitFor([&] { return state->history().size() == stepsBefore + 1; }));
    EXPECT_EQ(state->document().background.kind, wanted.fill.kind) << wanted.id.toStdString();
    EXPECT_EQ(state->document().background.color, wanted.fill.color) << wanted.id.toStdString();
    // The choice adds "Recent" above; the keyboard stays on the chosen tile, so the next
    // arrow goes on from there.
    ASSERT_TRUE(waitFor([&] { return panel.section(QStringLiteral("Recent")) != nullptr; }));
    ASSERT_EQ(QApplication::focusWidget(), grid) << "the grid lost the focus";
    EXPECT_EQ(grid->selectedIndex(), target);
    ASSERT_NE(panel.section(QStringLiteral("Recent")), nullptr);
    EXPECT_EQ(panel.sections().front(), panel.section(QStringLiteral("Recent")));

    // A Padding drag widens the frame on every tick and leaves one undo step.
    ShotSliderRow* padding = panel.frameSections().slider(QStringLiteral("padding"));
    ASSERT_NE(padding, nullptr);
    reveal(*padding);
    QSlider& slider = *padding->slider();
    const int handle = slider.style()->pixelMetric(QStyle::PM_SliderLength, nullptr, &slider);
    const int at = QStyle::sliderPositionFromValue(
                       slider.minimum(), slider.maximum(), slider.value(), slider.width() - handle)
        + handle / 2;
    QPoint pointer = slider.mapToGlobal(QPoint(at, slider.height() / 2)) * 2;
    const std::size_t beforeDrag = state->history().size();
    double last = state->document().background.padding;
    const QPointF imageOrigin = view->canvas().viewPoint(QPointF(0, 0));
    ASSERT_TRUE(xdotool({ QStringLiteral("mousemove"), QString::number(pointer.x()),
        QString::number(pointer.y()), QStringLiteral("sleep"), QStringLiteral("0.1"),
        QStringLiteral("mousedown"), QStringLiteral("1") }));
    for (int tick = 0; tick < 4; ++tick) {
        pointer += QPoint(24, 0);
        ASSERT_TRUE(xdotool(
            { QStringLiteral("mousemove"), QString::number(pointer.x()), QString::number(pointer.y()) }));
        ASSERT_TRUE(waitFor([&] { return state->document().background.padding > last; })) << "tick " << tick;
        last = state->document().background.padding;
    }
    ASSERT_TRUE(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
    waitFor([&] { return state->history().size() > beforeDrag; });
    EXPECT_EQ(state->history().size(), beforeDrag + 1);
    EXPECT_NE(view->canvas().viewPoint(QPointF(0, 0)), imageOrigin) << "the canvas shows the new frame";
    state->undo();
    EXPECT_EQ(state->document().background.kind, wanted.fill.kind);
    EXPECT_LT(state->document().background.padding, last);

    // The presets button opens its menu under it; Escape closes it. The menu runs its own event
    // loop until then, so the Escape is sent from inside it.
    reveal(panel.presetsButton());
    bool shown = false;
    qsizetype entries = 0;
    QObject::connect(&panel.presetsMenu(), &QMenu::aboutToShow, &panel, [&] {
        shown = true;
        QTimer::singleShot(300, &panel, [&] {
            entries = panel.presetsMenu().actions().size();
            QProcess::startDetached(
                QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
        });
    });
    ASSERT_TRUE(click(screenCentre(panel.presetsButton())));
    ASSERT_TRUE(waitFor([&] { return shown && entries > 0 && !panel.presetsMenu().isVisible(); }))
        << "shown " << shown << ", entries " << entries;
}

TEST_F(SidePanelInEditorX11, EyedropperSetsTheSolidColourOrNothing)
{
    const QRgb known = qRgb(18, 164, 120);
    ColourPatch patch(QRect(2300, 1380, 200, 160), known);
    ShotBackgroundPanel& panel = openBackgroundPanel();
    ASSERT_TRUE(
        click(panel.tabBar().mapToGlobal(panel.tabBar().tileRect(ShotBackgroundTab::solid).center()) * 2));
    ASSERT_TRUE(waitFor([&] { return view->backgroundTab == ShotBackgroundTab::solid; }));
    QAbstractButton* eyedropper = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QAbstractButton* button : panel.findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == localizedText("Pick Color from Screen") && button->isVisible()) {
                eyedropper = button;
            }
        }
        return eyedropper != nullptr;
    })) << "the panel offers the eyedropper once the picker is there";
    reveal(*eyedropper);

    // Escape: the document and its history stay as they were.
    const ScreenshotDocument before = state->document();
    const std::size_t steps = state->history().size();
    ASSERT_TRUE(click(screenCentre(*eyedropper)));
    ASSERT_TRUE(waitFor([&] { return picker.isPicking(); }));
    QTest::qWait(300);
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(waitFor([&] { return !picker.isPicking(); }));
    QTest::qWait(200);
    EXPECT_EQ(state->document().background, before.background);
    EXPECT_EQ(state->history().size(), steps);

    // A click on the patch makes the fill that colour, in one step.
    ASSERT_TRUE(click(screenCentre(*eyedropper)));
    ASSERT_TRUE(waitFor([&] { return picker.isPicking(); }));
    QTest::qWait(300);
    ASSERT_TRUE(click(QPoint(2400, 1460)));
    ASSERT_TRUE(waitFor([&] { return state->history().size() == steps + 1; }));
    EXPECT_FALSE(picker.isPicking());
    EXPECT_EQ(state->document().background.kind, ShotBackground::Kind::solid);
    const ShotColor expected { qRed(known) / 255.0, qGreen(known) / 255.0, qBlue(known) / 255.0, 1 };
    EXPECT_EQ(state->document().background.color, expected);
    EXPECT_EQ(state->document().background.secondary, expected);

    // The panel with the picked colour, light and dark.
    ASSERT_TRUE(waitFor([this] { return !state->isRendering(); }));
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QTest::qWait(300);
        save(grabScreenAround(*window), std::string("picked-colour-") + appearance);
    }
    applyAppAppearance("light");
}

} // namespace
} // namespace quillarbor

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // 2560 × 1600 pixels at scale 2: a 1280 × 800 point desktop, as on a laptop's panel.
    auto display = std::make_unique<quillarbor::testing::XvfbFixture>(std::string("2560x1600x24"));
    if (!display->available()) {
        std::fprintf(stderr, "No Xvfb (%s)\n", display->problem().c_str());
    }
    quillarbor::displayReady() = display->available();
    setenv("QT_QPA_PLATFORM", display->available() ? "xcb" : "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "2", 1);
    QApplication application(argc, argv);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return RUN_ALL_TESTS();
}
