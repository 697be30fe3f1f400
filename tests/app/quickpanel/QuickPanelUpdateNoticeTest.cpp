// The bar's update notice: when it shows, its two titles, the cross that hides it for a day,
// the open button that closes the panel and opens the update, and the room it takes from the
// shortcut hints at each width.
#include "app/quickpanel/QuickPanelUpdateNotice.h"

#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelView.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "app/update/AppUpdater.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"
#include "tests/app/update/ScriptedUpdateTransport.h"
#include "tests/app/update/UpdateTestSupport.h"
#include "tests/support/ManualScheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;

TEST(QuickPanelBarRulesTest, WhatTheBarShowsAtEachWidth)
{
    struct Case {
        int width;
        bool searching;
        bool entries;
        bool update;
        QuickPanelBarRules expected; // hints, compact notice, count, chips scroll
    };
    const std::vector<Case> cases {
        { 1049, false, true, false, { false, true, true, false } },
        { 1050, false, true, false, { true, false, true, false } },
        { 1050, false, true, true, { false, false, true, false } },
        { 1299, false, true, true, { false, false, true, false } },
        { 1300, false, true, true, { true, false, true, false } },
        { 1600, true, true, true, { false, false, true, false } },
        { 1600, false, false, false, { false, false, true, false } },
        { 1000, false, true, true, { false, true, true, false } },
        { 900, false, true, false, { false, true, true, false } },
        { 899, false, true, false, { false, true, true, true } },
        { 650, false, true, false, { false, true, true, true } },
        { 649, false, true, true, { false, true, false, true } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuickPanelBarRules::at(c.width, c.searching, c.entries, c.update), c.expected)
            << c.width << " searching " << c.searching << " entries " << c.entries << " update " << c.update;
    }
}

class QuickPanelUpdateNoticeTest : public ::testing::Test {
public:
    QuickPanelUpdateNoticeTest() : fixture({ "newest note", "an older note", "the oldest note" })
    {
        configuration.feedUrl = "https://updates.example/feed";
        configuration.publicKey = key.publicKey();
        configuration.installedVersion = "0.1.0";
        configuration.executable = directory / "Quillarbor/bin/quillarbor";
        AppUpdater::Environment environment;
        environment.environment = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
        environment.mainThread = &fixture.env.mainThread;
        environment.makeController = [this](AppUpdater& owner) {
            return std::make_unique<update::UpdaterController>(
                std::make_unique<testing::ScriptedUpdateTransport>(),
                std::make_unique<testing::RecordingUpdateInterface>(), configuration, updaterScheduler,
                fixture.env.mainThread, fixture.env.settings, [this] { return now; }, owner, owner);
        };
        updater = std::make_unique<AppUpdater>(
            fixture.env.settings, [this] { return now; }, "0.1.0", environment);
        updater->start();
        fixture.env.mainThread.runPending();

        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        QuickPanelServices services { fixture.env.workspace, screens, windows, fixture.env.scheduler };
        // The composited panel: translucent, with the drawer's motion.
        services.compositing = true;
        services.updater = updater.get();
        services.checkForUpdates = [this] { ++checks; };
        controller = std::make_unique<QuickPanelController>(*fixture.model, std::move(services));
    }
    ~QuickPanelUpdateNoticeTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    QuickPanelRootWidget& root() { return *controller->root(); }
    QuickPanelUpdateNotice& notice() { return root().updateNotice(); }

    void open() { fixture.open(*controller); }
    void width(int w) { root().resize(w, root().height()); }

    QImage bar(int w, double ratio = 1)
    {
        width(w);
        const QRect area(0, root().height() - 60, w, 60);
        QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        root().render(&image, QPoint(), QRegion(area));
        return image;
    }

