#pragma once

#include "app/core/PasteboardPayload.h"

#include <optional>

namespace quillarbor::platform {
class Pasteboard;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

// Takes one snapshot of the pasteboard after a change has settled: every flavour of every
// item, text types as text and the rest as bytes, nothing written to disk. Main thread.
//
// Yields nothing when there is no item list, when any item carries the internal hand-off
// marker, when no item yields a flavour, or when the pasteboard changes during the read.
// Empty flavours and byte flavours over maximumFlavourBytes are left out.
std::optional<PasteboardPayload> readPasteboard(const platform::Pasteboard& pasteboard,
    const platform::Workspace& workspace, const std::optional<SourceApplication>& fallback, Date now);

} // namespace quillarbor
