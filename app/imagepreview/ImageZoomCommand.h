#pragma once

namespace quillarbor {

// A zoom asked of an image preview from outside it: the keyboard of the Quick Panel's
// preview and of the screenshot large preview. Applied once per new revision, so the same
// command can be asked again.
enum class ImageZoomCommand { fit, actualSize, zoomIn, zoomOut };

} // namespace quillarbor
