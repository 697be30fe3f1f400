#pragma once

#ifndef Q_MOC_RUN
#include "app/originlink/PairingRequestStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#endif

namespace quillarbor {

class AppModel;

// The application model as the agents pages use it: its copy goes to the clipboard it watches,
// marked as its own and recorded in the history, and its transient message.
class AppModelAgentPagesHost final : public AgentPagesHost {
public:
    explicit AppModelAgentPagesHost(AppModel& model) : model_(model) { }
    bool copyText(std::string_view text) override;
    void setTransientMessage(std::string message) override;

private:
    AppModel& model_;
};

// <prefix>/libexec/quillarbor beside the running <prefix>/bin/quillarbor, from /proc/self/exe
// (never PATH); empty when the executable cannot be found.
std::filesystem::path applicationHelpersFolder();

// What the launch needs to build the one pairing-request store.
struct PairingStoreServices {
    platform::DistributedNotifications& notifications;
    PairingApprovalPrompt* prompt = nullptr;
    std::filesystem::path helpersFolder = applicationHelpersFolder();
};

// A factory for ShellComponents::makePairingStore over the model's settings, scheduler, main
// thread and base folder.
std::function<std::unique_ptr<PairingRequestStore>(AppModel&)> pairingStoreFactory(
    PairingStoreServices services);

} // namespace quillarbor
