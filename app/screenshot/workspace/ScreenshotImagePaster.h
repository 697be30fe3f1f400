#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"
#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#endif

#include <QPointer>
#include <QWidget>

namespace quillarbor::base {
class SerialQueue;
}

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// Pastes the clipboard's images into an editor's document: the clipboard is read at once, its
// items are read, checked and stored one after another off the main thread, and they go into
// the document as one edit once stored, if its window still takes a paste then. The reasons a
// paste cannot go in go to the editor's error. Main thread.
class ScreenshotImagePaster {
public:
    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        // The window of a document's editor; null when it has none.
        std::function<QWidget*(const base::Uuid&)> window;
        std::function<bool(const base::Uuid&)> isEditorOpen;
        // Whether an open document already names an image of this SHA-256.
        std::function<bool(const std::string& sha256)> isNamed;
    };

    explicit ScreenshotImagePaster(Services services);
    ~ScreenshotImagePaster();
    ScreenshotImagePaster(const ScreenshotImagePaster&) = delete;
    ScreenshotImagePaster& operator=(const ScreenshotImagePaster&) = delete;

    void paste(ScreenshotEditorState& into);

private:
    // Whether the editor's window takes a paste now: open, no dialog over it, the editor willing.
    bool takesPaste(const base::Uuid& id, const QWidget* expected) const;
    void run(QPointer<ScreenshotEditorState> target, QPointer<QWidget> shown,
        std::shared_ptr<ScreenshotImagePasteboard::Snapshot> snapshot, std::stop_token stop,
        std::function<void()> finished);

    Services services_;
    // Reads and checks pasted images, one item after another.
    std::unique_ptr<base::SerialQueue> worker_;
    // Replies of work handed elsewhere check it: none reaches a paster that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
