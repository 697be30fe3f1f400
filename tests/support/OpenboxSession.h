#pragma once

#include <QProcess>

#include <string>
#include <vector>

namespace quillarbor::testing {

// Openbox managing the test's private display, as a user's desktop would, for one test: what an
// earlier window manager left on the root window is cleared first, so the wait sees this one
// announce itself, and the session is running only once openbox frames a probe window (it
// drops the windows mapped while it is still starting). Stopped when the object goes. Needs
// DISPLAY and the Qt application object; waits through the event loop.
class OpenboxSession {
public:
    // `staleRootProperties`: root properties besides the window manager's check window and
    // current desktop that the test wants gone before openbox starts (a work area it sets).
    explicit OpenboxSession(const std::vector<std::string>& staleRootProperties = {});
    ~OpenboxSession();
    OpenboxSession(const OpenboxSession&) = delete;
    OpenboxSession& operator=(const OpenboxSession&) = delete;

    // False when the program is not there to start: the test skips.
    bool installed() const { return installed_; }
    bool running() const { return running_; }
    // Why it is not running.
    const std::string& problem() const { return problem_; }

private:
    QProcess process_;
    bool installed_ = false;
    bool running_ = false;
    std::string problem_;
};

} // namespace quillarbor::testing
