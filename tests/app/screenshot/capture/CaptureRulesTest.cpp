#include "app/screenshot/capture/CaptureComposition.h"
#include "app/screenshot/capture/CaptureOptions.h"
#include "app/screenshot/capture/CapturePlacement.h"
#include "app/screenshot/capture/HandoffGeometry.h"
#include "app/screenshot/capture/ScrollCaptureRegionView.h"
#include "app/screenshot/capture/SelectionGeometry.h"
#include "app/screenshot/capture/WindowListRules.h"
#include "app/screenshot/document/ScreenshotAfterCaptureActions.h"
#include "base/Settings.h"
#include "platform/ScreenGeometry.h"
#include "platform/ScreenGrabber.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quillarbor {
namespace {

using platform::WindowInfo;
namespace layer = platform::windowLayer;

WindowInfo candidateWindow()
{
    WindowInfo info;
    info.number = 7;
    info.ownerPID = 100;
    info.layer = 0;
    info.isOnScreen = true;
    info.bounds = QRectF(0, 0, 300, 200);
    return info;
}

TEST(WindowListRulesTest, CandidateChecks)
{
    struct Case {
        const char* name;
        void (*change)(WindowInfo&);
        std::optional<std::int32_t> excluded;
        bool candidate;
    };
    const Case cases[] = {
        { "plain window", [](WindowInfo&) {}, std::nullopt, true },
        { "own window excluded", [](WindowInfo&) {}, 100, false },
        { "other process excluded", [](WindowInfo&) {}, 101, true },
        { "own window judged when nothing excluded", [](WindowInfo& w) { w.ownerPID.reset(); }, 100, true },
        { "10 points wide", [](WindowInfo& w) { w.bounds = QRectF(0, 0, 10, 200); }, std::nullopt, false },
        { "10.5 points wide", [](WindowInfo& w) { w.bounds = QRectF(0, 0, 10.5, 200); }, std::nullopt, true },
        { "10 points high", [](WindowInfo& w) { w.bounds = QRectF(0, 0, 200, 10); }, std::nullopt, false },
        { "no alpha", [](WindowInfo& w) { w.alpha.reset(); }, std::nullopt, true },
        { "alpha 0", [](WindowInfo& w) { w.alpha = 0.0; }, std::nullopt, false },
        { "not on screen", [](WindowInfo& w) { w.isOnScreen = false; }, std::nullopt, false },
        { "no layer", [](WindowInfo& w) { w.layer.reset(); }, std::nullopt, false },
        { "dock", [](WindowInfo& w) { w.layer = layer::dock; }, std::nullopt, false },
        { "main menu", [](WindowInfo& w) { w.layer = layer::mainMenu; }, std::nullopt, false },
        { "status", [](WindowInfo& w) { w.layer = layer::status; }, std::nullopt, false },
        { "pop-up menu", [](WindowInfo& w) { w.layer = layer::popUpMenu; }, std::nullopt, true },
        { "help", [](WindowInfo& w) { w.layer = layer::help; }, std::nullopt, true },
        { "screen saver", [](WindowInfo& w) { w.layer = layer::screenSaver; }, std::nullopt, false },
        { "negative", [](WindowInfo& w) { w.layer = -1; }, std::nullopt, false },
        { "no number", [](WindowInfo& w) { w.number.reset(); }, std::nullopt, false },
    };
    for (const Case& c : cases) {
        WindowInfo info = candidateWindow();
        c.change(info);
        EXPECT_EQ(windowCandidateNumber(info, c.excluded).has_value(), c.candidate) << c.name;
    }
    WindowInfo other = candidateWindow();
    EXPECT_TRUE(isOnScreenWindow(other, 7));
    EXPECT_FALSE(isOnScreenWindow(other, 8));
    other.number.reset();
    EXPECT_FALSE(isOnScreenWindow(other, 7));
}

TEST(WindowListRulesTest, BoundsMatchWithinLessThanOnePoint)
{
    WindowInfo info = candidateWindow();
    EXPECT_TRUE(windowBoundsMatch(info, QRectF(0.99, -0.99, 300.99, 199.01)));
    EXPECT_FALSE(windowBoundsMatch(info, QRectF(0, 0, 301, 200)));
    EXPECT_FALSE(windowBoundsMatch(info, QRectF(1, 0, 300, 200)));
    info.bounds.reset();
    EXPECT_FALSE(windowBoundsMatch(info, QRectF(0, 0, 300, 200)));
}

TEST(WindowListRulesTest, FrontWindowPrefersMatchingBounds)
{
    WindowInfo first = candidateWindow();
    WindowInfo second = candidateWindow();
    second.number = 9;
    second.bounds = QRectF(50, 50, 400, 300);
    WindowInfo foreign = candidateWindow();
    foreign.number = 3;
    foreign.ownerPID = 5;
    const std::vector<WindowInfo> list { foreign, first, second };
    EXPECT_EQ(frontWindowNumber(list, 100, QRectF(50.5, 49.5, 400.4, 300)), 9u);
    EXPECT_EQ(frontWindowNumber(list, 100, QRectF(50, 50, 401, 300)), 7u);
    EXPECT_EQ(frontWindowNumber(list, 100, std::nullopt), 7u);
    EXPECT_EQ(frontWindowNumber(list, 77, std::nullopt), std::nullopt);
}

TEST(WindowListRulesTest, CandidatesCarryNamesAndBottomUpFrames)
{
    WindowInfo info = candidateWindow();
    info.bounds = QRectF(100, 50, 300, 200);
    info.ownerName = QStringLiteral("Editor");
    info.name = QStringLiteral("notes.txt");
    auto candidate = windowCandidate(info, { 7 }, 1000);
    ASSERT_TRUE(candidate.has_value());
    EXPECT_EQ(candidate->frame, QRectF(100, 750, 300, 200));
    EXPECT_EQ(candidate->name, QStringLiteral("Editor \u00B7 notes.txt"));
    ASSERT_TRUE(candidate->source.has_value());
    EXPECT_EQ(candidate->source->attribution, SourceApplication::Attribution::screenshotWindow);
    EXPECT_EQ(candidate->source->processIdentifier, 100);
    EXPECT_FALSE(windowCandidate(info, { 8 }, 1000).has_value());
    EXPECT_EQ(windowCandidateName(QString(), QString()), QString());
    EXPECT_EQ(windowCandidateName(QString(), QStringLiteral("t")), QStringLiteral("t"));
}

TEST(ScreenGeometryTest, FlipIsItsOwnInverseAndKeepsThePrimaryFrame)
{
    const QRectF primary(0, 0, 1440, 900);
    EXPECT_EQ(platform::flipScreenRect(primary, 900), primary);
    const QRectF rect(10, 20, 30, 40);
    EXPECT_EQ(platform::flipScreenRect(rect, 900), QRectF(10, 840, 30, 40));
    EXPECT_EQ(platform::flipScreenRect(platform::flipScreenRect(rect, 900), 900), rect);

    // Qt's top-left space with the primary screen at (1920, 0) beside a left screen.
    const platform::ScreenGeometry geometry(QRectF(1920, 0, 2560, 1440));
    EXPECT_EQ(geometry.toBottomUp(QRectF(1920, 0, 2560, 1440)), QRectF(0, 0, 2560, 1440));
    EXPECT_EQ(geometry.toBottomUp(QRectF(0, 360, 1920, 1080)), QRectF(-1920, 0, 1920, 1080));
    EXPECT_EQ(geometry.toTopLeft(QRectF(-1920, 0, 1920, 1080)), QRectF(0, 360, 1920, 1080));
    EXPECT_EQ(geometry.toBottomUp(QPointF(1920, 0)), QPointF(0, 1440));
    EXPECT_EQ(geometry.toTopLeft(QPointF(0, 1440)), QPointF(1920, 0));
}

TEST(CaptureCompositionTest, SnapshotCrops)
{
    struct Case {
        const char* name;
        QSize image;
        QRectF frame;
        QRectF wanted;
        std::optional<QRect> pixels;
    };
    const Case cases[] = {
        { "2x snapshot", QSize(2000, 1000), QRectF(0, 0, 1000, 500), QRectF(100, 100, 200, 100),
            QRect(200, 600, 400, 200) },
        { "clipped to the frame", QSize(1000, 500), QRectF(0, 0, 1000, 500), QRectF(900, -50, 200, 100),
            QRect(900, 450, 100, 50) },
        { "fractions widen outward", QSize(2000, 1000), QRectF(0, 0, 1000, 500), QRectF(10.3, 0, 10, 10),
            QRect(20, 980, 21, 20) },
        { "second screen", QSize(1920, 1080), QRectF(-1920, 0, 1920, 1080), QRectF(-100, 980, 100, 100),
            QRect(1820, 0, 100, 100) },
        { "outside the frame", QSize(2000, 1000), QRectF(0, 0, 1000, 500), QRectF(2000, 0, 10, 10),
            std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(snapshotCropRect(c.image, c.frame, c.wanted), c.pixels) << c.name;
    }
}

// A region shared with the frozen screen is the copy's equal, pixels and metadata, and stays
// whole after the screen itself is gone (the session ends while the capture is encoded); its
// compact copy no longer shares anything.
TEST(CaptureCompositionTest, ASharedRegionIsTheCopysEqualAndOutlivesTheScreen)
{
    std::optional<QImage> screen(QImage(300, 200, QImage::Format_RGB32));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            screen->setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
        }
    }
    screen->setDotsPerMeterX(5669);
    screen->setDotsPerMeterY(5669);
    screen->setDevicePixelRatio(2);
    screen->setText(QStringLiteral("Source"), QStringLiteral("display 1"));
    const QRect area(37, 21, 151, 97);
    const QImage copied = screen->copy(area);
    const QImage shared = sharedSnapshotRegion(*screen, area);
    screen.reset();
    EXPECT_TRUE(isSharedRegion(shared));
    EXPECT_EQ(shared, copied);
    EXPECT_EQ(shared.dotsPerMeterX(), copied.dotsPerMeterX());
    EXPECT_EQ(shared.devicePixelRatio(), copied.devicePixelRatio());
    EXPECT_EQ(shared.text(QStringLiteral("Source")), QStringLiteral("display 1"));
    const QImage compact = shared.copy();
    EXPECT_FALSE(isSharedRegion(compact));
    EXPECT_FALSE(isSharedRegion(copied));
    EXPECT_EQ(compact, copied);
    // An area reaching past the image is clipped as a copy would be.
    EXPECT_EQ(sharedSnapshotRegion(copied, QRect(100, 50, 100, 100)), copied.copy(QRect(100, 50, 100, 100)));
}

