// What the panel paints per frame: drawer frames cover every pixel at any openness and pixel
// ratio, and reuse the cards' layers, a card waiting for its picture included.
#include "app/library/EntryImageCache.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "platform/fake/FakeDesktopServices.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

// A colour nothing in the panel paints: a pixel still holding it was never painted.
const QColor unpainted(255, 0, 255, 255);

class QuickPanelPaintTest : public ::testing::Test {
public:
    QuickPanelPaintTest() : fixture({})
    {
        testing::HistoryBuilder history(model());
        history.text("the oldest note, long enough to wrap over a few lines of the card's body text");
        history.image(
            320, 200, QColor(40, 120, 220), testing::sourceApplication("Viewer", "org.example.Viewer"));
        history.text("the newest note");
        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        // The composited panel: translucent, with the drawer's motion.
        services.compositing = true;
        services.preferences = &preferences;
        controller = std::make_unique<QuickPanelController>(model(), std::move(services));
    }
    ~QuickPanelPaintTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    AppModel& model() { return *fixture.model; }
    QuickPanelRootWidget& root() { return *controller->root(); }

    void open() { fixture.open(*controller); }

    QImage frame(double openness, double ratio)
    {
        root().setDrawerState(openness, 1);
        QImage image((QSizeF(root().size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(unpainted);
        root().render(&image);
        return image;
    }

    static void save(const QImage& image, const QString& name)
    {
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QStringLiteral("/quickpanel-") + name + QStringLiteral(".png")));
    }

    testing::QuickPanelModelFixture fixture;
    platform::FakeDesktopPreferences preferences;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelPaintTest, DrawerFramesPaintEveryPixelAtEveryRatio)
{
    open();
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        for (double ratio : { 1.0, 1.25, 1.5, 2.0 }) {
            for (double openness : { 0.0, 0.05, 0.3, 0.55, 0.8, 0.97, 1.0 }) {
                const QImage image = frame(openness, ratio);
                int left = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x) {
                        left += line[x] == unpainted.rgba();
                    }
                }
                EXPECT_EQ(left, 0) << appearance << " ratio " << ratio << " openness " << openness;
            }
        }
    }
}

TEST_F(QuickPanelPaintTest, DrawerFramesReuseCardLayersAndAPictureArrivesLater)
{
    open();
    // A fresh appearance and no decoded pictures: every card is laid out again.
    applyAppAppearance("dark");
    EntryImageCache::shared().clear();
    QuickPanelCarousel& strip = root().carousel();
    (void)frame(1, 1);
    const int rendered = strip.cardLayersRendered();
    // The picture is still decoding: its card shows the placeholder, and the drawer's frames
    // lay out no card again.
    for (int step = 0; step <= 20; ++step) {
        (void)frame(step / 20.0, 1);
    }
    EXPECT_EQ(strip.cardLayersRendered(), rendered);

    EntryImageCache::shared().waitForIdle();
    (void)frame(1, 1);
    EXPECT_EQ(strip.cardLayersRendered(), rendered + 1) << "only the image's card is drawn again";

    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        for (double ratio : { 1.0, 2.0 }) {
            const QString suffix = QLatin1String(appearance) + QStringLiteral("-%1x").arg(ratio);
            save(frame(1, ratio), QStringLiteral("strip-") + suffix);
            save(frame(0.6, ratio), QStringLiteral("drawer-") + suffix);
        }
    }
}

