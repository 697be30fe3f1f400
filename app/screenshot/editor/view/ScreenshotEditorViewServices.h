#pragma once

#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/document/ScreenshotDocument.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quillarbor::base {
class Settings;
}

namespace quillarbor::imagehosting {
class ImageHostingStore;
}

namespace quillarbor {

using imagehosting::ImageHostingStore;
class ShotImageDragSource;

namespace platform {
class DesktopPreferences;
class DesktopWallpaper;
} // namespace platform

// What the editor view needs besides its state and the workspace.
struct ScreenshotEditorViewServices {
    ShotCanvasServices canvas;
    // The host profiles behind the upload controls; absent: no image hosting in this build.
    ImageHostingStore* imageHosting = nullptr;
    // Which translator the recognized-text card runs; absent: the default one.
    const base::Settings* settings = nullptr;
    // Offered by the card when a translation needs setting up; absent: not offered.
    std::function<void()> openTranslationSettings = {};
    // Drags the finished image out of the footer's handle; absent: the handle does nothing.
    ShotImageDragSource* dragSource = nullptr;
    // Reduce Motion; absent: motion is allowed.
    const platform::DesktopPreferences* preferences = nullptr;
    // Shows the image chooser of Add Images and hands the chosen files on; absent: a
    // QFileDialog opened window-modal with open(), so the event loop never waits on it.
    std::function<void(QWidget* parent, std::function<void(std::vector<std::filesystem::path>)>)> chooseImages
        = {};
    // The desktop picture the background panel offers; absent: no desktop swatch.
    const platform::DesktopWallpaper* wallpaper = nullptr;
    // Add Image… of the background panel: one image file; absent: a QFileDialog opened with open().
    std::function<void(QWidget* parent, std::function<void(std::filesystem::path)>)> chooseBackgroundImage
        = {};
    // Pick Color from Screen: an sRGB pixel of the screen, or nothing when the user cancelled;
    // absent: the panel offers no eyedropper.
    std::function<void(QWidget* parent, std::function<void(std::optional<ShotColor>)>)> pickScreenColor = {};
};

} // namespace quillarbor
