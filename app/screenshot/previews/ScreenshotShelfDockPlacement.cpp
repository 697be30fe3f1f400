#include "app/screenshot/previews/ScreenshotShelfDockPlacement.h"

#include "base/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace quillarbor {

namespace {

struct DockBand {
    double low;
    double high;
};

DockBand dockBand(const QRectF& frame, const QRectF& visibleFrame)
{
    const QRectF usable = visibleFrame.isEmpty() ? frame : visibleFrame;
    const double bottom = usable.top(); // bottom-up: the smaller y is the bottom
    const double top = std::min(usable.bottom(), frame.bottom());
    const double low = bottom + ScreenshotShelfDockPlacement::edgeMargin;
    const double high = std::max(low, top - ScreenshotShelfDockPlacement::edgeMargin);
    return { low, high };
}

double unitClamp(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

std::optional<ScreenshotShelfDockPlacement> decodedPlacement(const nlohmann::json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    auto isLeft = value.find("isLeft");
    auto fraction = value.find("fraction");
    if (isLeft == value.end() || fraction == value.end() || !isLeft->is_boolean() || !fraction->is_number()) {
        return std::nullopt;
    }
    return ScreenshotShelfDockPlacement { isLeft->get<bool>(), fraction->get<double>() };
}

std::optional<nlohmann::json> storedPlacements(const base::Settings& settings)
{
    const auto bytes = settings.optionalData(screenshotShelfDockPlacementsKey);
    if (!bytes) {
        return std::nullopt;
    }
    nlohmann::json value = nlohmann::json::parse(*bytes, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

QPointF ScreenshotShelfDockPlacement::dockCenter(const QRectF& frame, const QRectF& visibleFrame) const
{
    const auto band = dockBand(frame, visibleFrame);
    const double x = isLeft ? frame.left() : frame.right();
    double span = band.high - band.low - dockHeight;
    if (!(span > 0.0)) {
        span = 0.0;
    }
    return { x, band.low + dockHeight / 2.0 + unitClamp(fraction) * span };
}

QRectF ScreenshotShelfDockPlacement::dockFrame(
    const QRectF& frame, const QRectF& visibleFrame, double width) const
{
    const QPointF centre = dockCenter(frame, visibleFrame);
    const double x = isLeft ? centre.x() : centre.x() - width;
    const double y = centre.y() - dockHeight / 2.0;
    const double left = std::floor(x);
    const double bottom = std::floor(y);
    return { left, bottom, std::ceil(x + width) - left, std::ceil(y + dockHeight) - bottom };
}

ScreenshotShelfDockPlacement ScreenshotShelfDockPlacement::at(
    QPointF point, const QRectF& frame, const QRectF& visibleFrame)
{
    const auto band = dockBand(frame, visibleFrame);
    const double range = std::max(band.high - band.low - dockHeight, 1.0);
    return { point.x() < frame.center().x(), unitClamp((point.y() - band.low - dockHeight / 2.0) / range) };
}

ScreenshotShelfDockPlacement ScreenshotShelfDockPlacement::beside(
    const QRectF& anchor, const QRectF& frame, const QRectF& visibleFrame)
{
    const double x = anchor.center().x() >= frame.center().x() ? frame.right() : frame.left();
    return at(QPointF(x, anchor.center().y()), frame, visibleFrame);
}

std::optional<ScreenshotShelfDockPlacement> storedDockPlacement(
    const base::Settings& settings, std::uint32_t displayID)
{
    const auto placements = storedPlacements(settings);
    if (!placements) {
        return std::nullopt;
    }
    auto member = placements->find(std::to_string(displayID));
    if (member == placements->end()) {
        return std::nullopt;
    }
    return decodedPlacement(*member);
}

void saveDockPlacement(
    const ScreenshotShelfDockPlacement& placement, std::uint32_t displayID, base::Settings& settings)
{
    nlohmann::json placements = storedPlacements(settings).value_or(nlohmann::json::object());
    placements[std::to_string(displayID)]
        = { { "isLeft", placement.isLeft }, { "fraction", placement.fraction } };
    std::string text;
    try {
        text = placements.dump();
    } catch (const nlohmann::json::exception&) {
        return; // a stored text that is no UTF-8 cannot be written back: leave the store alone
    }
    (void)settings.setData(screenshotShelfDockPlacementsKey, text);
}

} // namespace quillarbor