// The drawer's looks at a moment of its motion: the cards in view gathered into a pile that
// fans out, a shadow outside the outline only, the content clipped to the outline and faded.
TEST_F(QuickPanelPaintTest, TheDrawerGathersTheCardsCastsItsShadowOutsideAndClipsTheContent)
{
    // An opaque background, so that any darkening by the shadow shows as a colour of its own.
    ASSERT_TRUE(model().settings().setBoolean(quickPanelTranslucencyKey, false));
    open();
    applyAppAppearance("light");
    QuickPanelCarousel& strip = root().carousel();
    (void)frame(1, 2);
    const int rendered = strip.cardLayersRendered();
    root().captureCards();
    ASSERT_EQ(strip.gatheredCards().size(), 3u) << "every card in view";
    for (double openness : { 0.0, 0.2, 0.45, 0.7, 0.9 }) {
        (void)frame(openness, 2);
    }
    EXPECT_EQ(strip.cardLayersRendered(), rendered) << "the pile scales the cards' layers, it lays out none";

    // Half open: the outline is the panel scaled by smootherstep(0.6) about the bottom middle.
    const QImage half = frame(0.6, 1);
    const double e = 0.68256;
    const int height = root().height();
    const int outlineLeft = int(800 - 800 * e), outlineTop = int(height - height * e);
    const QRgb above = half.pixel(1200, outlineTop - 4);
    EXPECT_GT(qAlpha(above), 8) << "a shadow lies above the outline";
    EXPECT_LT(qAlpha(above), 60) << "a soft one";
    EXPECT_EQ(qAlpha(half.pixel(1200, outlineTop - 30)), 0) << "and it ends";
    const QColor window = root().palette().color(QPalette::Window);
    const QRgb inside = half.pixel(int(800 + 800 * e) - 4, outlineTop + 40);
    EXPECT_EQ(QColor(inside), window) << "the shadow never darkens the panel itself";
    EXPECT_LT(qAlpha(half.pixel(outlineLeft - 40, outlineTop + 60)), 40)
        << "no card shows outside the outline";

    // Nearly closed, the content is faded out whatever lies under the outline.
    const QImage small = frame(0.12, 1);
    const QRectF centre(780, 270, 40, 25);
    for (int y = int(centre.top()); y < int(centre.bottom()); ++y) {
        for (int x = int(centre.left()); x < int(centre.right()); ++x) {
            const QColor pixel(small.pixel(x, y));
            ASSERT_TRUE(pixel == window || qAlpha(small.pixel(x, y)) < 255 || pixel.lightness() > 200)
                << x << "," << y;
        }
    }

    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QCoreApplication::processEvents();
        for (double openness : { 0.25, 0.5 }) {
            save(frame(openness, 2),
                QStringLiteral("pile-%1-%2").arg(QLatin1String(appearance)).arg(openness));
        }
    }
    root().restoreCards();
    EXPECT_FALSE(strip.hasGatheredCards());
}

TEST_F(QuickPanelPaintTest, TheOpeningGathersAndReleasesTheCardsAndReducedMotionOpensAtOnce)
{
    controller->show();
    bool gathered = false;
    // What a click on the first card would reach: nothing while the drawer moves.
    QuickPanelCarousel& strip = root().carousel();
    auto clickReachesACard = [&] {
        const QPoint point = strip.mapTo(controller->window(), strip.cardRect(0).center());
        return controller->window()->childAt(point) == &strip;
    };
    bool clickableWhileMoving = false;
    for (int turn = 0; turn < 80 && (fixture.env.scheduler.pendingCount() > 0 || turn < 2); ++turn) {
        fixture.env.mainThread.runPending();
        fixture.env.scheduler.advance(16ms);
        QCoreApplication::processEvents();
        gathered = gathered || strip.hasGatheredCards();
        if (strip.hasGatheredCards() && controller->window()->isVisible()) {
            clickableWhileMoving = clickableWhileMoving || clickReachesACard();
        }
    }
    EXPECT_TRUE(gathered) << "the opening fans the pile out";
    EXPECT_FALSE(root().carousel().hasGatheredCards()) << "and puts every card back";
    EXPECT_EQ(root().drawerOpenness(), 1);
    EXPECT_FALSE(clickableWhileMoving) << "the mouse is ignored while the drawer moves";
    EXPECT_TRUE(clickReachesACard()) << "and reaches the cards once it rests";

    controller->dismiss(true);
    fixture.env.scheduler.advance(200ms);
    EXPECT_TRUE(root().carousel().hasGatheredCards()) << "the closing gathers them again";
    fixture.env.scheduler.advance(1000ms);
    EXPECT_TRUE(controller->window()->isHidden());
    EXPECT_FALSE(root().carousel().hasGatheredCards()) << "and the closed drawer rests without them";

    preferences.set(platform::ColorScheme::light, true);
    controller->show();
    fixture.env.scheduler.advance(0ms);
    fixture.env.scheduler.advance(0ms);
    EXPECT_FALSE(controller->window()->isHidden());
    EXPECT_EQ(root().drawerOpenness(), 1) << "reduced motion opens at once";
    EXPECT_FALSE(root().carousel().hasGatheredCards());
}

