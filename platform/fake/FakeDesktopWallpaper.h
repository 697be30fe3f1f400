#pragma once

#include "platform/DesktopWallpaper.h"

#include <atomic>
#include <mutex>

namespace quillarbor::platform {

// A desktop whose pictures the test names; counts the reads.
class FakeDesktopWallpaper final : public DesktopWallpaper {
public:
    std::optional<std::filesystem::path> picture(bool dark) const override
    {
        ++reads;
        const std::lock_guard lock(mutex);
        return dark && darkPicture ? darkPicture : lightPicture;
    }

    void setPictures(
        std::optional<std::filesystem::path> light, std::optional<std::filesystem::path> dark = {})
    {
        const std::lock_guard lock(mutex);
        lightPicture = std::move(light);
        darkPicture = std::move(dark);
    }

    mutable std::atomic<int> reads = 0;

private:
    mutable std::mutex mutex;
    std::optional<std::filesystem::path> lightPicture;
    std::optional<std::filesystem::path> darkPicture;
};

} // namespace quillarbor::platform
