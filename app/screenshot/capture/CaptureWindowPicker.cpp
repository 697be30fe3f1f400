#include "app/screenshot/capture/CaptureWindowPicker.h"

#include "app/screenshot/capture/SelectionGeometry.h"
#include "app/screenshot/capture/WindowListRules.h"

#include <algorithm>
#include <set>

namespace quillarbor {

CaptureWindowPicker::CaptureWindowPicker(
    platform::WindowList& windows, platform::ScreenGrabber& grabber, CaptureSession& session, Hooks hooks)
    : windows_(windows), grabber_(grabber), session_(session), hooks_(std::move(hooks))
{ }

void CaptureWindowPicker::list(std::optional<std::int32_t> excludedProcess, double primaryMaxY)
{
    windowList_ = windows_.onScreenWindows().value_or(std::vector<platform::WindowInfo> {});
    const std::vector<std::uint32_t> eligible = eligibleWindowNumbers(windowList_, excludedProcess);
    const std::set<std::uint32_t> eligibleIDs(eligible.begin(), eligible.end());
    std::vector<CaptureWindowCandidate> candidates;
    for (const platform::WindowInfo& info : windowList_) {
        if (auto candidate = windowCandidate(info, eligibleIDs, primaryMaxY)) {
            candidates.push_back(*candidate);
        }
    }
    candidates_ = std::move(candidates);
    preservesTransientWindows_ = std::any_of(
        candidates_.begin(), candidates_.end(), [](const CaptureWindowCandidate& c) { return c.layer != 0; });
}

std::optional<CaptureWindowCandidate> CaptureWindowPicker::activeCandidate(
    std::optional<std::uint32_t> activeWindow, std::optional<std::int32_t> process) const
{
    auto candidateWithID = [&](std::uint32_t number) {
        return std::find_if(candidates_.begin(), candidates_.end(),
            [&](const CaptureWindowCandidate& c) { return c.id == number; });
    };
    auto found = candidates_.end();
    if (activeWindow) {
        found = candidateWithID(*activeWindow);
    }
    if (found == candidates_.end() && process) {
        if (auto number = frontWindowNumber(windowList_, *process, std::nullopt)) {
            found = candidateWithID(*number);
        }
    }
    if (found == candidates_.end()) {
        return std::nullopt;
    }
    return *found;
}

void CaptureWindowPicker::grabTransientWindows(
    const CaptureOptions& options, const std::function<bool()>& current)
{
    for (const CaptureWindowCandidate& candidate : candidates_) {
        if (candidate.layer == 0) {
            continue;
        }
        platform::ScreenGrabOptions grab;
        grab.showsCursor = options.showsCursor;
        grab.ignoresShadows = !options.includesShadow;
        grab.includesChildWindows = false;
        auto image = grabber_.grab(platform::ContentFilter::window(candidate.id), grab);
        if (!current()) {
            return;
        }
        if (image) {
            transientImages_[candidate.id] = *image;
        }
    }
}

std::optional<CaptureWindowCandidate> CaptureWindowPicker::candidateAt(const QPointF& point) const
{
    for (const CaptureWindowCandidate& candidate : candidates_) {
        if (candidate.frame.contains(point)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<CaptureWindowCandidate> CaptureWindowPicker::cycled(
    bool backward, const QRectF& screenFrame) const
{
    std::vector<CaptureWindowCandidate> list;
    for (const CaptureWindowCandidate& candidate : candidates_) {
        if (candidate.frame.intersects(screenFrame)) {
            list.push_back(candidate);
        }
    }
    std::optional<std::size_t> current;
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index].id == selectedID_) {
            current = index;
        }
    }
    if (auto next = cycledWindowIndex(list.size(), current, backward)) {
        return list[*next];
    }
    return std::nullopt;
}

bool CaptureWindowPicker::select(const std::optional<CaptureWindowCandidate>& candidate)
{
    if (!candidate && !selectedID_) {
        return false;
    }
    if (candidate && selectedID_ == candidate->id) {
        return false;
    }
    selectedID_ = candidate ? std::optional<std::uint32_t>(candidate->id) : std::nullopt;
    hooks_.changed();
    const QString name = candidate ? candidate->name : QString();
    if (selectedName_ != name) {
        selectedName_ = name;
        hooks_.changed();
    }
    dropPreview();
    return true;
}

void CaptureWindowPicker::deselect()
{
    if (selectedID_) {
        selectedID_.reset();
        hooks_.changed();
    }
    dropPreview();
    if (!selectedName_.isEmpty()) {
        selectedName_.clear();
        hooks_.changed();
    }
}

void CaptureWindowPicker::dropPreview()
{
    cancelPreviewLoad();
    preview_.reset();
}

void CaptureWindowPicker::loadPreview(
    const CaptureWindowCandidate& candidate, const std::vector<platform::DisplayInfo>& displays)
{
    if (preservesTransientWindows_ || !isWindowOnScreen(candidate.id)) {
        return;
    }
    for (const platform::DisplayInfo& display : displays) {
        if (display.frame.intersects(candidate.frame)) {
            const std::uint32_t windowID = candidate.id;
            session_.schedule(
                base::Scheduler::Duration(0),
                [this, windowID, display] { loadPreviewNow(windowID, display); }, &previewTask_);
            return;
        }
    }
}

void CaptureWindowPicker::loadPreviewNow(std::uint32_t windowID, const platform::DisplayInfo& display)
{
    previewTask_ = 0;
    platform::ScreenGrabOptions grab;
    grab.width = static_cast<std::int64_t>(display.frame.width() * display.scale);
    grab.height = static_cast<std::int64_t>(display.frame.height() * display.scale);
    grab.sourceRect = QRectF(QPointF(0, 0), display.frame.size());
    grab.showsCursor = false;
    grab.ignoresShadows = true;
    grab.ignoresClipping = false;
    grab.includesChildWindows = true;
    auto image
        = grabber_.grab(platform::ContentFilter::displayIncludingWindow(display.displayID, windowID), grab);
    if (selectedID_ != windowID) {
        return;
    }
    previewFrame_ = display.frame;
    preview_ = image ? std::optional<QImage>(*image) : std::nullopt;
    hooks_.refresh();
}

bool CaptureWindowPicker::candidateLeft() const
{
    if (candidates_.empty()) {
        return false;
    }
    const auto list = windows_.onScreenWindows();
    if (!list) {
        return false;
    }
    const std::vector<std::uint32_t> eligible = eligibleWindowNumbers(*list, std::nullopt);
    const std::set<std::uint32_t> shown(eligible.begin(), eligible.end());
    return !std::all_of(candidates_.begin(), candidates_.end(),
        [&](const CaptureWindowCandidate& c) { return shown.contains(c.id); });
}

void CaptureWindowPicker::preserveTransientWindows()
{
    preservesTransientWindows_ = true;
    dropPreview();
}

void CaptureWindowPicker::watchTransientWindows(
    std::function<bool()> watching, std::function<bool()> preserved)
{
    session_.schedule(
        transientMonitorPeriod,
        [this, watching = std::move(watching), preserved = std::move(preserved)] {
            watchTask_ = 0;
            if (watching() && !preserved()) {
                watchTransientWindows(watching, preserved);
            }
        },
        &watchTask_);
}

bool CaptureWindowPicker::isWindowOnScreen(std::uint32_t windowID) const
{
    const std::optional<platform::WindowInfo> info = windows_.window(windowID);
    return info && isOnScreenWindow(*info, windowID);
}

std::optional<SourceApplication> CaptureWindowPicker::selectedSource() const
{
    if (!selectedID_) {
        return std::nullopt;
    }
    for (const CaptureWindowCandidate& candidate : candidates_) {
        if (candidate.id == *selectedID_ && candidate.source) {
            return candidate.source;
        }
    }
    for (const platform::WindowInfo& info : windowList_) {
        if (info.number == selectedID_ && info.ownerName) {
            SourceApplication source;
            source.name = info.ownerName->toStdString();
            if (info.ownerIdentifier) {
                source.bundleIdentifier = info.ownerIdentifier->toStdString();
            }
            source.processIdentifier = info.ownerPID;
            source.attribution = SourceApplication::Attribution::screenshotWindow;
            return source;
        }
    }
    return std::nullopt;
}

bool CaptureWindowPicker::grabsSelectedWindow(bool windowMode) const
{
    int layer = 0;
    bool known = false;
    for (const CaptureWindowCandidate& candidate : candidates_) {
        if (candidate.id == selectedID_) {
            layer = candidate.layer;
            known = true;
        }
    }
    if (!known && selectedID_) {
        for (const platform::WindowInfo& info : windowList_) {
            if (info.number == selectedID_) {
                layer = info.layer.value_or(0);
            }
        }
    }
    const bool listed = selectedID_
        && std::any_of(windowList_.begin(), windowList_.end(),
            [&](const platform::WindowInfo& info) { return info.number == selectedID_; });
    return listed && windowMode && layer == 0 && isWindowOnScreen(*selectedID_);
}

std::optional<QImage> CaptureWindowPicker::selectedTransientImage() const
{
    if (selectedID_) {
        if (auto found = transientImages_.find(*selectedID_); found != transientImages_.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

void CaptureWindowPicker::clear()
{
    previewTask_ = 0;
    watchTask_ = 0;
    preview_.reset();
    if (selectedID_) {
        selectedID_.reset();
        hooks_.changed();
    }
    candidates_.clear();
    transientImages_.clear();
    preservesTransientWindows_ = false;
}

} // namespace quillarbor
