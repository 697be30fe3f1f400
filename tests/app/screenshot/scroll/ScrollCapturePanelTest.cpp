#include "app/screenshot/scroll/ScrollCapturePanel.h"
#include "platform/fake/FakeDesktopServices.h"

#include "app/localization/Localization.h"
#include "app/screenshot/scroll/ScrollCaptureSession.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/screenshot/scroll/ScrollTestPages.h"
#include "tests/support/ManualScheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPalette>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using namespace scrolltest;

TEST(ScrollPanelPlacement, BesideTheRegionWithinTheVisibleFrame)
{
    const QRect visible(0, 30, 1600, 900);
    struct Case {
        std::string name;
        QRect region;
        QRect frame;
    };
    const std::vector<Case> cases {
        { "centred below", QRect(500, 200, 400, 300), QRect(470, 510, 460, 76) },
        { "above when the bottom is near", QRect(500, 600, 400, 330), QRect(470, 514, 460, 76) },
        { "the whole screen keeps the first, clamped", visible, QRect(570, 844, 460, 76) },
        { "clamped from the left edge", QRect(0, 200, 100, 300), QRect(10, 510, 460, 76) },
        { "to the right when above and below are covered", QRect(100, 30, 700, 900),
            QRect(810, 844, 460, 76) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollCapturePanel::placement(c.region, visible), c.frame) << c.name;
    }
}

// A work area lower than the panel and its two margins keeps the top margin, so the panel's
// upper edge stays on the screen (and one too narrow keeps the right margin).
TEST(ScrollPanelPlacement, AVeryLowAreaKeepsTheTopMargin)
{
    struct Case {
        std::string name;
        QRect visible;
        QRect region;
        QRect frame;
    };
    const std::vector<Case> cases {
        // Regions across the whole width, so that every candidate covers them alike.
        { "low: 10 below the top, not 10 above the bottom", QRect(0, 30, 1600, 60), QRect(0, 40, 1600, 30),
            QRect(570, 40, 460, 76) },
        { "low and narrow: the top and the right margins", QRect(100, 200, 400, 60), QRect(150, 210, 100, 30),
            QRect(30, 210, 460, 76) },
        { "just high enough: both margins", QRect(0, 30, 1600, 96), QRect(0, 40, 1600, 30),
            QRect(570, 40, 460, 76) },
        { "high enough: above the region, unclamped", QRect(0, 30, 1600, 300), QRect(0, 200, 1600, 60),
            QRect(570, 114, 460, 76) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollCapturePanel::placement(c.region, c.visible), c.frame) << c.name;
    }
}

// Sessions on fake frames whose workers run at once.
class ScrollPanelTest : public ::testing::Test {
protected:
    struct Frames final : ScrollFrameSource {
        explicit Frames(ScrollPanelTest& test) : test(test) { }
        ~Frames() override { test.waiting = nullptr; }
        void nextFrame(std::function<void(Result)> done) override { test.waiting = std::move(done); }
        void cancelWait() override { test.waiting = nullptr; }
        void dropQueued() override { }
        void stop() override { test.waiting = nullptr; }
        ScrollPanelTest& test;
    };

    std::unique_ptr<ScrollCaptureSession> makeSession(bool automatic)
    {
        ScrollCaptureEnvironment environment;
        environment.scheduler = &scheduler;
        environment.mainThread = &mainThread;
        environment.background = [](std::function<void()> work) { work(); };
        environment.startFrames = [this] { return std::make_unique<Frames>(*this); };
        return std::make_unique<ScrollCaptureSession>(
            environment, QRectF(100, 100, frameWidth, frameHeight), false, automatic);
    }

    void deliver(const QImage& frame)
    {
        scheduler.advance(16ms);
        ASSERT_TRUE(waiting);
        std::exchange(waiting, nullptr)(frame);
        while (mainThread.runPending() > 0) { }
    }

    void screenshot(QWidget& panel, const QString& name)
    {
        panel.show();
        QApplication::processEvents();
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        EXPECT_TRUE(panel.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
            << name.toStdString();
    }

    static QPalette darkPalette()
    {
        QPalette palette;
        const QColor text(0xe8, 0xe8, 0xea);
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2e));
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Base, QColor(0x1f, 0x1f, 0x22));
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x90));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x85));
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x85));
        return palette;
    }

    template<typename Widget> static Widget* find(QWidget& panel, const QString& text)
    {
        for (Widget* widget : panel.findChildren<Widget*>()) {
            if constexpr (std::is_same_v<Widget, QToolButton>) {
                if (widget->toolTip() == text || widget->text() == text) {
                    return widget;
                }
            } else if (widget->text() == text) {
                return widget;
            }
        }
        return nullptr;
    }

    testing::ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    std::function<void(ScrollFrameSource::Result)> waiting;
    const QImage page = renderPage(frameWidth, 2000);
};

QString text(std::string_view key)
{
    return QString::fromStdString(localized(key));
}

