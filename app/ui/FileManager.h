#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#endif

class QMimeData;

namespace quillarbor {

// Shows files selected in the desktop's file manager (org.freedesktop.FileManager1), else
// opens the folder of the first with the default application. Asynchronous: returns at once.
// The one way every window reveals files. Main thread.
void showItemsInFileManager(const std::vector<std::string>& paths);

// Where the fallback goes, replaceable for tests (default: QDesktopServices::openUrl).
void setFolderOpenerForTesting(std::function<void(const std::string& folder)> opener);

// The entry's local files: its file URLs, else its preferred representation's stored file.
std::vector<std::string> localFilePaths(const ClipboardEntry& entry);

// Shows the entry's local files in the file manager; nothing for an entry without one.
void revealInFileManager(const ClipboardEntry& entry);

// What a dragged entry carries: its files as a URI list, a PNG image, and its text. The
// data is read only when a drop target asks for it, so starting a drag never reads large
// originals. Nothing for an entry with nothing to offer.
std::unique_ptr<QMimeData> pasteboardWriter(const ClipboardEntry& entry);

} // namespace quillarbor
