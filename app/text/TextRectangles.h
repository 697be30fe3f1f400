#pragma once

#include <QImage>
#include <QRectF>

#include <vector>

namespace quillarbor {

namespace platform {
class TextRecognizer;
}

// Where text lies in an image, without reading it (the engine's layout analysis): one box
// per line, normalised to the image (0 to 1 on both axes, origin at the bottom left), boxes
// without width or height left out. An engine that fails gives no boxes. Blocking: screen
// capture calls it off the main thread.
std::vector<QRectF> detectTextRectangles(const QImage& image, platform::TextRecognizer& recognizer);

// Line boxes merged into paragraph-like blocks: two boxes belong together when their heights
// are alike and they sit on one line close together, or one above the other, close and
// aligned; chains merge. Every threshold is a multiple of the smaller height, so any unit and
// either direction of y serves. One union rectangle per block, ordered by the first box of
// each block.
std::vector<QRectF> groupTextRectangles(const std::vector<QRectF>& boxes);

} // namespace quillarbor
