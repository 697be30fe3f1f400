#pragma once

#include "platform/Screens.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillarbor {

// Where floating panels open: on the screen of the window the user works in, not simply on
// the primary screen. Pure functions of the desktop's answers, in the desktop's bottom-up
// points (window frames in the window list's top-down space where noted).

// Finite, with a positive width and height.
bool isUsableWindowFrame(const QRectF& frame);

// The first normal, shown, not fully transparent window of the process in the list (front to
// back), in the list's top-down space.
std::optional<QRectF> frontWindowFrame(
    const std::vector<platform::WindowInfo>& windows, std::int32_t processIdentifier);

// The choice itself: the screen that shows the largest part of the window (a later screen
// with an equal part wins only when it holds the pointer), else the screen under the pointer,
// else the main screen, else the first. None only without screens.
// `windowFrame` is in the window list's top-down space; screens and pointer are bottom-up.
std::optional<platform::DisplayInfo> preferredScreen(const std::vector<platform::DisplayInfo>& displays,
    std::optional<QPointF> pointer, std::optional<QRectF> windowFrame,
    std::optional<std::size_t> mainIndex = {});

// The same for a running application, reading the desktop: its active window's frame, else
// its front window in the list; this process's own windows never decide.
std::optional<platform::DisplayInfo> preferredScreen(
    const std::optional<platform::RunningApplication>& application, std::int32_t ownProcessIdentifier,
    const platform::Screens& screens, const platform::WindowList& windows);

// The Quick Panel's frame on a screen: the full width at its bottom edge, 34% of its height
// kept within 300 to 360 points, but never taller than the screen (at least 240 points).
QRectF quickPanelTargetFrame(const QRectF& screenFrame);

} // namespace quillarbor
