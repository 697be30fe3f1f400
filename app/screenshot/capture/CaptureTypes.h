#pragma once

#include "app/entry/ClipboardEntry.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillarbor {

// What a capture session captures. Passed and stored by raw value (the case name); the order
// is fixed.
enum class ScreenshotCaptureMode {
    area,
    text,
    activeWindow,
    window,
    screen,
    allDisplays,
    scrollVertical,
    scrollHorizontal
};
inline constexpr std::array allScreenshotCaptureModes { ScreenshotCaptureMode::area,
    ScreenshotCaptureMode::text, ScreenshotCaptureMode::activeWindow, ScreenshotCaptureMode::window,
    ScreenshotCaptureMode::screen, ScreenshotCaptureMode::allDisplays, ScreenshotCaptureMode::scrollVertical,
    ScreenshotCaptureMode::scrollHorizontal };
std::string_view rawValue(ScreenshotCaptureMode mode);
std::optional<ScreenshotCaptureMode> screenshotCaptureModeFromRaw(std::string_view raw);

// The after-capture actions as the screenshot document side stores them under
// "screenshot.afterCaptureActions" (an option set); the capture only carries them and
// tests the editor bit.
namespace afterCaptureAction {
inline constexpr std::int64_t showInShelf = 1;
inline constexpr std::int64_t copy = 2;
inline constexpr std::int64_t openEditor = 4;
inline constexpr std::int64_t pin = 8;
inline constexpr std::int64_t storedDefault = showInShelf | copy;
} // namespace afterCaptureAction

// One finished capture.
struct CaptureResult {
    QImage image;
    // The whole frame of the screen the capture was taken on, bottom-up points.
    QRectF displayFrame;
    std::optional<SourceApplication> target;
    // Only when the editor takes the capture over while its session still runs.
    std::optional<QUuid> sessionID;
    // The stored after-capture actions' raw bits, unknown ones kept.
    std::optional<std::int64_t> actions;
};

// A window the user can pick.
struct CaptureWindowCandidate {
    std::uint32_t id = 0;
    QRectF frame; // bottom-up points
    QString name;
    int layer = 0;
    std::optional<SourceApplication> source;

    bool operator==(const CaptureWindowCandidate&) const = default;
};

// Failures of the capture, each with the message the user sees.
enum class CaptureError {
    renderFailed,
    tooLarge,
    interrupted,
    permission,
    grabFailed,
};
QString captureErrorMessage(CaptureError error);

} // namespace quillarbor
