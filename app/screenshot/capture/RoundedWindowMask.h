#pragma once

class QWidget;

namespace quillarbor {

// Clips a top-level window to a rounded rectangle of its own size, so its corners let the
// desktop through without a compositor. Set again whenever the size or radius changes.
void setRoundedWindowMask(QWidget& window, double radius);

} // namespace quillarbor