TEST(CaptureCompositionTest, PiecesAcrossScreensOfDifferentScales)
{
    // A 2x screen at the origin and a 1x screen to its right, 100 points lower.
    const QRectF retina(0, 0, 1440, 900);
    const QRectF plain(1440, -100, 1920, 1080);
    const QRectF region = alignToPixels(QRectF(1340.3, 100, 200, 300), 2);
    EXPECT_EQ(region, QRectF(1340, 100, 200.5, 300));
    const double scale = 2; // the highest of the two
    const QRectF left = region.intersected(retina);
    const QRectF right = region.intersected(plain);
    EXPECT_EQ(pieceSourceRect(left, retina), QRectF(1340, 500, 100, 300));
    EXPECT_EQ(pieceSourceRect(right, plain), QRectF(0, 580, 100.5, 300));
    EXPECT_EQ(piecePlacement(left, region, scale), QRectF(0, 0, 200, 600));
    EXPECT_EQ(piecePlacement(right, region, scale), QRectF(200, 0, 201, 600));
    // The piece on the 1x screen is asked at 2x pixels.
    EXPECT_EQ(static_cast<int>(right.width() * scale), 201);
}

TEST(SelectionGeometryTest, Drags)
{
    const QRectF screens(0, 0, 1440, 900);
    struct Case {
        const char* name;
        QPointF anchor;
        QPointF point;
        double fixedWidth, fixedHeight, ratio, scale;
        QRectF bounds;
        QRectF expected;
    };
    const Case cases[] = {
        { "free drag", { 100, 100 }, { 300, 250 }, 0, 0, 0, 1, screens, QRectF(100, 100, 200, 150) },
        { "right to left with a fixed width on 2x", { 900, 100 }, { 500, 300 }, 800, 0, 0, 2, screens,
            QRectF(500, 100, 400, 200) },
        { "ratio wins over fixed height", { 100, 100 }, { 600, 200 }, 0, 300, 2, 1, screens,
            QRectF(100, 100, 500, 250) },
        { "clipped at the last screen's edge", { 1400, 800 }, { 1500, 950 }, 0, 0, 0, 1, screens,
            QRectF(1400, 800, 40, 100) },
        { "union of side-by-side screens keeps the area above the lower one", { 1000, 700 }, { 1600, 850 }, 0,
            0, 0, 1, unionOfFrames({ screens, QRectF(1440, 0, 1280, 600) }), QRectF(1000, 700, 600, 150) },
    };
    for (const Case& c : cases) {
        auto drawn
            = drawnSelection(c.anchor, c.point, c.fixedWidth, c.fixedHeight, c.ratio, c.scale, c.bounds);
        ASSERT_TRUE(drawn.has_value()) << c.name;
        EXPECT_EQ(*drawn, c.expected) << c.name;
    }
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(drawnSelection({ 0, 0 }, { 10, 10 }, infinity, 0, 0, 1, screens).has_value());
}

