#pragma once

#include "app/model/AppModel.h"
#include "app/model/BaseFolder.h"
#include "base/Settings.h"
#include "platform/fake/FakeHotKeys.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSessionState.h"
#include "platform/fake/FakeWorkspace.h"
#include "tests/support/ManualScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <map>
#include <string>

namespace quillarbor::testing {

// The model's world in memory: fake desktop services, a manual clock, in-memory settings, a
// temporary base folder in test mode and a scripted environment.
struct ShellTestEnvironment {
    TemporaryDirectory folder;
    base::Settings settings;
    platform::FakePasteboard pasteboard;
    platform::FakeWorkspace workspace;
    platform::FakeSessionState session;
    platform::FakeMainThread mainThread;
    platform::FakeHotKeys hotKeys;
    ManualScheduler scheduler;
    std::map<std::string, std::string, std::less<>> variables { { "QUILLARBOR_TESTING", "1" },
        { "QUILLARBOR_APP_SUPPORT", (folder / "Support").string() } };

    std::filesystem::path baseFolder() const { return folder / "Support"; }

    EnvironmentReader environment() const
    {
        return [this](std::string_view name) -> std::optional<std::string> {
            auto found = variables.find(name);
            return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
    }

    AppModel::Services services(OriginLinkHostFactory originLink = {})
    {
        return { pasteboard, workspace, session, mainThread, scheduler, settings, environment(),
            std::move(originLink) };
    }
};

// An Origin Link host that records what it is asked and can be told to fail.
struct RecordingOriginLinkHost final : OriginLinkHost {
    struct Log {
        std::vector<std::string> calls;
        std::optional<std::string> failure;
    };
    explicit RecordingOriginLinkHost(Log& log) : log(log) { }
    base::Result<void> start(const std::filesystem::path& socketFile) override
    {
        log.calls.push_back("start " + socketFile.string());
        if (log.failure) {
            return base::failure(base::Error::Code::io, *log.failure);
        }
        return {};
    }
    void stop() override { log.calls.push_back("stop"); }
    Log& log;
};

inline OriginLinkHostFactory recordingOriginLink(RecordingOriginLinkHost::Log& log)
{
    return [&log](AppModel&) { return std::make_unique<RecordingOriginLinkHost>(log); };
}

} // namespace quillarbor::testing
