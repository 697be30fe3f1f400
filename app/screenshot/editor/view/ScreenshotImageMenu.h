#pragma once

#include "app/screenshot/editor/view/ShotMenuAnchor.h"

#include <vector>

namespace quillarbor {

class ScreenshotEditorView;

// The image menu behind the toolbar's "…" button: what the toolbar has no room for, built
// afresh each time it opens from the state, the view and the host profiles of the moment:
// text recognition and the sensitive-text search; sharing, the image host, copies of the
// original and its reference, pinning; adding, pasting and recent images; rotation, flips,
// crop reset and the original; an independent copy, printing, the editable project and the
// inspector. An entry whose workspace operation is missing is disabled.
std::vector<ShotMenuAnchor::Entry> screenshotImageMenuEntries(ScreenshotEditorView& view);

// The image-host entry: with no host profile "Upload to Image Host…" opening the settings page
// (left out while the settings have no image hosting page), with one an upload to it, with
// more a submenu of their names, then "Image Hosting Settings…".
std::vector<ShotMenuAnchor::Entry> screenshotImageHostEntries(ScreenshotEditorView& view);

} // namespace quillarbor
