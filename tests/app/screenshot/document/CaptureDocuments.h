#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"

namespace quillarbor::testing {

// A bare capture of 100 × 50 points made at `created`, as the repository tests store them.
inline ScreenshotDocument captureDocument(base::Date created)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(100, 50);
    document.isCapture = true;
    document.createdAt = created;
    return document;
}

} // namespace quillarbor::testing