TEST(SelectionGeometryTest, PressesNudgesAndScrollSizes)
{
    const QRectF selection(100, 100, 200, 100); // lower-right corner at (300, 100)
    EXPECT_EQ(pressKind({ 289, 100 }, selection, false, false), PressKind::resize);
    EXPECT_EQ(pressKind({ 288, 100 }, selection, false, false), PressKind::move);
    EXPECT_EQ(pressKind({ 150, 150 }, selection, false, false), PressKind::move);
    EXPECT_EQ(pressKind({ 150, 150 }, selection, false, true), PressKind::draw);
    EXPECT_EQ(pressKind({ 150, 150 }, selection, true, false), PressKind::draw);
    EXPECT_EQ(pressKind({ 50, 50 }, selection, false, false), PressKind::draw);
    EXPECT_EQ(resizeFixedCorner(selection), QPointF(100, 200));

    const QRectF screen(0, 0, 1440, 900);
    EXPECT_EQ(nudgedSelection(selection, 0, 10, screen), QRectF(100, 110, 200, 100));
    EXPECT_FALSE(nudgedSelection(QRectF(1240, 0, 200, 100), 1, 0, screen).has_value());

    EXPECT_FALSE(acceptsScrollRegion(QRectF(0, 0, 40, 200)));
    EXPECT_TRUE(acceptsScrollRegion(QRectF(0, 0, 41, 41)));
    EXPECT_TRUE(isTextClick(QRectF(0, 0, 3, 100)));
    EXPECT_FALSE(isTextClick(QRectF(0, 0, 4, 4)));
}

