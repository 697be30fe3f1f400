#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {

// A private X server for display tests: Xvfb picks a free display number itself
// (-displayfd), DISPLAY points at it while the object lives, and the server is killed at the
// end. When Xvfb is not installed or does not come up, `available()` is false and
// `problem()` says why, so tests can skip with that message.
class XvfbFixture {
public:
    static constexpr const char* defaultScreen = "1280x800x24";

    XvfbFixture();
    // Extra server arguments, such as "-extension", "Composite" to switch an extension off.
    explicit XvfbFixture(const std::vector<std::string>& extraArguments);
    // `screen` is Xvfb's -screen 0 argument (width x height x depth).
    explicit XvfbFixture(const std::string& screen, const std::vector<std::string>& extraArguments = {});
    ~XvfbFixture();
    XvfbFixture(const XvfbFixture&) = delete;
    XvfbFixture& operator=(const XvfbFixture&) = delete;

    bool available() const { return display_.has_value(); }
    const std::string& problem() const { return problem_; }
    // ":N"
    const std::string& display() const { return *display_; }

private:
    pid_t pid_ = -1;
    std::optional<std::string> display_;
    std::optional<std::string> previousDisplay_;
    std::string problem_;
};

// For a test program's whole run: the application it starts shows its library window at once
// instead of waiting for a tray, which a private X server never gets. The tray's own tests set
// their wait.
void startApplicationsWithoutTrayWait();

} // namespace quillarbor::testing
