#pragma once

namespace quillarbor::platform {

// The application's own windows kept off the screen for grabs that must leave them out: where
// the server keeps no picture of what lies beneath a window, a grab sees it only once the window
// is out of the way. Destroying it puts every window back as it was. Main thread.
class ConcealedWindows {
public:
    virtual ~ConcealedWindows() = default;
    // True once the screen beneath them has been repainted, or waiting longer would not help.
    virtual bool settled() = 0;
};

} // namespace quillarbor::platform
