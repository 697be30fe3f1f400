#include "app/screenshot/workspace/ScreenshotLaunchHousekeeping.h"

#include "app/model/AppModel.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "base/Log.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quillarbor {

namespace {

// A live history record as the refresh compares it with its document.
struct RecordedImage {
    base::Uuid documentID;
    bool hasImage = false;
    std::int64_t currentRevision = 0;
};

} // namespace

ScreenshotLaunchHousekeeping::ScreenshotLaunchHousekeeping(Services services) : services_(std::move(services))
{ }

ScreenshotLaunchHousekeeping::~ScreenshotLaunchHousekeeping()
{
    *alive_ = false;
}

void ScreenshotLaunchHousekeeping::start()
{
    // Only asked for here: construction itself touches no file and waits for nothing.
    std::weak_ptr<bool> alive = alive_;
    services_.model.mainThread().post([this, alive] {
        if (!alive.lock()) {
            return;
        }
        // A keep list made before the entries are in would hold nothing, and every older
        // document the history still shows would go.
        services_.whenHistoryLoaded([this, alive] {
            if (alive.lock()) {
                run();
            }
        });
    });
}

void ScreenshotLaunchHousekeeping::run()
{
    // Trashed entries keep their documents: they can still be restored.
    std::unordered_set<base::Uuid> referenced;
    for (const ClipboardEntry& entry : services_.model.history().entries()) {
        if (entry.screenshot) {
            referenced.insert(entry.screenshot->documentID);
        }
    }
    if (services_.model.history().storageError()) {
        // The entries may be only part of the history: pruning by them could lose documents.
        base::log::info(
            base::LogCategory::Capture, "Screenshot folder not pruned: the history is unreadable");
    } else {
        services_.repository.prune(std::move(referenced), [](ScreenshotRepository::Result<void> pruned) {
            if (!pruned) {
                base::log::error(
                    base::LogCategory::Capture, "Screenshot folder not pruned: {}", describe(pruned.error()));
            }
        });
    }
    refreshStaleHistoryImages();
    restoreRecentCaptures();
}

void ScreenshotLaunchHousekeeping::refreshStaleHistoryImages()
{
    std::vector<RecordedImage> records;
    for (const ClipboardEntry& entry : services_.model.history().entries()) {
        if (entry.screenshot && !entry.isInTrash()) {
            records.push_back({ entry.screenshot->documentID, entry.screenshot->currentImage.has_value(),
                entry.screenshot->currentRevision });
        }
    }
    if (records.empty()) {
        return;
    }
    using Stale = std::vector<ScreenshotDocument>;
    std::weak_ptr<bool> alive = alive_;
    services_.repository.perform(
        [records = std::move(records)](ScreenshotRepository& repository) {
            Stale stale;
            for (const RecordedImage& record : records) {
                // A missing, damaged or invalid document is passed over; the others go on.
                ScreenshotRepository::Result<ScreenshotDocument> document
                    = repository.document(record.documentID);
                if (document && (!record.hasImage || record.currentRevision < document->revision)) {
                    stale.push_back(std::move(*document));
                }
            }
            return stale;
        },
        std::function<void(Stale)>([this, alive](Stale stale) {
            if (!alive.lock()) {
                return;
            }
            // The rendering saves the document and records its image in the entry.
            for (ScreenshotDocument& document : stale) {
                services_.makeEditorState(std::move(document)).scheduleRender();
            }
        }));
}

void ScreenshotLaunchHousekeeping::restoreRecentCaptures()
{
    std::weak_ptr<bool> alive = alive_;
    services_.repository.recentCaptures(
        [this, alive](ScreenshotRepository::Result<std::vector<ScreenshotDocument>> captures) {
            if (!alive.lock()) {
                return;
            }
            if (captures) {
                for (ScreenshotDocument& document : *captures) {
                    if (!services_.editor(document.id)) {
                        services_.makeEditorState(std::move(document));
                    }
                }
            } else {
                base::log::error(base::LogCategory::Capture, "Recent captures not restored: {}",
                    describe(captures.error()));
            }
            // Newest capture first; an id whose editor is gone counts as the oldest.
            std::vector<base::Uuid> sorted = services_.recentIDs();
            auto created = [this](const base::Uuid& id) {
                const ScreenshotEditorState* state = services_.editor(id);
                return state ? state->document().createdAt : base::Date::min();
            };
            std::ranges::stable_sort(
                sorted, [&](const base::Uuid& a, const base::Uuid& b) { return created(a) > created(b); });
            services_.setRecentIDs(std::move(sorted));
        });
}

} // namespace quillarbor
