#pragma once

#include "app/core/ClipboardEntry.h"

namespace quillarbor {

// Shows the entry's local files selected in the file manager (org.freedesktop.FileManager1),
// else opens the folder that holds the first of them: its file URLs when it has any,
// otherwise the stored file of its preferred representation. Nothing, and no message, when
// it has neither.
void revealInFileManager(const ClipboardEntry& entry);

} // namespace quillarbor
