// The bar's notice that copies are not being recorded: when it shows, what it says at each
// width, the room it takes from the shortcut hints, and how it looks over the cards.
#include "app/quickpanel/QuickPanelStorageNotice.h"

#include "app/quickpanel/QuickPanelController.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/AppAppearance.h"
#include "platform/fake/FakeScreens.h"
#include "platform/fake/FakeWindowList.h"
#include "tests/app/quickpanel/QuickPanelTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace quillarbor {
namespace {

const CaptureStorageFailure fullDisk { CaptureStorageFailure::Cause::noSpace,
    "Could not update history database: database or disk is full" };

class QuickPanelStorageNoticeTest : public ::testing::Test {
public:
    QuickPanelStorageNoticeTest()
        : fixture({ "Meeting notes for Tuesday", "https://example.com/notes", "let total = items.count" })
    {
        screens.displayList = { { 1, QRectF(0, 0, 1600, 1000), QRectF(0, 0, 1600, 1000), 1, 60 } };
        controller = std::make_unique<QuickPanelController>(*fixture.model,
            QuickPanelServices { fixture.env.workspace, screens, windows, fixture.env.scheduler });
    }
    ~QuickPanelStorageNoticeTest() override
    {
        controller.reset();
        applyAppAppearance("system");
    }

    QuickPanelRootWidget& root() { return *controller->root(); }
    QuickPanelStorageNotice& notice() { return root().storageNotice(); }
    const QWidget& part(const char* name)
    {
        const QWidget* found = root().findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void width(int w) { root().resize(w, root().height()); }

    QImage rendered(const QRect& area, double ratio = 2)
    {
        QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        root().render(&image, QPoint(), QRegion(area));
        return image;
    }

    testing::QuickPanelModelFixture fixture;
    platform::FakeScreens screens;
    platform::FakeWindowList windows;
    std::unique_ptr<QuickPanelController> controller;
};

TEST_F(QuickPanelStorageNoticeTest, TheNoticeSaysAsMuchAsTheBarHoldsUntilACopyIsStored)
{
    fixture.open(*controller);
    width(1600);
    EXPECT_FALSE(notice().isVisible()) << "copies are recorded: nothing shown";
    EXPECT_EQ(notice().sizeHint(), QSize(0, 0));
    EXPECT_TRUE(root().shortcutHints().isVisible());

    fixture.model->setCaptureStorageFailure(fullDisk);
    ASSERT_TRUE(notice().isVisible());
    EXPECT_EQ(notice().focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(root().shortcutHints().isVisible()) << "it takes the hints' room";
    const QString whole
        = QStringLiteral("Copies are not being recorded\nNo space left on the disk that holds the history.");
    struct Case {
        int width;
        QuickPanelStorageNotice::Length length;
        QString shown;
    };
    const std::vector<Case> cases {
        { 1600, QuickPanelStorageNotice::Length::line,
            QStringLiteral(
                "Copies are not being recorded · No space left on the disk that holds the history.") },
        { 1200, QuickPanelStorageNotice::Length::stacked, whole },
        { 1050, QuickPanelStorageNotice::Length::title, QStringLiteral("Copies are not being recorded") },
        // Never at the cost of the chips, which keep their whole row as long as there is one.
        { 900, QuickPanelStorageNotice::Length::symbol, QString() },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        width(test.width);
        EXPECT_EQ(notice().length(), test.length);
        EXPECT_EQ(notice().shownText(), test.shown);
        EXPECT_EQ(notice().toolTip(), whole) << "the tip says it all at every width";
        // Between the chips and the capsule, overlapping neither, centred on the bar.
        const QRect placed = notice().geometry();
        EXPECT_LT(placed.right(), part("QuickPanelSearchCapsule").geometry().left());
        EXPECT_LE(part("QuickPanelFilterChips").geometry().right(), placed.left());
        EXPECT_EQ(placed.center().y(), part("QuickPanelSearchCapsule").geometry().center().y());
        EXPECT_GE(placed.width(), placed.height());
    }

    fixture.model->setCaptureStorageFailure(std::nullopt);
    width(1600);
    EXPECT_FALSE(notice().isVisible());
    EXPECT_TRUE(root().shortcutHints().isVisible()) << "the hints come back";
}

TEST_F(QuickPanelStorageNoticeTest, ScreenshotsOfThePanelWhileCopiesAreNotRecorded)
{
    fixture.open(*controller);
    fixture.model->setCaptureStorageFailure(fullDisk);
    const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    for (const char* appearance : { "light", "dark" }) {
        applyAppAppearance(appearance);
        QCoreApplication::processEvents();
        width(1600);
        EXPECT_TRUE(
            rendered(root().rect(), 1)
                .save(folder
                    + QStringLiteral("/quickpanel-storage-failure-%1.png").arg(QLatin1String(appearance))));
        for (const int w : { 1600, 1200, 1050, 900 }) {
            width(w);
            const QRect bar(0, root().height() - 60, w, 60);
            EXPECT_TRUE(rendered(bar).save(folder
                + QStringLiteral("/quickpanel-storage-failure-bar-%1-%2.png")
                      .arg(QLatin1String(appearance))
                      .arg(w)));
        }
    }
}

} // namespace
} // namespace quillarbor
