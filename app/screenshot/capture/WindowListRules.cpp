#include "app/screenshot/capture/WindowListRules.h"

#include "platform/ScreenGeometry.h"

#include <cmath>

namespace quillarbor {

using platform::WindowInfo;
namespace layer = platform::windowLayer;

bool isCapturableWindowLayer(int value)
{
    return value >= 0 && value <= layer::help && value != layer::dock && value != layer::mainMenu
        && value != layer::status;
}

std::optional<std::uint32_t> windowCandidateNumber(
    const WindowInfo& info, std::optional<std::int32_t> excludingProcess)
{
    if (excludingProcess && info.ownerPID == excludingProcess) {
        return std::nullopt;
    }
    if (!info.layer || !isCapturableWindowLayer(*info.layer)) {
        return std::nullopt;
    }
    if (!info.isOnScreen.value_or(false)) {
        return std::nullopt;
    }
    if (info.alpha && !(*info.alpha > 0)) {
        return std::nullopt;
    }
    if (!info.bounds || !(info.bounds->width() > 10) || !(info.bounds->height() > 10)) {
        return std::nullopt;
    }
    return info.number;
}

bool isOnScreenWindow(const WindowInfo& info, std::uint32_t number)
{
    return info.number == number && info.isOnScreen.value_or(false);
}

bool isOrdinaryWindow(const WindowInfo& info, std::int32_t process)
{
    return info.ownerPID == process && info.layer == 0 && info.isOnScreen.value_or(false)
        && (!info.alpha || *info.alpha > 0);
}

bool windowBoundsMatch(const WindowInfo& info, const QRectF& rect)
{
    if (!info.bounds) {
        return false;
    }
    const QRectF& b = *info.bounds;
    return std::abs(b.x() - rect.x()) < 1.0 && std::abs(b.y() - rect.y()) < 1.0
        && std::abs(b.width() - rect.width()) < 1.0 && std::abs(b.height() - rect.height()) < 1.0;
}

std::vector<std::uint32_t> eligibleWindowNumbers(
    const std::vector<WindowInfo>& list, std::optional<std::int32_t> excludingProcessID)
{
    std::vector<std::uint32_t> numbers;
    for (const WindowInfo& info : list) {
        if (auto number = windowCandidateNumber(info, excludingProcessID)) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

std::optional<std::uint32_t> frontWindowNumber(
    const std::vector<WindowInfo>& list, std::int32_t processID, std::optional<QRectF> matching)
{
    const WindowInfo* first = nullptr;
    for (const WindowInfo& info : list) {
        if (!isOrdinaryWindow(info, processID)) {
            continue;
        }
        if (!first) {
            first = &info;
        }
        if (matching && windowBoundsMatch(info, *matching)) {
            return info.number;
        }
    }
    return first ? first->number : std::nullopt;
}

QString windowCandidateName(const QString& owner, const QString& title)
{
    if (owner.isEmpty()) {
        return title;
    }
    if (title.isEmpty()) {
        return owner;
    }
    return owner + QStringLiteral(" \u00B7 ") + title;
}

std::optional<CaptureWindowCandidate> windowCandidate(
    const WindowInfo& info, const std::set<std::uint32_t>& eligibleIDs, double primaryMaxY)
{
    if (!info.number || !eligibleIDs.contains(*info.number) || !info.bounds) {
        return std::nullopt;
    }
    CaptureWindowCandidate candidate;
    candidate.id = *info.number;
    candidate.frame = platform::flipScreenRect(*info.bounds, primaryMaxY);
    candidate.name = windowCandidateName(info.ownerName.value_or(QString()), info.name.value_or(QString()));
    candidate.layer = info.layer.value_or(0);
    SourceApplication source;
    source.name = info.ownerName.value_or(QString()).toStdString();
    if (info.ownerIdentifier) {
        source.bundleIdentifier = info.ownerIdentifier->toStdString();
    }
    source.processIdentifier = info.ownerPID;
    source.attribution = SourceApplication::Attribution::screenshotWindow;
    candidate.source = source;
    return candidate;
}

} // namespace quillarbor