TEST(SelectionGeometryTest, TabWraps)
{
    struct Case {
        std::size_t count;
        std::optional<std::size_t> current;
        bool backward;
        std::optional<std::size_t> next;
    };
    const Case cases[] = {
        { 3, std::nullopt, false, 0 },
        { 3, std::nullopt, true, 2 },
        { 3, 2, false, 0 },
        { 3, 0, true, 2 },
        { 3, 1, false, 2 },
        { 1, 0, false, 0 },
        { 0, std::nullopt, false, std::nullopt },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cycledWindowIndex(c.count, c.current, c.backward), c.next);
    }
}

TEST(SelectionGeometryTest, HoveredTextBlockIsTheSmallestThenTheFirst)
{
    const std::vector<QRectF> blocks { QRectF(0, 0, 500, 500), QRectF(10, 10, 100, 50),
        QRectF(200, 10, 50, 100), QRectF(200, 10, 100, 50) };
    EXPECT_EQ(hoveredTextBlockIndex(blocks, { 20, 20 }), 1u);
    EXPECT_EQ(hoveredTextBlockIndex(blocks, { 210, 20 }), 2u);
    EXPECT_EQ(hoveredTextBlockIndex(blocks, { 400, 400 }), 0u);
    EXPECT_EQ(hoveredTextBlockIndex(blocks, { 600, 600 }), std::nullopt);
}

