#include "app/screenshot/previews/ScreenshotShelfExpiry.h"

#include "app/screenshot/previews/PreviewLayer.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"

#include <chrono>
#include <string>
#include <utility>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr CubicBezierTiming expiryCurve { 0.4, 0.0, 0.2, 1.0 };
constexpr double shelfExitDuration = 0.26;
constexpr double shelfFoldingExitWait = 0.36;
constexpr double shelfRestoreDuration = 0.18;
constexpr double shelfExitScale = 0.9;

} // namespace

ScreenshotShelfExpiry::ScreenshotShelfExpiry(ScreenshotShelfExpiryEnvironment environment)
    : environment_(std::move(environment))
{ }

ScreenshotShelfExpiry::~ScreenshotShelfExpiry()
{
    environment_.clock->cancel(task_);
}

void ScreenshotShelfExpiry::start(Exit exit, double drift)
{
    exit_ = std::move(exit);
    if (exit_.folds) {
        return;
    }
    const double duration = environment_.reduceMotion() ? 0.0 : shelfExitDuration;
    for (const base::Uuid& id : exit_.ids) {
        PreviewLayer* layer = environment_.placedLayer(id);
        if (layer == nullptr) {
            continue;
        }
        // Stays invisible once the exit is over, until a relayout or a restore.
        layer->setValue(LayerProperty::opacity, 0.0);
        layer->setValue(LayerProperty::scale, shelfExitScale);
        layer->setValue(LayerProperty::translationY, drift);
        if (duration > 0.0) {
            LayerAnimation fade = shelfAnimation(LayerProperty::opacity, 1.0, 0.0, duration, expiryCurve);
            fade.keyFrames = { { 0.0, 1.0 }, { 0.3, 0.85 }, { 1.0, 0.0 } };
            layer->addAnimation(shelfExpiryKey, fade);
            layer->addAnimation(std::string(shelfExpiryKey) + ".scale",
                shelfAnimation(LayerProperty::scale, 1.0, shelfExitScale, duration, expiryCurve));
            layer->addAnimation(std::string(shelfExpiryKey) + ".drift",
                shelfAnimation(LayerProperty::translationY, 0.0, drift, duration, expiryCurve));
        }
    }
}

void ScreenshotShelfExpiry::awaitEnd(std::function<void()> done)
{
    environment_.clock->cancel(task_);
    const double wait
        = environment_.reduceMotion() ? 0.0 : (exit_.folds ? shelfFoldingExitWait : shelfExitDuration);
    task_ = environment_.clock->schedule(
        std::chrono::round<base::Scheduler::Duration>(std::chrono::duration<double>(wait)),
        [this, done = std::move(done)] {
            task_ = 0;
            done();
        });
}

ScreenshotShelfExpiry::Exit ScreenshotShelfExpiry::cancel(bool restoring)
{
    if (!running()) {
        return {};
    }
    environment_.clock->cancel(std::exchange(task_, 0));
    Exit ended = std::exchange(exit_, {});
    std::erase_if(ended.ids, [this, restoring, folds = ended.folds](const base::Uuid& id) {
        PreviewLayer* layer = environment_.placedLayer(id);
        if (layer == nullptr) {
            return true;
        }
        const double opacity = layer->presented(LayerProperty::opacity);
        const double drift = layer->presented(LayerProperty::translationY);
        const double scale = layer->presented(LayerProperty::scale);
        layer->removeAnimation(shelfExpiryKey);
        layer->setValue(LayerProperty::opacity, 1.0);
        layer->setValue(LayerProperty::translationY, 0.0);
        layer->setValue(LayerProperty::scale, 1.0);
        if (restoring && !folds) {
            const double duration = environment_.reduceMotion() ? 0.0 : shelfRestoreDuration;
            if (duration > 0.0) {
                layer->addAnimation(std::string(shelfRestoreKey) + ".opacity",
                    shelfAnimation(LayerProperty::opacity, opacity, 1.0, duration));
                layer->addAnimation(std::string(shelfRestoreKey) + ".drift",
                    shelfAnimation(LayerProperty::translationY, drift, 0.0, duration));
                layer->addAnimation(std::string(shelfRestoreKey) + ".scale",
                    shelfAnimation(LayerProperty::scale, scale, 1.0, duration));
            }
        }
        return false;
    });
    return ended;
}

ScreenshotShelfExpiry::Exit ScreenshotShelfExpiry::finish()
{
    environment_.clock->cancel(std::exchange(task_, 0));
    return std::exchange(exit_, {});
}

} // namespace quillarbor
