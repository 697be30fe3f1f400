#pragma once

#include "app/screenshot/capture/CaptureTypes.h"
#include "platform/WindowList.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace quillarbor {

// Which window-list entries count, shared by every stage that picks windows. Window-list
// rectangles are top-down (platform/WindowList.h).

// Layers a capture may offer: from normal windows up to help tags, but not docks, the main
// menu or status items.
bool isCapturableWindowLayer(int layer);
// The number of an entry that may be offered as a candidate; none for windows of
// `excludingProcess`, uncapturable layers, hidden or fully transparent windows, and windows
// of 10 points or less either way.
std::optional<std::uint32_t> windowCandidateNumber(
    const platform::WindowInfo& info, std::optional<std::int32_t> excludingProcess);
bool isOnScreenWindow(const platform::WindowInfo& info, std::uint32_t number);
// A visible window of layer 0 that belongs to `process`.
bool isOrdinaryWindow(const platform::WindowInfo& info, std::int32_t process);
// Bounds equal to `rect` within less than one point in each of x, y, width and height.
bool windowBoundsMatch(const platform::WindowInfo& info, const QRectF& rect);

std::vector<std::uint32_t> eligibleWindowNumbers(
    const std::vector<platform::WindowInfo>& list, std::optional<std::int32_t> excludingProcessID);
// The process's front ordinary window, preferring the one whose bounds match `matching`.
std::optional<std::uint32_t> frontWindowNumber(
    const std::vector<platform::WindowInfo>& list, std::int32_t processID, std::optional<QRectF> matching);

// A candidate from one entry: number eligible and bounds known. `primaryMaxY` converts the
// bounds to bottom-up points.
std::optional<CaptureWindowCandidate> windowCandidate(
    const platform::WindowInfo& info, const std::set<std::uint32_t>& eligibleIDs, double primaryMaxY);
// "Owner · Title", either part left out when empty.
QString windowCandidateName(const QString& owner, const QString& title);

} // namespace quillarbor