TEST(SelectionGeometryTest, LabelsAndMask)
{
    EXPECT_EQ(
        selectionSizeLabel(QRectF(0, 0, 100, 50), 2, false, QString()), QStringLiteral("200 \u00D7 100 px"));
    EXPECT_EQ(selectionSizeLabel(QRectF(0, 0, 100, 50), 2, true, QString()),
        QStringLiteral("200 \u00D7 100 px \u00B7 "));
    EXPECT_EQ(selectionSizeLabel(QRectF(0, 0, 10.7, 5.9), 1, true, QStringLiteral("Term")),
        QStringLiteral("10 \u00D7 5 px \u00B7 Term"));
    EXPECT_EQ(maskTarget(ScreenshotCaptureMode::area, false), 0.0);
    EXPECT_EQ(maskTarget(ScreenshotCaptureMode::area, true), 0.18);
    EXPECT_EQ(maskTarget(ScreenshotCaptureMode::text, false), 0.3);
    EXPECT_EQ(maskAnimationDuration(ScreenshotCaptureMode::text), 0.2);
    EXPECT_EQ(maskAnimationDuration(ScreenshotCaptureMode::window), 0.12);
}

TEST(CapturePlacementTest, LabelPills)
{
    const QRectF bounds(0, 0, 1440, 900);
    struct Case {
        const char* name;
        double textWidth;
        QRectF anchor;
        QRectF pill;
    };
    const Case cases[] = {
        { "below the anchor", 80, QRectF(600, 400, 200, 100), QRectF(650, 366, 100, 26) },
        { "above when too low", 80, QRectF(600, 30, 200, 100), QRectF(650, 138, 100, 26) },
        { "above but under the top", 80, QRectF(600, 20, 200, 900), QRectF(650, 866, 100, 26) },
        { "kept 12 from the left", 80, QRectF(0, 400, 20, 20), QRectF(12, 366, 100, 26) },
        { "kept 12 from the right", 80, QRectF(1430, 400, 20, 20), QRectF(1328, 366, 100, 26) },
        { "wider than the view", 5000, QRectF(600, 400, 200, 100), QRectF(12, 366, 1416, 26) },
        { "empty text", 0, QRectF(600, 400, 200, 100), QRectF(690, 366, 20, 26) },
        { "bottom hint", 300, bottomHintAnchor(bounds), QRectF(560, 8, 320, 26) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(feedbackLabelRect(c.textWidth, c.anchor, bounds), c.pill) << c.name;
    }
}

TEST(CapturePlacementTest, CountdownAndPreparationIndicator)
{
    const QRectF visible(0, 0, 1440, 875);
    EXPECT_EQ(countdownFrame(visible), QRectF(600, 395.5, 240, 84));
    const QSizeF size(150, 28);
    struct Case {
        const char* name;
        QRectF rect;
        QRectF frame;
    };
    const Case cases[] = {
        { "below, right-aligned", QRectF(200, 300, 400, 200), QRectF(450, 262, 150, 28) },
        { "above when near the bottom", QRectF(200, 20, 400, 200), QRectF(450, 230, 150, 28) },
        { "inside when filling the screen", QRectF(0, 0, 1440, 875), QRectF(1282, 10, 150, 28) },
        { "clamped when wider than the screen", QRectF(-100, 300, 2000, 200), QRectF(1282, 262, 150, 28) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preparationIndicatorFrame(c.rect, size, visible), c.frame) << c.name;
    }
}

TEST(CapturePlacementTest, Magnifier)
{
    const QSizeF view(1440, 900);
    const QSize bitmap(2880, 1800);
    auto middle = magnifierLayout({ 100, 100 }, view, bitmap);
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->source, QRect(192, 1592, 16, 16));
    EXPECT_EQ(middle->square, QRectF(124, 124, 80, 80));
    EXPECT_EQ(middle->readoutOrigin, QPointF(127, 110));
    auto corner = magnifierLayout({ 1440, 900 }, view, bitmap);
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->source, QRect(2872, 0, 8, 8));
    EXPECT_EQ(corner->square, QRectF(1350, 810, 80, 80));
    EXPECT_FALSE(magnifierLayout({ 2000, 100 }, view, bitmap).has_value());
}

