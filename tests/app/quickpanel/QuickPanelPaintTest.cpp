// What the panel paints per frame: drawer frames cover every pixel at any openness and pixel
// ratio, and reuse the cards' layers, a card waiting for its picture included.
#include "app/library/EntryImageCache.h"
#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/shell/AppAppearance.h"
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
        controller = std::make_unique<QuickPanelController>(
            model(), QuickPanelServices { fixture.env.workspace, screens, windows, fixture.env.scheduler });
    }
    ~QuickPanelPaintTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    AppModel& model() { return *fixture.model; }
    QuickPanelRootWidget& root() { return *controller->root(); }

    void open()
    {
        controller->show();
        for (int turn = 0; turn < 60 && fixture.env.scheduler.pendingCount() > 0; ++turn) {
            fixture.env.mainThread.runPending();
            fixture.env.scheduler.advance(20ms);
            QCoreApplication::processEvents();
        }
        ASSERT_FALSE(controller->window()->isHidden());
    }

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

} // namespace
} // namespace quillarbor
