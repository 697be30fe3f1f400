#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/previews/ShotPinController.h"
#include "base/Uuid.h"

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#endif

#include <QImage>
#include <QString>

namespace quillarbor::platform {
class MainThread;
}

namespace quillarbor {

class ScreenshotEditorState;

// The images pinned above the desktop, one per document (or per plain history image): it makes
// them, fits them to a new image when the same one is pinned again, and shows, unlocks or closes
// them all together. Main thread; images are decoded and rendered elsewhere, and a reply for a
// pin made before the last "close all" is dropped.
class ScreenshotPinBoard {
public:
    using Rendered = std::function<void(std::expected<QImage, QString>)>;
    using Loaded = std::function<void(std::expected<ScreenshotDocument, QString>)>;

    struct Services {
        // The desktop services of the pins' windows.
        ShotPinEnvironment environment {};
        platform::MainThread& mainThread;
        // Runs the decoding of plain images off the main thread.
        std::function<void(std::function<void()>)> background;
        // A document at full size with its background, rendered off the main thread.
        std::function<void(const ScreenshotDocument&, Rendered)> renderFullSize;
        // A saved document read from its file.
        std::function<void(const base::Uuid&, Loaded)> loadDocument;
        // The open editor of a document, whose edits a pin shows, saved or not; null when none is.
        std::function<const ScreenshotEditorState*(const base::Uuid&)> openEditor;
        // A pin that cannot be shown; the others still are.
        std::function<void(const QString&)> failed;
    };

    explicit ScreenshotPinBoard(Services services);
    ~ScreenshotPinBoard();
    ScreenshotPinBoard(const ScreenshotPinBoard&) = delete;
    ScreenshotPinBoard& operator=(const ScreenshotPinBoard&) = delete;

    // The pinned images by the id of the document they show.
    const std::map<base::Uuid, std::unique_ptr<ShotPinController>>& pins() const { return pins_; }
    bool contains(const base::Uuid& id) const { return pins_.contains(id); }

    // The editor's document pinned, or its pin brought back to the front.
    void pin(ScreenshotEditorState& state);
    // One pin per document (or per plain image) of the entries, made or refitted in the list's
    // order; each entry must hold a live image.
    void pin(std::vector<ClipboardEntry> entries);
    // Hides every pin when any shows, else shows them all.
    void toggle();
    void unlockAll();
    // Closes every pin; pins still being made for the entries or editors before are dropped.
    void closeAll();

private:
    struct Walk;

    void pinNext(std::shared_ptr<Walk> walk);
    // The pin under `key` gets the image and comes forward, or a new pin shows it.
    void show(const base::Uuid& key, const QString& title, QImage image);
    void reveal(ShotPinController& pin);

    Services services_;
    std::map<base::Uuid, std::unique_ptr<ShotPinController>> pins_;
    // Advances when every pin closes; a pin rendered for an older value is dropped.
    std::uint64_t generation_ = 0;
    // Replies of work handed elsewhere check it: none reaches a board that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