TEST(CaptureOptionsTest, ReadingClampsAndDefaults)
{
    base::Settings settings;
    CaptureOptions fresh = readCaptureOptions(settings, ScreenshotCaptureMode::area);
    EXPECT_EQ(fresh, CaptureOptions {});
    EXPECT_TRUE(
        fresh.outlinesWindow && fresh.magnifier && fresh.freezesScreen && fresh.hideApplicationWindows);

    ASSERT_TRUE(settings.setInteger("screenshot.delay", 25));
    ASSERT_TRUE(settings.setReal("screenshot.fixedWidth", 50000));
    ASSERT_TRUE(settings.setReal("screenshot.ratio", -1));
    ASSERT_TRUE(settings.setText("screenshot.hideApplicationWindows", "NO"));
    ASSERT_TRUE(settings.setText("screenshot.freeze", "NO"));
    ASSERT_TRUE(settings.setInteger("screenshot.cursor", 1));
    CaptureOptions read = readCaptureOptions(settings, ScreenshotCaptureMode::area);
    EXPECT_EQ(read.delay, 10);
    EXPECT_EQ(read.fixedWidth, 20000);
    EXPECT_EQ(read.ratio, 0);
    EXPECT_TRUE(read.hideApplicationWindows);
    EXPECT_FALSE(read.freezesScreen);
    EXPECT_TRUE(read.showsCursor);
    ASSERT_TRUE(settings.setInteger("screenshot.delay", -3));
    EXPECT_EQ(readCaptureOptions(settings, ScreenshotCaptureMode::area).delay, 0);

    ASSERT_TRUE(settings.setInteger("screenshot.delay", 3));
    ASSERT_TRUE(settings.setReal("screenshot.ratio", 1.5));
    CaptureOptions text = readCaptureOptions(settings, ScreenshotCaptureMode::text);
    EXPECT_EQ(text.delay, 0);
    EXPECT_EQ(text.fixedWidth, 0);
    EXPECT_EQ(text.ratio, 0);
    EXPECT_FALSE(text.showsCursor);
    EXPECT_FALSE(text.magnifier);
    EXPECT_EQ(settings.integer("screenshot.delay", 0), 3);
}

