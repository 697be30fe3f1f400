#include "app/entry/EntryPresentation.h"
#include "app/entry/LibraryFilter.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "app/screenshot/workspace/ShotOpenedFiles.h"

#include <QApplication>

namespace quillarbor {

void ScreenshotWorkspace::chooseImagesToOpen()
{
    auto* dialog = new ShotOpenDialog(QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ScreenshotWorkspace> self(this);
    connect(dialog, &ShotOpenDialog::chosen, this, [self](const std::vector<std::filesystem::path>& files) {
        if (self && !files.empty()) {
            self->open(files);
        }
    });
    dialog->open();
}

std::vector<ClipboardEntry> ScreenshotWorkspace::recentImageEntries()
{
    constexpr std::size_t shown = 24;
    std::vector<ClipboardEntry> images;
    for (const ClipboardEntry& entry : model_.history().entries()) {
        if (!entry.deletedAt && effectiveKind(entry) == ClipboardKind::image) {
            images.push_back(entry);
            if (images.size() == shown) {
                break;
            }
        }
    }
    return images;
}

} // namespace quillarbor
