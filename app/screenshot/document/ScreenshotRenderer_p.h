#pragma once

#include "app/screenshot/document/ScreenshotRenderer.h"

namespace quillarbor::shot {

// Output pixels below which a render is done on one thread: a 1,600-pixel preview is, a 5K
// frame shares its work. The bytes are the same either way.
inline constexpr double oneThreadRenderPixels = 4e6;

enum class RenderThreads {
    automatic, // by the output's pixel count
    one, // on one thread of Qt's global pool (or the caller's, when none is free)
    shared, // on the calling thread, the background beside it, fills shared by Qt
};

// `renderScreenshotDocument` with the threads chosen by the caller, for tests.
std::expected<QImage, ShotRenderFailure> renderDocument(const ScreenshotDocument& document,
    std::optional<int> maxPixelSize, bool withBackground, const ShotRenderOptions& options,
    RenderThreads threads);

} // namespace quillarbor::shot