// The capture and the workspace read the setting alike: anything but a whole number is the
// default, so a damaged value still puts the capture on the shelf and the clipboard.
TEST(CaptureOptionsTest, StoredAfterCaptureActionsFallBackToShelfAndCopy)
{
    struct Case {
        const char* name;
        std::function<void(base::Settings&)> store;
        std::int64_t expected;
    };
    const std::vector<Case> cases {
        { "absent", [](base::Settings&) {}, 3 },
        { "editor and copy", [](base::Settings& s) { ASSERT_TRUE(s.setInteger(afterCaptureActionsKey, 6)); },
            6 },
        { "nothing", [](base::Settings& s) { ASSERT_TRUE(s.setInteger(afterCaptureActionsKey, 0)); }, 0 },
        { "unknown bits kept",
            [](base::Settings& s) { ASSERT_TRUE(s.setInteger(afterCaptureActionsKey, 1 << 20 | 1)); },
            (1 << 20) | 1 },
        { "text", [](base::Settings& s) { ASSERT_TRUE(s.setText(afterCaptureActionsKey, "abc")); }, 3 },
        { "fraction", [](base::Settings& s) { ASSERT_TRUE(s.setReal(afterCaptureActionsKey, 2.5)); }, 3 },
    };
    for (const Case& c : cases) {
        base::Settings settings;
        c.store(settings);
        EXPECT_EQ(storedAfterCaptureActions(settings), c.expected) << c.name;
        EXPECT_EQ(ScreenshotAfterCaptureActions::stored(settings).rawValue, c.expected) << c.name;
    }
}

TEST(CaptureOptionsTest, RememberedRegionText)
{
    const QRectF rect(10.5, -20, 300, 200.25);
    EXPECT_EQ(storedRectText(QRectF(1, 2, 3, 4)), "{{1, 2}, {3, 4}}");
    EXPECT_EQ(rectFromStoredText(storedRectText(rect)), rect);
    EXPECT_EQ(rectFromStoredText(" {{1,2},{3, 4}} "), QRectF(1, 2, 3, 4));
    for (const char* bad : { "", "{{1, 2}, {3}}", "{{1, 2}, {3, nan}}", "{{1, 2}, {3, inf}}",
             "{{a, 2}, {3, 4}}", "{{1, 2}, {3, 4}} extra" }) {
        EXPECT_FALSE(rectFromStoredText(bad).has_value()) << bad;
    }
    EXPECT_EQ(lastRegionKey(1), "screenshot.lastRegion.1");
}

TEST(ScreenGrabOptionsTest, DefaultsOfTheOnePath)
{
    platform::ScreenGrabOptions options;
    auto resolved = platform::resolveGrabOptions(options, QRectF(0, 0, 1440.25, 900), 2);
    EXPECT_EQ(resolved.width, 2881);
    EXPECT_EQ(resolved.height, 1800);
    EXPECT_FALSE(resolved.showsCursor);
    EXPECT_TRUE(resolved.ignoresShadows);
    EXPECT_FALSE(resolved.ignoresClipping.has_value());
    EXPECT_FALSE(resolved.includesChildWindows.has_value());
    options.width = 100;
    options.usesLocalDisplayIntent = true;
    resolved = platform::resolveGrabOptions(options, QRectF(0, 0, 1440.25, 900), 2);
    EXPECT_EQ(resolved.width, 100);
    EXPECT_EQ(resolved.height, 1800);
}

