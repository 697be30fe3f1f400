#pragma once

#include <QColor>

namespace quillarbor {

// The one colour behind every editor: the window, its view and the canvas around the image.
// A dark grey when the application draws dark, a light grey otherwise; opaque in both.
QColor editorBackgroundColor(bool dark);
QColor editorBackgroundColor();

} // namespace quillarbor
