#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace quillarbor {

// Annotations held as immutable shared values, so that undo entries of a large document
// share every annotation an edit did not touch instead of copying it.
using SharedShotObjects = std::vector<std::shared_ptr<const ShotObject>>;

SharedShotObjects shareObjects(const std::vector<ShotObject>& objects);

// One undo or redo entry: the document without its annotations, and the annotations shared
// with the neighbouring entries and the edited document.
class DocumentSnapshot {
public:
    // `objects` must hold the same annotations as `document`, whose own list is dropped.
    DocumentSnapshot(ScreenshotDocument document, SharedShotObjects objects);

    // The whole document again, with its annotations copied out of the shared values.
    ScreenshotDocument document() const;
    const SharedShotObjects& objects() const { return objects_; }
    // The visible rectangle of the entry, without building the document.
    QRectF effectiveCrop() const { return header_.effectiveCrop(); }
    std::int64_t revision() const { return header_.revision; }
    // The entry without its annotations: everything about the frame, images and crop.
    const ScreenshotDocument& header() const { return header_; }

private:
    ScreenshotDocument header_; // objects empty
    SharedShotObjects objects_;
};

} // namespace quillarbor
