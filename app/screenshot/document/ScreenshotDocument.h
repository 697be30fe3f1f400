#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ShotBackground.h"
#include "app/screenshot/document/ShotImage.h"
#include "app/screenshot/document/ShotObject.h"
#include "base/JsonCoding.h"
#include "base/Uuid.h"

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillarbor {

// The current time at the millisecond, which a stored date (seconds since 2001 as a double)
// carries exactly, so a new document reads back equal to itself.
base::Date shotDateNow();

// An annotated screenshot: bitmaps on a canvas, annotations over them, an optional crop, a
// rotation and flips, and a backdrop with a frame. A plain value: copies are independent.
struct ScreenshotDocument {
    std::int64_t schemaVersion = 1;
    base::Uuid id = base::Uuid::random();
    QString title;
    base::Date createdAt = shotDateNow();
    std::int64_t revision = 0;
    QSizeF canvasSize;
    std::vector<ShotImage> images;
    std::vector<ShotObject> objects;
    ShotBackground background;
    std::optional<QRectF> crop;
    std::int64_t quarterTurns = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    std::optional<base::Uuid> historyEntryID;
    std::optional<bool> savesToHistory;
    bool isCapture = false;
    QString captureTool;
    std::optional<SourceApplication> targetApplication;
    QString ocrText;

    // The crop when set, else (0, 0) with the canvas size: the content of the output.
    QRectF effectiveCrop() const;
    // Size of the rendered output before rotation.
    QSizeF outputSize() const;
    // The content plus its inset band, in output coordinates.
    QRectF framedRect() const;
    // Where the content is drawn, in output coordinates.
    QRectF contentFrame() const;
    // The output's outer edge (0, 0, output size), rounded by the effective outer radius
    // unless the backdrop is transparent.
    QPainterPath outerClipPath() const;

    bool operator==(const ScreenshotDocument& other) const;
};

} // namespace quillarbor
