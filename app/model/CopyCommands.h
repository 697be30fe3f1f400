#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryStore.h"
#include "app/model/FolderChooser.h"
#include "app/pasteboard/PasteboardWriter.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillarbor::base {
class Settings;
}
namespace quillarbor::platform {
class MainThread;
class Pasteboard;
} // namespace quillarbor::platform

namespace quillarbor {

class CaptureRecorder;

// The application's own copies: entries, texts, paths and image references put on the
// pasteboard through the one writer. Each write is acknowledged at once (so the watcher does
// not record it again), marks the entries used, and is said to the person. Bound to the main
// thread; the services given must outlive it.
class CopyCommands {
public:
    struct Dependencies {
        platform::Pasteboard& pasteboard;
        platform::MainThread& mainThread;
        base::Settings& settings;
        const AssetStore& assets;
        HistoryStore& history;
        // Where a copy of our own is recorded, under the same policy as any other copy.
        CaptureRecorder& recorder;
        std::function<Date()> now;
        // Records a write of ours on the system pasteboard in the watcher's self-write tracker.
        std::function<void(const PasteboardWriteResult&)> acknowledge;
        // Says a copy's outcome (the model's transient message).
        std::function<void(std::string)> say;
    };
    explicit CopyCommands(Dependencies dependencies);
    ~CopyCommands();
    CopyCommands(const CopyCommands&) = delete;
    CopyCommands& operator=(const CopyCommands&) = delete;

    const PasteboardWriter& writer() const { return writer_; }

    bool copyText(std::string_view text, platform::Pasteboard& target);
    bool copyOriginalImageReferences(const std::vector<ClipboardEntry>& entries, bool announce);
    void copyOriginalPaths(const ClipboardEntry& entry);
    bool copy(const ClipboardEntry& entry, bool asPlainText);
    bool finishCopy(const std::optional<PasteboardWriteResult>& result,
        const std::vector<ClipboardEntry>& entries, bool asPlainText, bool announce);
    using PreparedWrite = std::expected<std::optional<PreparedPasteboardWrite>, PasteboardWriteFailure>;
    bool finishPreparedCopy(
        const PreparedWrite& prepared, const std::vector<ClipboardEntry>& entries, bool asPlainText);
    // Destroying the returned task (or this) cancels the preparation; a cancelled one never
    // calls `done`.
    [[nodiscard]] std::jthread preparePasteboardWrite(
        std::vector<ClipboardEntry> entries, bool asPlainText, std::function<void(PreparedWrite)> done);
    bool commitPasteboardWrite(
        const std::optional<PreparedPasteboardWrite>& prepared, const std::vector<ClipboardEntry>& entries);
    void copyImageFile(const ClipboardEntry& entry);
    std::optional<PasteboardWriteResult> writePrepared(const PreparedPasteboardWrite& prepared);
    // With no folder stored yet, `chooser` asks for it (none: nothing is copied) and the copy
    // happens once it answers.
    void copyToWorkspace(const ClipboardEntry& entry, const FolderChooser& chooser);

private:
    void markUsed(const std::vector<ClipboardEntry>& entries);
    void copyToWorkspaceFolder(const ClipboardEntry& entry, const std::filesystem::path& root);

    Dependencies services_;
    PasteboardWriter writer_;
    // Answers that come later hold this weakly: they find it empty once the commands are gone.
    std::shared_ptr<CopyCommands*> self_;
};

} // namespace quillarbor
