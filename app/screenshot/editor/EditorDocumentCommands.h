#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace quillarbor {

// The commands on the document's own content: its orientation and crop, the recognised text,
// the placement of its images and the annotations added whole. Each is one edit through the
// editor's commit path, which may refuse it; they read the document as it stands and keep no
// state of their own between calls.
class EditorDocumentCommands {
public:
    using Edit = std::function<void(ScreenshotDocument&)>;
    using Commit = std::function<void(const Edit&)>;
    using Selection = std::unordered_set<base::Uuid>;

    // Images are laid out this many points apart.
    static constexpr double imageSpacing = 24;

    // `document` is the editor's, which outlives the commands.
    EditorDocumentCommands(const ScreenshotDocument& document, Commit commit)
        : document_(document), commit_(std::move(commit))
    { }

    void rotateRight();
    void flipHorizontally();
    void flipVertically();
    void resetCrop();
    // The whole canvas is no crop.
    void applyCrop(const QRectF& rect);
    void setRecognizedText(const QString& text);

    // The number a new counter shows: one more than the largest counter number of the
    // document, 1 without counters; stays at the largest 64-bit value instead of overflowing.
    std::int64_t nextCounterNumber() const;

    // Lays the images out to the right of the canvas and widens it to hold them; the ids of
    // the inserted images, none when nothing was inserted.
    Selection insertImages(std::vector<ShotImage> images);
    // Image arrangements without margin, each one undo step: a grid of equal cells, one row on
    // y = 0, one column on x = 0. They clear the crop; without images they change nothing.
    void tileImages();
    void arrangeImagesInLine(bool horizontal);

    // Aligns ("left", "center", "right", "top", "middle", "bottom") or distributes
    // ("horizontal", "vertical") the movable elements of `ids`.
    void align(const QString& mode, const Selection& ids);
    void applySuggestedRedactions(const std::vector<ShotObject>& suggestions);
    void addObject(const ShotObject& object);

private:
    const ScreenshotDocument& document_;
    Commit commit_;
};

} // namespace quillarbor