TEST_F(QuickPanelPaintTest, IncreasedContrastDropsTheTintWashAndStrengthensTheEdges)
{
    applyAppAppearance("light");
    open();
    const QImage standard = frame(1, 1);
    controller->dismiss(false);
    preferences.set(platform::ColorScheme::light, false, true);
    open();
    ASSERT_TRUE(root().highContrast());
    const QImage contrast = frame(1, 1);
    // The header band of the image card (the second) is tinted by its picture's blue.
    const QRect card = root().carousel().cardRect(1).translated(root().carousel().pos());
    ASSERT_TRUE(root().rect().contains(card));
    const QPoint band = card.topLeft() + QPoint(card.width() - 20, 30);
    EXPECT_NE(QColor(standard.pixel(band)), QColor(Qt::white));
    EXPECT_EQ(QColor(contrast.pixel(band)), QColor(Qt::white)) << "no tint wash";
    const QPoint edge = card.topLeft() + QPoint(card.width() / 2, 0);
    EXPECT_LT(QColor(contrast.pixel(edge)).lightness(), QColor(standard.pixel(edge)).lightness())
        << "a stronger card edge";
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QCoreApplication::processEvents();
        save(frame(1, 1), QStringLiteral("contrast-%1").arg(QLatin1String(appearance)));
    }
    preferences.set(platform::ColorScheme::light);
}

// A picture without a dominant colour (grey, dark, transparent) tints its card with the
// secondary label colour, a neutral wash, never the accent; a coloured one with its colour.
TEST_F(QuickPanelPaintTest, ACardTakesItsPicturesColourOrANeutralTintNeverTheAccent)
{
    testing::HistoryBuilder history(model());
    history.image(300, 200, QColor(128, 128, 128), testing::sourceApplication("Greys", "org.example.Greys"));
    history.image(300, 200, QColor(20, 10, 10), testing::sourceApplication("Darks", "org.example.Darks"));
    history.image(300, 200, QColor(0, 0, 0, 0), testing::sourceApplication("Clear", "org.example.Clear"));
    for (const char* appearance : { "light", "dark" }) {
        SCOPED_TRACE(appearance);
        applyAppAppearance(appearance);
        open();
        EntryImageCache::shared().waitForIdle();
        const QImage image = frame(1, 1);
        const std::vector<const ClipboardEntry*>& cards = controller->view()->entries();
        int checked = 0;
        for (int card = 0; card < int(cards.size()); ++card) {
            const std::string source = cards[std::size_t(card)]->sourceApplication
                ? cards[std::size_t(card)]->sourceApplication->name
                : "";
            const bool neutral = source == "Greys" || source == "Darks" || source == "Clear";
            if (!neutral && source != "Viewer") {
                continue;
            }
            SCOPED_TRACE(source);
            ++checked;
            const QRect rect = root().carousel().cardRect(card).translated(root().carousel().pos());
            ASSERT_TRUE(root().rect().contains(rect));
            const QColor band(image.pixel(rect.topLeft() + QPoint(rect.width() - 20, 30)));
            if (neutral) {
                EXPECT_LE(std::abs(band.red() - band.blue()), 3) << band.name().toStdString();
                EXPECT_LE(std::abs(band.green() - band.blue()), 3) << band.name().toStdString();
            } else {
                EXPECT_GT(band.blue() - band.red(), 12)
                    << "the blue picture's own tint " << band.name().toStdString();
            }
        }
        EXPECT_EQ(checked, 4);
        save(image, QStringLiteral("tints-%1").arg(QLatin1String(appearance)));
        controller->dismiss(false);
    }
}

// Where a compositor blends the panel, "Translucent Quick Panel" decides whether the desktop
// shows through its background; turned off, the background is opaque.
TEST_F(QuickPanelPaintTest, TheTranslucencySettingDecidesWhetherTheBackgroundIsSeeThrough)
{
    controller.reset();
    QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
    services.preferences = &preferences;
    services.compositing = true;
    controller = std::make_unique<QuickPanelController>(model(), std::move(services));
    for (const bool translucent : { true, false }) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        ASSERT_TRUE(model().settings().setBoolean(quickPanelTranslucencyKey, translucent));
        open();
        const QImage image = frame(1, 1);
        // Between the cards and the bottom edge nothing but the background is painted.
        const QRect card = root().carousel().cardRect(0).translated(root().carousel().pos());
        const QPoint inside(card.left() + 4, card.bottom() + 6);
        const int alpha = QColor::fromRgba(image.pixel(inside)).alpha();
        if (translucent) {
            EXPECT_LT(alpha, 255);
            EXPECT_GT(alpha, 200);
        } else {
            EXPECT_EQ(alpha, 255);
        }
        controller->dismiss(false);
    }
}

} // namespace
} // namespace quillarbor
