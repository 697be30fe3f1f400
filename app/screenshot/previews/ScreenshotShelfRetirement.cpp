#include "app/screenshot/previews/ScreenshotShelfRetirement.h"

#include "app/screenshot/previews/ScreenshotShelfController.h"
#include "app/screenshot/previews/ScreenshotShelfController_p.h"

#include <QWidget>

namespace quillarbor {

using namespace shelf;

namespace {

constexpr double shelfRetireFade = 0.2;
constexpr double shelfReturnFade = 0.12;

const char* const shelfPanelAlphaKey = "panel.alpha";

} // namespace

ScreenshotShelfRetirement::ScreenshotShelfRetirement(
    ScreenshotShelfRetirementEnvironment environment, double frameRate)
    : environment_(std::move(environment)), layer_(*environment_.clock)
{
    layer_.setFrameRate(frameRate);
    layer_.setOnFrame([this] { applyFrame(); });
}

void ScreenshotShelfRetirement::check(bool retirable, bool held, double now)
{
    if (!retirable) {
        quietSince_.reset();
        setRetired(false);
        return;
    }
    if (retired_) {
        environment_.changed();
        return;
    }
    if (held) {
        quietSince_ = now;
        return;
    }
    if (!quietSince_) {
        quietSince_ = now;
    }
    if (now - *quietSince_ >= ScreenshotShelfController::retireDelay) {
        setRetired(true);
    }
}

void ScreenshotShelfRetirement::setRetired(bool retired)
{
    if (retired_ == retired) {
        return;
    }
    retired_ = retired;
    quietSince_.reset();
    QWidget& panel = *environment_.panel;
    panel.setAttribute(Qt::WA_TransparentForMouseEvents, retired);
    if (retired) {
        environment_.giveUpKeyboard();
    }
    const double alpha = retired ? 0.0 : 1.0;
    if (panel.isVisible()) {
        const double duration
            = environment_.reduceMotion() ? 0.0 : (retired ? shelfRetireFade : shelfReturnFade);
        fade(alpha, duration);
    } else {
        fade(alpha, 0.0);
    }
    environment_.changed();
}

void ScreenshotShelfRetirement::fade(double alpha, double duration)
{
    const double shown = layer_.presented(LayerProperty::opacity);
    layer_.removeAnimation(shelfPanelAlphaKey);
    layer_.setValue(LayerProperty::opacity, alpha);
    if (duration > 0.0 && shown != alpha) {
        layer_.addAnimation(
            shelfPanelAlphaKey, shelfAnimation(LayerProperty::opacity, shown, alpha, duration));
    }
    applyFrame();
}

void ScreenshotShelfRetirement::hide()
{
    layer_.removeAnimation(shelfPanelAlphaKey);
    layer_.setValue(LayerProperty::opacity, 0.0);
    applyFrame();
}

void ScreenshotShelfRetirement::applyFrame()
{
    const double alpha = layer_.presented(LayerProperty::opacity);
    if (alpha != appliedAlpha_) {
        const bool shown = appliedAlpha_ > 0.0;
        appliedAlpha_ = alpha;
        environment_.panel->setWindowOpacity(alpha);
        if (shown != (alpha > 0.0)) {
            environment_.updateShape();
        }
    }
}

} // namespace quillarbor
