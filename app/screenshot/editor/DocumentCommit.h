#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/editor/DocumentSnapshot.h"

#include <QPointF>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace quillarbor {

// One edit made ready to publish: applied to a copy of the document, checked, laid out
// (text measured, counter badges resized) and normalised, with the annotations it left
// alone still shared with the document before it.
struct DocumentCommit {
    using Edit = std::function<void(ScreenshotDocument&)>;

    // The model's message when it refuses the result; none when the edit changed nothing.
    static std::expected<std::optional<DocumentCommit>, QString> prepare(
        const ScreenshotDocument& before, const SharedShotObjects& sharedBefore, const Edit& edit);

    ScreenshotDocument document; // its revision still the one before
    SharedShotObjects objects; // the annotations of `document` as shared values
    QPointF offset; // how far normalisation moved the content on the canvas
    bool expanded = false; // normalisation moved the content or the visible area
    bool visibleChanged = false; // the visible area differs from the one before
};

} // namespace quillarbor
