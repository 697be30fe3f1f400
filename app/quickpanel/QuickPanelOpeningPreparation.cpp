#include "app/quickpanel/QuickPanelOpeningPreparation.h"

#include "app/quickpanel/QuickPanelCarousel.h"
#include "app/quickpanel/QuickPanelRootWidget.h"
#include "app/quickpanel/QuickPanelWindow.h"
#include "base/Log.h"
#include "base/Memory.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>

namespace quillarbor {

namespace {

// Between two steps of the hidden panel's preparation, so that input, timers and the history's
// own steps are served in between.
constexpr base::Scheduler::Duration preparationStepGap(20);
constexpr base::Scheduler::Duration historyWaitInterval(500);

} // namespace

QuickPanelOpeningPreparation::QuickPanelOpeningPreparation(Steps steps)
    : steps_(std::move(steps)), self_(std::make_shared<QuickPanelOpeningPreparation*>(this))
{ }

QuickPanelOpeningPreparation::~QuickPanelOpeningPreparation()
{
    ended_ = nullptr;
    stop(false);
    *self_ = nullptr;
}

void QuickPanelOpeningPreparation::start(
    base::Scheduler::Duration delay, std::function<void(bool opening)> ended)
{
    if (hasStarted()) {
        return;
    }
    ended_ = std::move(ended);
    schedule(delay);
}

void QuickPanelOpeningPreparation::schedule(base::Scheduler::Duration delay)
{
    std::weak_ptr<QuickPanelOpeningPreparation*> weak = self_;
    timer_ = steps_.scheduler.schedule(delay, [weak] {
        auto self = weak.lock();
        if (!self || !*self) {
            return;
        }
        QuickPanelOpeningPreparation& preparation = **self;
        preparation.timer_ = 0;
        if (preparation.step_ == done || preparation.steps_.panelShown()) {
            return;
        }
        // Until the history is read the panel would only say so; its cards are what take long.
        if (!preparation.steps_.historyRead()) {
            preparation.schedule(historyWaitInterval);
            return;
        }
        QElapsedTimer clock;
        clock.start();
        const int step = preparation.step_;
        const bool more = preparation.runStep();
        base::log::debug(base::LogCategory::QuickPanel, "Quick Panel preparation step {} took {:.1f} ms",
            step, double(clock.nsecsElapsed()) / 1e6);
        if (more) {
            preparation.schedule(preparationStepGap);
        } else {
            preparation.stop(false);
        }
    });
}

bool QuickPanelOpeningPreparation::runStep()
{
    enum Step { view, content, nativeWindow, backingStore, layout, cards, parts };
    QuickPanelWindow& window = steps_.window;
    switch (step_) {
    case view:
        // The listing of a large history, apart from the widgets.
        step_ = content;
        return steps_.installView();
    case content:
        root_ = steps_.installContent();
        step_ = nativeWindow;
        return root_ != nullptr;
    case nativeWindow:
        // The frame it would open with now; the opening sets its own anyway.
        if (const std::optional<QRect> frame = steps_.openingFrame()) {
            window.applyFrame(*frame);
        }
        // Created, not mapped: the opening only maps it.
        window.winId();
        step_ = backingStore;
        return true;
    case backingStore:
        // A new window's first frame is drawn into a new shared image, whose pages the system
        // hands over one fault at a time: most of a first opening. Touched now, while hidden,
        // the opening draws into pages already there, as every later one does.
        if (QBackingStore* store = window.backingStore(); store && !window.size().isEmpty()) {
            const QRect whole(QPoint(), window.size());
            store->resize(whole.size());
            store->beginPaint(whole);
            if (QPaintDevice* device = store->paintDevice()) {
                QPainter painter(device);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(whole, Qt::transparent);
            }
            store->endPaint();
        }
        step_ = layout;
        return true;
    case layout: {
        if (!root_) {
            return false;
        }
        window.ensurePolished();
        if (QLayout* windowLayout = window.layout()) {
            windowLayout->activate();
        }
        // Drawing one pixel hands the hidden parts the sizes just laid out, so that the carousel
        // knows which cards are in view.
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        root_->render(&pixel, QPoint(), QRegion(0, 0, 1, 1), QWidget::RenderFlags());
        // A full-width part drawn whole would hold the event loop too long; narrower strips of
        // it fill the same caches.
        constexpr int stripWidth = 320;
        QList<QWidget*> partList = root_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        partList.push_back(root_);
        for (QWidget* part : partList) {
            if (part->isHidden() || part->size().isEmpty()) {
                continue;
            }
            for (int left = 0; left < part->width(); left += stripWidth) {
                stripsToDraw_.push_back(
                    { part, QRect(left, 0, std::min(stripWidth, part->width() - left), part->height()) });
            }
        }
        step_ = cards;
        return true;
    }
    case cards:
        if (!root_) {
            return false;
        }
        // One card a step: the first one loads the cards' fonts, each one its excerpt's glyphs.
        if (!root_->carousel().prepareNextCardLayer()) {
            step_ = parts;
        }
        return true;
    case parts:
        while (!stripsToDraw_.empty()) {
            const PartStrip next = stripsToDraw_.front();
            stripsToDraw_.erase(stripsToDraw_.begin());
            if (!next.part) {
                continue;
            }
            // The root alone: its parts have been drawn.
            const QWidget::RenderFlags flags = next.part == root_
                ? QWidget::RenderFlags(QWidget::DrawWindowBackground)
                : QWidget::DrawWindowBackground | QWidget::DrawChildren;
            const qreal ratio = window.devicePixelRatioF();
            QImage image(next.strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            next.part->render(&image, QPoint(), QRegion(next.strip), flags);
            if (!stripsToDraw_.empty()) {
                return true;
            }
        }
        // What made a first opening slow is now in the caches the drawing filled: the cards'
        // fonts and glyphs, their excerpts' lines, their pictures and ages. The card layers
        // themselves, a quarter of a megabyte each (four times that at twice the scale), are
        // given back until the panel opens, which draws them again in a few milliseconds.
        if (root_) {
            root_->carousel().forgetCardLayers();
        }
        base::releaseFreeMemory();
        return false;
    default:
        return false;
    }
}

void QuickPanelOpeningPreparation::stop(bool opening)
{
    if (timer_ != 0) {
        steps_.scheduler.cancel(timer_);
        timer_ = 0;
    }
    stripsToDraw_.clear();
    step_ = done;
    if (std::function<void(bool)> ended = std::exchange(ended_, nullptr)) {
        ended(opening);
    }
}

} // namespace quillarbor
