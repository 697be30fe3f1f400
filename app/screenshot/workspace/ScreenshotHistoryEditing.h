#pragma once

#include <QObject>

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <expected>
#include <functional>
#include <vector>
#endif

#include <QString>

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// The history's entries taken into the screenshot side: a screenshot entry reopens its
// document (its open editor, else its saved file), other images become one new document of
// their originals, pins take the live images among them, and the newest image is edited on
// request once the history's entries are in. Saved documents are read on the repository's
// thread; a reply or a wait for the history that ends after this type is gone does nothing.
// Main thread.
class ScreenshotHistoryEditing final : public QObject {
    Q_OBJECT
public:
    using Loaded = std::function<void(std::expected<ScreenshotDocument, QString>)>;

    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        // The editor state held for a document; null when there is none.
        std::function<ScreenshotEditorState*(const base::Uuid&)> editor;
        // The state registered for a loaded document (the one already held, if any).
        std::function<ScreenshotEditorState&(ScreenshotDocument)> makeEditorState;
        std::function<void(ScreenshotEditorState&)> openEditor;
        // Entries that are not one screenshot: one new document of their originals.
        std::function<void(const std::vector<ClipboardEntry>&)> openEntries;
        // The live images among the entries, pinned in their order.
        std::function<void(std::vector<ClipboardEntry>)> pin;
        // The open dialog, when there is nothing to edit.
        std::function<void()> chooseImages;
        std::function<void(const QString&)> failed;
    };

    explicit ScreenshotHistoryEditing(Services services, QObject* parent = nullptr);

    // Trashed entries and entries that hold no image are passed over without a word.
    static bool isLiveImage(const ClipboardEntry& entry);

    void edit(const std::vector<ClipboardEntry>& entries);
    // The newest live image of the history in the editor; without one the open dialog.
    void editRecentImage();
    void pin(const std::vector<ClipboardEntry>& entries);
    // A saved document read and checked on the repository's thread; the failure's text else.
    void loadSavedDocument(const base::Uuid& id, Loaded done);
    // `then` once the history's entries are read; at once when they are.
    void whenHistoryLoaded(std::function<void()> then);

private:
    Services services_;
};

} // namespace quillarbor
