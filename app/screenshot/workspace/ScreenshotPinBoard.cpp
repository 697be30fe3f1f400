#include "app/screenshot/workspace/ScreenshotPinBoard.h"

#include "app/entry/EntryPresentation.h"
#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/previews/ShotPinSettings.h"
#include "platform/MainThread.h"

#include <algorithm>
#include <utility>

namespace quillarbor {

namespace {

QString pinErrorText(ShotError error)
{
    return QString::fromStdString(localizedDescription(error));
}

// The pin of a history entry: the document of its screenshot record, else the entry itself.
base::Uuid pinKey(const ClipboardEntry& entry)
{
    return entry.screenshot ? entry.screenshot->documentID : entry.id;
}

} // namespace

// The pins of a list of history entries, made one after another.
struct ScreenshotPinBoard::Walk {
    std::vector<ClipboardEntry> entries;
    std::size_t next = 0;
    // Closing every pin meanwhile ends the walk.
    std::uint64_t generation = 0;
};

ScreenshotPinBoard::ScreenshotPinBoard(Services services) : services_(std::move(services))
{ }

ScreenshotPinBoard::~ScreenshotPinBoard()
{
    *alive_ = false;
}

void ScreenshotPinBoard::pin(ScreenshotEditorState& state)
{
    state.commitCropDraft();
    const base::Uuid id = state.document().id;
    // One pin per document: pinning again brings it back to the front.
    if (auto known = pins_.find(id); known != pins_.end()) {
        known->second->present();
        return;
    }
    if (!state.preview().isNull()) {
        auto made = std::make_unique<ShotPinController>(state, services_.environment);
        ShotPinController& shown = *made;
        pins_[id] = std::move(made);
        shown.present();
        return;
    }
    // Not rendered yet (pinned straight after it was opened): the pin waits for its image.
    std::weak_ptr<bool> alive = alive_;
    const std::uint64_t generation = generation_;
    const QString title = state.document().title;
    services_.renderFullSize(
        state.document(), [this, alive, id, generation, title](std::expected<QImage, QString> image) {
            if (!alive.lock() || generation_ != generation || pins_.contains(id)) {
                return;
            }
            if (!image) {
                services_.failed(image.error());
                return;
            }
            const QSizeF pixels = image->size();
            auto made = std::make_unique<ShotPinController>(
                std::move(*image), pixels, title, services_.environment);
            ShotPinController& shown = *made;
            pins_[id] = std::move(made);
            shown.present();
        });
}

void ScreenshotPinBoard::pin(std::vector<ClipboardEntry> entries)
{
    auto walk = std::make_shared<Walk>();
    walk->generation = generation_;
    walk->entries = std::move(entries);
    pinNext(std::move(walk));
}

void ScreenshotPinBoard::pinNext(std::shared_ptr<Walk> walk)
{
    if (walk->generation != generation_ || walk->next >= walk->entries.size()) {
        return;
    }
    const ClipboardEntry& entry = walk->entries[walk->next++];
    const base::Uuid key = pinKey(entry);
    const QString title = entry.screenshot ? QString::fromStdString(entry.screenshot->title)
                                           : QString::fromStdString(entryTitle(entry));
    std::weak_ptr<bool> alive = alive_;
    Rendered pinned = [this, alive, walk, key, title](std::expected<QImage, QString> image) {
        if (!alive.lock() || walk->generation != generation_) {
            return;
        }
        if (!image) {
            // One entry that cannot be shown leaves the others to be pinned.
            services_.failed(image.error());
        } else {
            show(key, title, std::move(*image));
        }
        pinNext(walk);
    };

    if (!entry.screenshot) {
        const ClipboardRepresentation* original = preferredRepresentation(entry);
        if (!original || !original->storagePath()) {
            pinned(std::unexpected(pinErrorText(ShotError::imageUnavailable)));
            return;
        }
        services_.background([alive, file = QString::fromStdString(*original->storagePath()),
                                 pinned = std::move(pinned), mainThread = &services_.mainThread]() mutable {
            if (!alive.lock()) {
                return;
            }
            auto decoded = loadScreenshotThumbnail(file, std::nullopt);
            std::expected<QImage, QString> image = decoded
                ? std::expected<QImage, QString>(std::move(*decoded))
                : std::unexpected(pinErrorText(decoded.error()));
            mainThread->post([pinned = std::move(pinned), image = std::move(image)]() mutable {
                pinned(std::move(image));
            });
        });
        return;
    }
    // A document open in an editor shows its current edits, saved or not.
    if (const ScreenshotEditorState* open = services_.openEditor(entry.screenshot->documentID)) {
        services_.renderFullSize(open->document(), std::move(pinned));
        return;
    }
    services_.loadDocument(entry.screenshot->documentID,
        [this, alive, pinned = std::move(pinned)](std::expected<ScreenshotDocument, QString> loaded) mutable {
            if (!alive.lock()) {
                return;
            }
            if (!loaded) {
                pinned(std::unexpected(loaded.error()));
                return;
            }
            services_.renderFullSize(*loaded, std::move(pinned));
        });
}

void ScreenshotPinBoard::show(const base::Uuid& key, const QString& title, QImage image)
{
    if (auto known = pins_.find(key); known != pins_.end()) {
        known->second->fitToImage(std::move(image));
        reveal(*known->second);
        return;
    }
    const QSizeF pixels = image.size();
    auto made = std::make_unique<ShotPinController>(std::move(image), pixels, title, services_.environment);
    ShotPinController& shown = *made;
    pins_[key] = std::move(made);
    shown.present();
}

void ScreenshotPinBoard::reveal(ShotPinController& pin)
{
    pin.present();
    pin.container().updateHover();
}

void ScreenshotPinBoard::toggle()
{
    const bool anyShown = std::ranges::any_of(pins_, [](const auto& pin) { return pin.second->isVisible(); });
    for (auto& [id, pin] : pins_) {
        if (anyShown) {
            pin->settings().setHovered(false);
            pin->orderOut();
        } else {
            reveal(*pin);
        }
    }
}

void ScreenshotPinBoard::unlockAll()
{
    for (auto& [id, pin] : pins_) {
        pin->settings().setLocked(false);
        pin->settings().applyLock();
        reveal(*pin);
    }
}

void ScreenshotPinBoard::closeAll()
{
    ++generation_;
    for (auto& [id, pin] : pins_) {
        pin->settings().setHovered(false);
        pin->orderOut();
    }
    pins_.clear();
}

} // namespace quillarbor
