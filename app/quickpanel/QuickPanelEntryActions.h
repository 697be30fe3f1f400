#pragma once

#include "app/entry/ClipboardEntry.h"

#include <functional>
#include <string>
#include <vector>

namespace quillarbor {

class AppModel;

// One entry of the actions menu of the cards.
struct QuickPanelContextAction {
    std::string title; // already localized
    std::string symbol; // symbol name of the icon table
    std::function<void()> perform;
};

// An image host the upload rows offer, as the image-hosting store lists it.
struct QuickPanelUploadHost {
    Uuid id;
    std::string displayName;
    bool isDefault = false;
};

// What the Quick Panel does with the entries the user chose, from a key or from the actions
// menu: paste or copy them, move them to the trash, add them to the favourites or take them
// out, show their files, copy an image's file, pin, edit and upload images. The menu offers
// only the rows that can do something for the entries it is opened on. Main thread.
class QuickPanelEntryActions {
public:
    struct Callbacks {
        std::function<void(const std::vector<ClipboardEntry>& entries, bool plainText, bool paste)> choose;
        std::function<void()> close;
        // Shows an entry's local files in the file manager.
        std::function<void(const ClipboardEntry& entry)> revealInFileManager;
        // The image hosts in the user's order; without any, an image offers no upload rows.
        std::function<std::vector<QuickPanelUploadHost>()> uploadHosts;
    };

    QuickPanelEntryActions(AppModel& model, Callbacks callbacks);

    // Hands the entries on to be pasted or copied.
    void choose(const std::vector<ClipboardEntry>& entries, bool plainText, bool paste) const;
    void moveToTrash(const std::vector<ClipboardEntry>& entries) const;
    // Adds them all to the favourites while one of them is not yet there; else takes them out.
    void togglePinned(const std::vector<ClipboardEntry>& entries) const;
    // Shows the entry's files and closes the panel.
    void revealInFileManager(const ClipboardEntry& entry) const;
    // Copies an image's file and closes the panel; false, doing nothing, for any other entry.
    bool copyImageFile(const ClipboardEntry& entry) const;

    // The rows of the actions menu for these entries, in the menu's order.
    std::vector<QuickPanelContextAction> menu(const std::vector<ClipboardEntry>& entries) const;

private:
    void close() const;

    AppModel& model_;
    Callbacks callbacks_;
};

} // namespace quillarbor
