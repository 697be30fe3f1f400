#pragma once

namespace quillarbor {

namespace base {
class Settings;
}

// How the folded stack retires: into a handle on the screen edge, into a capsule that stays,
// or out of sight. Read from "screenshot.collapsedShelfStyle" at each use.
enum class ScreenshotCollapsedShelfStyle { edge, capsule, hidden };
ScreenshotCollapsedShelfStyle screenshotCollapsedShelfStyle(const base::Settings& settings);

} // namespace quillarbor
