#pragma once

#include <filesystem>
#include <string>

class QWidget;

namespace quillarbor::testing {

// Pictures of windows as a test leaves them, under the build's screenshots folder, for a
// person to look at after a run. `subfolder` names the area ("export", "editor-cards"…).
std::filesystem::path screenshotFolder(const std::string& subfolder);

// Lets posted events, layouts and short animations run before a widget is grabbed.
void settleEvents();

// What `widget` paints, saved as "<name>.png" in the area's folder; false when it could not be
// written.
bool saveScreenshot(QWidget& widget, const std::string& subfolder, const std::string& name);

} // namespace quillarbor::testing
