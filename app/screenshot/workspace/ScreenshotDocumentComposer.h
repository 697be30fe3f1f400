#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"

#include <expected>
#include <functional>
#include <memory>
#include <vector>
#endif

#include <QImage>
#include <QString>

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// Makes new documents of history image entries, laid side by side: their originals are stored
// among the screenshot materials, the document gets an editor state and is saved, and its
// history entry links to it (the entry itself for one image, a new one holding every item for
// several). Main thread; the files are written on the repository's thread.
class ScreenshotDocumentComposer {
public:
    using Composed = std::function<void(std::expected<ScreenshotEditorState*, QString>)>;

    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        std::function<void(std::function<void()>)> background;
        // The editor state of a new document, registered with its hooks.
        std::function<ScreenshotEditorState&(ScreenshotDocument)> makeEditorState;
    };

    explicit ScreenshotDocumentComposer(Services services);
    ~ScreenshotDocumentComposer();
    ScreenshotDocumentComposer(const ScreenshotDocumentComposer&) = delete;
    ScreenshotDocumentComposer& operator=(const ScreenshotDocumentComposer&) = delete;

    // A new document of the entries; `image`, the captured bitmap of a capture, shows at once.
    // `done` hears the registered editor state or the failure's text.
    void compose(std::vector<ClipboardEntry> entries, bool isCapture, QImage image, Composed done);

private:
    Services services_;
    // Replies of work handed elsewhere check it: none reaches a composer that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
