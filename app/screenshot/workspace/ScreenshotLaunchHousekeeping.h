#pragma once

#ifndef Q_MOC_RUN
#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <functional>
#include <memory>
#include <vector>
#endif

namespace quillarbor {

class AppModel;
class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// What the screenshot side tidies as the application starts, once the history's entries are
// in: the screenshot folder keeps only the documents the history refers to and those of the
// last days, history images that fell behind their documents (a quit between a save and its
// rendering) are made again, and the recent captures come back as editor states so the tiles'
// lists and "Restore Screenshot Preview" find them. Main thread; the files are read on the
// repository's thread.
class ScreenshotLaunchHousekeeping {
public:
    struct Services {
        AppModel& model;
        ScreenshotRepositoryActor& repository;
        // Runs its argument once the history's entries are read; at once when they are.
        std::function<void(std::function<void()>)> whenHistoryLoaded;
        std::function<ScreenshotEditorState&(ScreenshotDocument)> makeEditorState;
        std::function<const ScreenshotEditorState*(const base::Uuid&)> editor;
        // The recent documents, newest first.
        std::function<std::vector<base::Uuid>()> recentIDs;
        std::function<void(std::vector<base::Uuid>)> setRecentIDs;
    };

    explicit ScreenshotLaunchHousekeeping(Services services);
    ~ScreenshotLaunchHousekeeping();
    ScreenshotLaunchHousekeeping(const ScreenshotLaunchHousekeeping&) = delete;
    ScreenshotLaunchHousekeeping& operator=(const ScreenshotLaunchHousekeeping&) = delete;

    // Asks for the housekeeping; it runs after this call, never inside it.
    void start();

private:
    void run();
    void refreshStaleHistoryImages();
    void restoreRecentCaptures();

    Services services_;
    // Replies of work handed elsewhere check it: none reaches housekeeping that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
