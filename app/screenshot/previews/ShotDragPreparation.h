#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/previews/ShotDragFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace quillarbor {

namespace platform {
class MainThread;
}

// Where the drag file is made, and on which threads.
struct ShotDragPreparationEnvironment {
    platform::MainThread* mainThread = nullptr;
    // Runs a job off the main thread; absent, nothing is prepared.
    std::function<void(std::function<void()>)> background;
    std::shared_ptr<ShotDragFolder> folder;
};

// The drag file of a capture made ahead of the drag, off the main thread: one per revision of
// the document, the newest revision winning whichever preparation ends first, and the older
// revisions' files swept once the newest is ready. A failed or stopped preparation leaves the
// revision to be prepared again. Main thread.
class ShotDragPreparation {
public:
    explicit ShotDragPreparation(ShotDragPreparationEnvironment environment);
    ~ShotDragPreparation();
    ShotDragPreparation(const ShotDragPreparation&) = delete;
    ShotDragPreparation& operator=(const ShotDragPreparation&) = delete;

    const std::optional<ShotDragPayload>& payload() const { return payload_; }
    // The revision prepared or on its way; empty when none is.
    const std::string& revision() const { return revision_; }
    bool isPreparing() const { return preparing_ != nullptr; }
    // The document last handed; shared with the preparation running for it, never changed.
    const std::shared_ptr<const ScreenshotDocument>& document() const { return document_; }

    // Starts preparing the drag file of `document` made by `render`, unless its revision is
    // prepared or on its way.
    void prepare(const ScreenshotDocument& document, ShotPngRenderer render);
    // Stops the preparation under way; the next `prepare` starts it again.
    void cancel();
    // Forgets the prepared file's bytes too.
    void release();

private:
    ShotDragPreparationEnvironment environment_;
    std::optional<ShotDragPayload> payload_;
    std::string revision_;
    std::shared_ptr<const ScreenshotDocument> document_;
    std::shared_ptr<std::stop_source> preparing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
