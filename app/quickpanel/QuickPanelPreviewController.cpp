#include "app/quickpanel/QuickPanelPreviewController.h"

#include "app/entry/EntryPresentation.h"
#include "app/model/WindowSettings.h"
#include "base/Settings.h"

#include <algorithm>

namespace quillarbor {

bool wantsAutomaticPreview(const ClipboardEntry& entry, const base::Settings& settings)
{
    if (!settings.boolean(
            quickPanelSettings::autoPreviewLargeImages, quickPanelSettings::defaultAutoPreviewLargeImages)) {
        return false;
    }
    const ImageMetadata* metadata = imageMetadata(entry);
    if (!metadata || metadata->pixelWidth <= 0 || metadata->pixelHeight <= 0) {
        return false;
    }
    const double pixels = double(metadata->pixelWidth) * double(metadata->pixelHeight);
    return std::max(metadata->pixelWidth, metadata->pixelHeight) >= 2400 || pixels > 3'999'999.0;
}

} // namespace quillarbor
