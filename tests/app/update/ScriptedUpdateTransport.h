#pragma once

#include "app/update/SoftwareUpdater.h"
#include "app/update/UpdateTransport.h"
#include "base/Sha256.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillarbor::testing {

// A transport the test answers by hand: it records each request and completes it when told.
class ScriptedUpdateTransport final : public update::UpdateTransport {
public:
    void fetchFeed(const std::string& url, FeedCompletion done) override
    {
        requests.push_back(url);
        feedDone = std::move(done);
    }
    void download(const update::UpdateArchiveReference& archive, const std::filesystem::path& destination,
        Progress progress, DownloadCompletion done) override
    {
        requests.push_back(archive.url);
        downloadArchive = archive;
        downloadDestination = destination;
        downloadProgress = std::move(progress);
        downloadDone = std::move(done);
    }
    void cancel() override
    {
        feedDone = nullptr;
        downloadDone = nullptr;
        ++cancels;
    }

    void answerFeed(update::UpdateResult<std::string> document)
    {
        ASSERT_TRUE(feedDone) << "no feed request is waiting";
        std::exchange(feedDone, nullptr)(std::move(document));
    }
    // Serves the bytes with the real transport's size and checksum rule.
    void answerDownload(const std::string& bytes)
    {
        ASSERT_TRUE(downloadDone) << "no download is waiting";
        writeFile(downloadDestination, bytes);
        downloadProgress(bytes.size(), downloadArchive.size);
        auto done = std::exchange(downloadDone, nullptr);
        if (bytes.size() != downloadArchive.size || base::sha256HexString(bytes) != downloadArchive.sha256) {
            std::filesystem::remove(downloadDestination);
            done(update::updateFailure(update::UpdateError::Code::integrity, "checksum"));
            return;
        }
        done({});
    }

    std::vector<std::string> requests;
    FeedCompletion feedDone;
    update::UpdateArchiveReference downloadArchive;
    std::filesystem::path downloadDestination;
    Progress downloadProgress;
    DownloadCompletion downloadDone;
    int cancels = 0;
};

// The update window as a list of the states it was shown, and a button the test presses.
class RecordingUpdateInterface final : public update::UpdateUserInterface {
public:
    void show(const update::UpdateWindowState& state) override
    {
        shown.push_back(state);
        visible = true;
    }
    void close() override { visible = false; }
    void press(update::UpdateWindowAction action) { onAction(action); }
    const update::UpdateWindowState& last() const { return shown.back(); }

    std::vector<update::UpdateWindowState> shown;
    bool visible = false;
};

} // namespace quillarbor::testing
