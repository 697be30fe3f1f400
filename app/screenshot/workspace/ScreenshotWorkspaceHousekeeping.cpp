// What the workspace tidies as the application starts: the screenshot folder keeps only the
// documents the history refers to and those of the last days, history images that fell
// behind their documents (a quit between a save and its rendering) are made again, and the
// recent captures come back so the tiles' lists and "Restore Screenshot Preview" find them.

#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotWorkspace.h"
#include "base/Log.h"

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

void ScreenshotWorkspace::whenHistoryLoaded(std::function<void()> then)
{
    if (model_.history().hasEntries()) {
        then();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection
        = connect(&model_, &AppModel::historyChanged, this, [this, connection, then = std::move(then)] {
              if (!model_.history().hasEntries()) {
                  return;
              }
              std::function<void()> run = then;
              disconnect(*connection);
              run();
          });
}

void ScreenshotWorkspace::startHousekeeping()
{
    // Only asked for here: construction itself touches no file and waits for nothing.
    std::weak_ptr<bool> alive = alive_;
    model_.mainThread().post([this, alive] {
        if (!alive.lock()) {
            return;
        }
        // A keep list made before the entries are in would hold nothing, and every older
        // document the history still shows would go.
        whenHistoryLoaded([this] { runHousekeeping(); });
    });
}

void ScreenshotWorkspace::runHousekeeping()
{
    // Trashed entries keep their documents: they can still be restored.
    std::unordered_set<base::Uuid> referenced;
    for (const ClipboardEntry& entry : model_.history().entries()) {
        if (entry.screenshot) {
            referenced.insert(entry.screenshot->documentID);
        }
    }
    if (model_.history().storageError()) {
        // The entries may be only part of the history: pruning by them could lose documents.
        base::log::info(
            base::LogCategory::Capture, "Screenshot folder not pruned: the history is unreadable");
    } else {
        repository_->prune(std::move(referenced), [](ScreenshotRepository::Result<void> pruned) {
            if (!pruned) {
                base::log::error(
                    base::LogCategory::Capture, "Screenshot folder not pruned: {}", describe(pruned.error()));
            }
        });
    }
    refreshStaleHistoryImages();
    restoreRecentCaptures();
}

void ScreenshotWorkspace::refreshStaleHistoryImages()
{
    std::vector<RecordedImage> records;
    for (const ClipboardEntry& entry : model_.history().entries()) {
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
    repository_->perform(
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
                makeEditorState(std::move(document)).scheduleRender();
            }
        }));
}

void ScreenshotWorkspace::restoreRecentCaptures()
{
    std::weak_ptr<bool> alive = alive_;
    repository_->recentCaptures(
        [this, alive](ScreenshotRepository::Result<std::vector<ScreenshotDocument>> captures) {
            if (!alive.lock()) {
                return;
            }
            if (captures) {
                for (ScreenshotDocument& document : *captures) {
                    if (!editor(document.id)) {
                        makeEditorState(std::move(document));
                    }
                }
            } else {
                base::log::error(base::LogCategory::Capture, "Recent captures not restored: {}",
                    describe(captures.error()));
            }
            // Newest capture first; an id whose editor is gone counts as the oldest.
            std::vector<base::Uuid> sorted = recentIDs_;
            auto created = [this](const base::Uuid& id) {
                const ScreenshotEditorState* state = editor(id);
                return state ? state->document().createdAt : base::Date::min();
            };
            std::ranges::stable_sort(
                sorted, [&](const base::Uuid& a, const base::Uuid& b) { return created(a) > created(b); });
            setRecentIDs(std::move(sorted));
        });
}

} // namespace quillarbor