TEST(HandoffGeometryTest, ScreenScaleAndImages)
{
    const std::vector<QRectF> screens { QRectF(0, 0, 1000, 800), QRectF(1000, 0, 1000, 800) };
    EXPECT_EQ(handoffScreenIndex(QRectF(900, 100, 250, 100), screens), 1u); // 40/60 split
    EXPECT_EQ(handoffScreenIndex(QRectF(800, 100, 300, 100), screens), 0u); // 2/3 on the first
    EXPECT_EQ(handoffScreenIndex(QRectF(900, 100, 200, 100), screens), 0u); // 50/50: the first
    EXPECT_EQ(handoffScreenIndex(QRectF(5000, 100, 200, 100), screens), std::nullopt);

    EXPECT_DOUBLE_EQ(handoffLiftScale({ 400, 200 }), 1.02);
    EXPECT_DOUBLE_EQ(handoffLiftScale({ 100, 50 }), 1.02);
    EXPECT_DOUBLE_EQ(handoffLiftScale({ 1000, 800 }), 1.008);

    EXPECT_TRUE(handoffAcceptsImage({ 500, 250 }, { 1009, 500 }));
    EXPECT_FALSE(handoffAcceptsImage({ 500, 250 }, { 1010, 500 }));
    EXPECT_FALSE(handoffAcceptsImage({ 0, 250 }, { 1000, 500 }));

    EXPECT_FALSE(handoffCanFly(QRectF(0, 0, 1000, 800), QRectF(900, 0, 200, 100))); // exactly half
    EXPECT_TRUE(handoffCanFly(QRectF(0, 0, 1000, 800), QRectF(899, 0, 200, 100)));
    EXPECT_FALSE(handoffCanFly(QRectF(0, 0, 1000, 800), QRectF(10, 10, 1.5, 100)));
}

TEST(HandoffGeometryTest, AspectFitAndContentLocation)
{
    EXPECT_EQ(aspectFitRect({ 0, 100 }, QRectF(0, 0, 50, 50)), QRectF(0, 0, 50, 50));
    EXPECT_EQ(aspectFitRect({ 200, 100 }, QRectF(0, 0, 100, 100)), QRectF(0, 25, 100, 50));

    QImage opaque(1000, 600, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(Qt::white);
    EXPECT_EQ(handoffContentUnitRect(opaque, 1001, 601), QRectF(0, 0, 1, 1));
    const QRectF centred = handoffContentUnitRect(opaque, 900, 500);
    EXPECT_NEAR(centred.x(), 0.05, 1e-9);
    EXPECT_NEAR(centred.y(), 0.0833333, 1e-6);
    EXPECT_NEAR(centred.width(), 0.9, 1e-9);
    EXPECT_NEAR(centred.height(), 0.8333333, 1e-6);

    QImage padded(1000, 600, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    QPainter(&padded).fillRect(QRect(0, 0, 500, 300), Qt::red);
    const QRectF moved = handoffContentUnitRect(padded, 500, 300);
    EXPECT_NEAR(moved.x(), 0.0, 0.01);
    EXPECT_NEAR(moved.y(), 0.0, 0.01);
    EXPECT_GE(moved.x(), 0.0);
}

} // namespace
} // namespace quillarbor

namespace quillarbor {
namespace {

TEST(RegionOutlineTest, CornerMarksLieOutsideTheRegion)
{
    const auto marks = regionOutlineCornerMarks(QRectF(100, 50, 200, 100));
    EXPECT_EQ(marks[0], QPolygonF({ QPointF(99.25, 61.25), QPointF(99.25, 49.25), QPointF(111.25, 49.25) }));
    EXPECT_EQ(
        marks[3], QPolygonF({ QPointF(300.75, 138.75), QPointF(300.75, 150.75), QPointF(288.75, 150.75) }));
    // The zero rectangle: a cross of 12-point arms around the origin.
    const auto zero = regionOutlineCornerMarks(QRectF());
    EXPECT_EQ(zero[0].at(1), QPointF(-0.75, -0.75));
    EXPECT_EQ(zero[3].at(1), QPointF(0.75, 0.75));
    // Half the 1.5-point stroke reaches back to the edge and no further.
    for (const QPolygonF& mark : marks) {
        for (const QPointF& corner : { mark.at(1) }) {
            const bool outsideX = corner.x() - regionOutlineCornerWidth / 2 >= 300
                || corner.x() + regionOutlineCornerWidth / 2 <= 100;
            const bool outsideY = corner.y() - regionOutlineCornerWidth / 2 >= 150
                || corner.y() + regionOutlineCornerWidth / 2 <= 50;
            EXPECT_TRUE(outsideX && outsideY);
        }
    }
}

} // namespace
} // namespace quillarbor
