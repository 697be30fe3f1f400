#pragma once

#include "app/imagehosting/ImageHostingStore.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
#include "platform/fake/FakeKeychain.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quillarbor::testing {

// The application's upload coordinator with an imgBB profile, whose preparation the test never
// answers: a started upload stays running until the test cancels it.
struct PendingUploads {
    explicit PendingUploads(ShellTestEnvironment& env)
        : keychain(env.mainThread), hostingStore(env.settings, keychain, env.mainThread)
    {
        services.prepare = [this](const imagehosting::ImageUploadSource& source,
                               const imagehosting::ImageHostProfile&, std::stop_token, std::weak_ptr<void>,
                               imagehosting::ImageUploadServices::PrepareCompletion completion) {
            prepared.push_back(source);
            pendingPreparations.push_back(std::move(completion));
        };
        services.clipboardChangeCount = [] { return std::int64_t(0); };
        services.openImageHostingSettings = [] {};
        coordinator
            = std::make_unique<imagehosting::ImageUploadCoordinator>(hostingStore, env.scheduler, services);
        imagehosting::ImageHostProfile profile;
        profile.kind = imagehosting::ImageHostKind::imgBB;
        hostingStore.saveProfile(profile, { "key", "", "" },
            [](imagehosting::ImageHostingResult<void> saved) { EXPECT_TRUE(saved); });
        env.mainThread.runPending();
    }

    // Before the coordinator: the completions it handed out hold its jobs.
    void reset()
    {
        pendingPreparations.clear();
        coordinator.reset();
    }

    platform::FakeKeychain keychain;
    imagehosting::ImageHostingStore hostingStore;
    imagehosting::ImageUploadServices services;
    std::unique_ptr<imagehosting::ImageUploadCoordinator> coordinator;
    std::vector<imagehosting::ImageUploadSource> prepared;
    std::vector<imagehosting::ImageUploadServices::PrepareCompletion> pendingPreparations;
};

} // namespace quillarbor::testing