// With a compositor the panel is drawn inside shadow margins; its controls keep the places
// they have on an opaque panel, inside the panel's rectangle, and none overlaps another.
TEST_F(ScrollPanelTest, ControlsKeepTheirPlacesInsideTheShadowOfATranslucentPanel)
{
    auto session = makeSession(true);
    std::map<QString, QRect> opaquePlaces;
    for (const bool compositor : { false, true }) {
        SCOPED_TRACE(compositor ? "translucent" : "opaque");
        platform::FakeDesktopCapabilities capabilities;
        capabilities.compositor = compositor;
        ScrollCapturePanel panel(*session, &capabilities, [](bool) {});
        panel.show();
        QApplication::processEvents();
        const QRect inside = panel.panelRect().toRect();
        EXPECT_EQ(inside.size(), QSize(ScrollCapturePanel::panelWidth, ScrollCapturePanel::panelHeight));
        std::vector<QRect> taken;
        for (const QAbstractButton* control : panel.findChildren<QAbstractButton*>()) {
            const QRect place = control->geometry().translated(-inside.topLeft());
            const QString name = control->toolTip() + control->text();
            EXPECT_TRUE(QRect(QPoint(0, 0), inside.size()).contains(place)) << name.toStdString();
            for (const QRect& other : taken) {
                EXPECT_FALSE(other.intersects(place)) << name.toStdString();
            }
            taken.push_back(place);
            if (!compositor) {
                opaquePlaces[name] = place;
            } else {
                EXPECT_EQ(place, opaquePlaces[name]) << name.toStdString();
            }
        }
        EXPECT_GE(taken.size(), 7u);
        if (compositor) {
            screenshot(panel, QStringLiteral("scroll-panel-translucent"));
        }
    }
}

TEST_F(ScrollPanelTest, ShowsEachStateOfTheSession)
{
    for (const bool dark : { false, true }) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        const QString theme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");

        auto session = makeSession(false);
        std::vector<bool> chosen;
        ScrollCapturePanel panel(*session, nullptr, [&](bool on) { chosen.push_back(on); });
        // Fresh: the hint for manual scrolling, nothing to undo, preview or finish.
        panel.show();
        QApplication::processEvents();
        EXPECT_TRUE(find<QLabel>(panel, text("Select Start, then scroll inside the outline")));
        EXPECT_FALSE(find<QToolButton>(panel, text("Undo Section"))->isEnabled());
        EXPECT_FALSE(find<QToolButton>(panel, text("Preview"))->isEnabled());
        EXPECT_FALSE(find<QToolButton>(panel, text("Finish"))->isEnabled());
        EXPECT_FALSE(panel.findChild<QSlider*>()->isEnabled());
        screenshot(panel, QStringLiteral("fresh") + theme);

        // Auto Scroll chosen: kept for the next session.
        find<QCheckBox>(panel, text("Auto Scroll"))->setChecked(true);
        EXPECT_TRUE(session->automatic());
        EXPECT_EQ(chosen, std::vector<bool> { true });
        find<QCheckBox>(panel, text("Auto Scroll"))->setChecked(false);

        // Running: Pause, the length growing.
        find<QToolButton>(panel, text("Start"))->click();
        EXPECT_TRUE(session->running());
        ASSERT_TRUE(find<QToolButton>(panel, text("Pause")));
        deliver(frameAt(page, 0, Decoration::none, false));
        deliver(frameAt(page, 150, Decoration::none, false));
        deliver(frameAt(page, 300, Decoration::none, false));
        EXPECT_EQ(session->frameCount(), 3);
        screenshot(panel, QStringLiteral("running") + theme);

        // Stopped with sections: Start again, undo, seam and finish live.
        find<QToolButton>(panel, text("Pause"))->click();
        EXPECT_FALSE(session->running());
        EXPECT_TRUE(find<QToolButton>(panel, text("Undo Section"))->isEnabled());
        EXPECT_TRUE(find<QToolButton>(panel, text("Finish"))->isEnabled());
        EXPECT_TRUE(panel.findChild<QSlider*>()->isEnabled());
        panel.findChild<QSlider*>()->setValue(-12);
        EXPECT_EQ(session->seamAdjustment(), -12);
        screenshot(panel, QStringLiteral("stopped") + theme);

        // The longest advice wraps onto a second line inside the panel instead of losing its
        // end ("…continue, or fin…").
        QLabel* status = nullptr;
        for (QLabel* label : panel.findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                status = label;
            }
        }
        ASSERT_NE(status, nullptr) << "the status line";
        for (const std::string_view key : { "Scrolling stopped. Review the image, continue, or finish.",
                 "No new section could be added. Review the image, then continue or finish." }) {
            status->setText(text(key));
            QApplication::processEvents();
            EXPECT_LE(status->heightForWidth(status->width()), status->height()) << key;
            EXPECT_TRUE(panel.panelRect().toRect().contains(status->geometry())) << key;
        }
        screenshot(panel, QStringLiteral("status-wrapped") + theme);

        // The preview pop-up, with the stitched picture once it is made.
        find<QToolButton>(panel, text("Preview"))->click();
        while (mainThread.runPending() > 0) { }
        ASSERT_TRUE(panel.previewPopup());
        EXPECT_FALSE(session->preview().isNull());
        EXPECT_LE(std::max(session->preview().width(), session->preview().height()), 1600);
        QApplication::processEvents();
        const QString folder = QStringLiteral(QUILLARBOR_SCREENSHOT_DIR);
        EXPECT_TRUE(panel.previewPopup()->grab().save(
            folder + QStringLiteral("/preview") + theme + QStringLiteral(".png")));
        panel.previewPopup()->hide();

        // Cancel ends the session.
        find<QToolButton>(panel, text("Cancel"))->click();
        EXPECT_TRUE(session->strips().empty());
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace
} // namespace quillarbor
