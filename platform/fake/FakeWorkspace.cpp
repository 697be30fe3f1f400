#include "platform/fake/FakeWorkspace.h"

namespace quillarbor::platform {

std::optional<std::string> FakeWorkspace::applicationName(std::string_view identifier) const
{
    auto found = installed_.find(identifier);
    if (found == installed_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::string> FakeWorkspace::applicationIconName(std::string_view identifier) const
{
    ++iconLookups_;
    auto found = icons_.find(identifier);
    if (found == icons_.end() || !installed_.contains(identifier)) {
        return std::nullopt;
    }
    return found->second;
}

bool FakeWorkspace::activate(const RunningApplication& application)
{
    activations_.push_back(application);
    if (refusesActivation_) {
        return false;
    }
    bringToFront(application);
    return true;
}

void FakeWorkspace::bringToFront(const RunningApplication& application)
{
    frontmost_ = application;
    reportActivation(application);
}

} // namespace quillarbor::platform
