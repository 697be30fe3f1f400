#include "app/screenshot/capture/CaptureSnapshots.h"

#include "app/screenshot/capture/CaptureComposition.h"

#include <QPainter>

namespace quillarbor {

std::optional<platform::GrabError> CaptureSnapshots::take(const std::vector<platform::DisplayInfo>& displays,
    const CaptureOptions& options, std::int32_t ownProcessID, bool textMode,
    const std::function<bool()>& current)
{
    for (const platform::DisplayInfo& display : displays) {
        platform::ContentFilter filter = platform::ContentFilter::display(display.displayID);
        if (!textMode && options.hideApplicationWindows) {
            filter.excludedProcesses = { ownProcessID };
        }
        filter.hidesDesktopIcons = !textMode && options.hideDesktopIcons;
        platform::ScreenGrabOptions grab;
        grab.width = static_cast<std::int64_t>(display.frame.width() * display.scale);
        grab.height = static_cast<std::int64_t>(display.frame.height() * display.scale);
        grab.sourceRect = QRectF(QPointF(0, 0), display.frame.size());
        grab.showsCursor = options.showsCursor;
        grab.ignoresShadows = false;
        grab.ignoresClipping = false;
        grab.usesLocalDisplayIntent = true;
        auto image = grabber_.grab(filter, grab);
        if (!current()) {
            return std::nullopt;
        }
        if (!image) {
            return image.error();
        }
        images_[display.displayID] = *image;
    }
    return std::nullopt;
}

std::expected<QImage, CaptureError> CaptureSnapshots::image(
    const QRectF& rect, const std::vector<platform::DisplayInfo>& displays) const
{
    std::vector<platform::DisplayInfo> touched;
    double scale = 1;
    for (const platform::DisplayInfo& display : displays) {
        if (display.frame.intersects(rect)) {
            if (touched.empty() || display.scale > scale) {
                scale = display.scale;
            }
            touched.push_back(display);
        }
    }
    if (touched.size() == 1 && images_.contains(touched.front().displayID)) {
        const QImage& snapshot = images_.at(touched.front().displayID);
        auto pixels = snapshotCropRect(snapshot.size(), touched.front().frame, rect);
        if (!pixels) {
            return std::unexpected(CaptureError::renderFailed);
        }
        return sharedSnapshotRegion(snapshot, *pixels);
    }
    auto image = makeRenderImage(rect.width() * scale, rect.height() * scale);
    if (!image) {
        return image;
    }
    QPainter painter(&*image);
    for (const platform::DisplayInfo& display : touched) {
        auto snapshot = images_.find(display.displayID);
        if (snapshot == images_.end()) {
            return std::unexpected(CaptureError::interrupted);
        }
        const QRectF piece = rect.intersected(display.frame);
        auto pixels = snapshotCropRect(snapshot->second.size(), display.frame, piece);
        if (!pixels) {
            continue;
        }
        painter.drawImage(piecePlacement(piece, rect, scale), snapshot->second, QRectF(*pixels));
    }
    painter.end();
    return image;
}

std::vector<platform::DisplayInfo> CaptureSnapshots::covered(
    const std::vector<platform::DisplayInfo>& displays) const
{
    std::vector<platform::DisplayInfo> result;
    for (const platform::DisplayInfo& display : displays) {
        if (images_.contains(display.displayID)) {
            result.push_back(display);
        }
    }
    return result;
}

std::vector<std::pair<QRectF, QImage>> CaptureSnapshots::framed(
    const std::vector<platform::DisplayInfo>& displays) const
{
    std::vector<std::pair<QRectF, QImage>> result;
    for (const platform::DisplayInfo& display : displays) {
        if (auto found = images_.find(display.displayID); found != images_.end()) {
            result.emplace_back(display.frame, found->second);
        }
    }
    return result;
}

} // namespace quillarbor
