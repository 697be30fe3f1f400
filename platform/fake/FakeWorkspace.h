#pragma once

#include "platform/Workspace.h"

#include <map>
#include <optional>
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

    void setFrontmost(std::optional<RunningApplication> application) { frontmost_ = std::move(application); }
    void install(std::string identifier, std::string name)
    {
        installed_[std::move(identifier)] = std::move(name);
    }
    // While set, activations are refused (and still recorded); an accepted activation makes
    // the application frontmost.
    void setRefusesActivation(bool refuses) { refusesActivation_ = refuses; }
    // Every activation asked for, in order.
    const std::vector<RunningApplication>& activations() const { return activations_; }

private:
    std::optional<RunningApplication> frontmost_;
    std::map<std::string, std::string, std::less<>> installed_;
    bool refusesActivation_ = false;
    std::vector<RunningApplication> activations_;
};

} // namespace quillarbor::platform
