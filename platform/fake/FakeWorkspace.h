#pragma once

#include "platform/Workspace.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillarbor::platform {

// A scripted desktop: the test says which application is frontmost and which are installed,
// and reads back which activations were asked for.
class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return frontmost_; }
    std::optional<std::string> applicationName(std::string_view identifier) const override;
    bool activate(const RunningApplication& application) override;
    // Every process with a positive identifier runs until the test says it has quit.
    bool isRunning(std::int32_t processIdentifier) const override
    {
        return processIdentifier > 0 && !quit_.contains(processIdentifier);
    }

    // Changes the frontmost application without anyone hearing of it.
    void setFrontmost(std::optional<RunningApplication> application) { frontmost_ = std::move(application); }
    // The user brings the application to the front: it becomes frontmost and the activation
    // observers hear of it at once, as an accepted activate() also makes them.
    void bringToFront(const RunningApplication& application);
    void install(std::string identifier, std::string name)
    {
        installed_[std::move(identifier)] = std::move(name);
    }
    // While set, activations are refused (and still recorded); an accepted activation makes
    // the application frontmost.
    void setRefusesActivation(bool refuses) { refusesActivation_ = refuses; }
    void setRunning(std::int32_t processIdentifier, bool running)
    {
        if (running) {
            quit_.erase(processIdentifier);
        } else {
            quit_.insert(processIdentifier);
        }
    }
    // Every activation asked for, in order.
    const std::vector<RunningApplication>& activations() const { return activations_; }

private:
    std::optional<RunningApplication> frontmost_;
    std::map<std::string, std::string, std::less<>> installed_;
    bool refusesActivation_ = false;
    std::vector<RunningApplication> activations_;
    std::set<std::int32_t> quit_;
};

} // namespace quillarbor::platform