    testing::QuickPanelModelFixture fixture;
    testing::TemporaryDirectory directory;
    testing::FeedSigningKey key;
    testing::ManualScheduler updaterScheduler;
    update::UpdaterConfiguration configuration;
    base::Settings::Date now { std::chrono::seconds(1'800'000'000) };
    std::unique_ptr<AppUpdater> updater;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
    int checks = 0;
};

TEST_F(QuickPanelUpdateNoticeTest, AnOfferShowsTakesTheHintsRoomAndTheCrossHidesItForADay)
{
    open();
    ASSERT_TRUE(updater->canCheckForUpdates());
    width(1200);
    EXPECT_FALSE(notice().isVisible()) << "nothing offered, nothing shown";
    EXPECT_EQ(notice().sizeHint(), QSize(0, 0));
    EXPECT_TRUE(root().shortcutHints().isVisible());

    updater->rememberAvailableUpdate("2.4.1", "2.4.1");
    ASSERT_TRUE(notice().isVisible());
    EXPECT_EQ(notice().openTitle(), QStringLiteral("Version 2.4.1 available"));
    EXPECT_EQ(notice().openToolTip(), QStringLiteral("View update 2.4.1"));
    EXPECT_EQ(notice().openButton().toolTip(), QStringLiteral("View update 2.4.1"));
    EXPECT_EQ(notice().dismissButton().toolTip(), QStringLiteral("Remind Me in 24 Hours"));
    EXPECT_TRUE(notice().openButton().isEnabled());
    EXPECT_FALSE(root().shortcutHints().isVisible()) << "below 1300 the notice takes the hints' room";
    EXPECT_EQ(notice().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(notice().openButton().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(notice().dismissButton().focusPolicy(), Qt::NoFocus);
    // Between the chips and the capsule, overlapping neither.
    const QRect placed = notice().geometry();
    const QWidget* capsule = root().findChild<QWidget*>(QStringLiteral("QuickPanelSearchCapsule"));
    const QWidget* chips = root().findChild<QWidget*>(QStringLiteral("QuickPanelFilterChips"));
    ASSERT_TRUE(capsule && chips);
    EXPECT_LT(placed.right(), capsule->geometry().left());
    EXPECT_LE(chips->geometry().right(), placed.left());
    EXPECT_EQ(placed.center().y(), capsule->geometry().center().y());

    width(1300);
    EXPECT_TRUE(root().shortcutHints().isVisible());
    EXPECT_FALSE(notice().isCompact());
    EXPECT_LT(root().shortcutHints().geometry().right(), notice().geometry().left());
    const int wide = notice().sizeHint().width();
    width(1000);
    EXPECT_TRUE(notice().isCompact());
    EXPECT_EQ(notice().openTitle(), QStringLiteral("Update Available"));
    EXPECT_EQ(notice().openToolTip(), QStringLiteral("View update 2.4.1"))
        << "the tip still names the version";
    EXPECT_LT(notice().sizeHint().width(), wide);

    // The cross: gone at once and for the next openings of the day; a newer version shows again.
    notice().dismissButton().click();
    EXPECT_FALSE(notice().isVisible());
    controller->dismiss(false);
    now += std::chrono::hours(23);
    open();
    EXPECT_FALSE(notice().isVisible()) << "within 24 hours the same version stays hidden";
    controller->dismiss(false);
    now += std::chrono::hours(2);
    open();
    EXPECT_TRUE(notice().isVisible()) << "after 24 hours it returns";
    notice().dismissButton().click();
    updater->rememberAvailableUpdate("2.5.0", "2.5");
    EXPECT_TRUE(notice().isVisible()) << "a newer version shows at once";
    EXPECT_EQ(notice().openToolTip(), QStringLiteral("View update 2.5"));
}

TEST_F(QuickPanelUpdateNoticeTest, TheOpenButtonClosesThePanelThenOpensTheUpdate)
{
    open();
    updater->rememberAvailableUpdate("2.4.1", "2.4.1");
    width(1200);
    notice().openButton().click();
    EXPECT_FALSE(fixture.model->isQuickPanelVisible());
    EXPECT_EQ(checks, 0) << "the update opens once the panel has closed";
    for (int turn = 0; turn < 100 && checks == 0; ++turn) {
        fixture.env.scheduler.advance(20ms);
    }
    EXPECT_EQ(checks, 1);
}

TEST_F(QuickPanelUpdateNoticeTest, ScreenshotsOfTheBarWithAnOffer)
{
    open();
    updater->rememberAvailableUpdate("2.4.1", "2.4.1");
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QCoreApplication::processEvents();
        for (const int w : { 1400, 1200, 900 }) {
            const QString name
                = QStringLiteral("/quickpanel-update-%1-%2.png").arg(QLatin1String(appearance)).arg(w);
            EXPECT_TRUE(bar(w, 2).save(folder + name));
        }
    }
}

} // namespace
} // namespace quillarbor
