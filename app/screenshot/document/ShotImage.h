#pragma once

#include "app/entry/ClipboardEntry.h"
#include "base/Uuid.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace quillarbor {

// One bitmap placed on the canvas. `assetPath` is absolute in the repository and relative to
// the package inside a project package; either way it names a material by its SHA-256.
struct ShotImage {
    base::Uuid id = base::Uuid::random();
    QString assetPath;
    QString sha256;
    QRectF frame;
    std::optional<base::Uuid> sourceEntryID;
    std::optional<SourceApplication> source;
    bool locked = false;

    bool operator==(const ShotImage& other) const;
};

} // namespace quillarbor
