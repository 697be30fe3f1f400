#pragma once

#include "WorkerMainThread.h"
#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/originlink/OriginLinkService.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "base/UnixSocket.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::testing {

// One original stored in the history, as a test names it.
struct StoredImage {
    Uuid entryID;
    std::string sha256;
    std::string pixelHash;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::string bytes;
    std::filesystem::path file;
};

// The broker hosted as the application hosts it: a real history database and asset store in
// a temporary base folder, the service on its own "main thread", and a socket client.
class HostedOriginLink {
public:
    static constexpr std::string_view credential = "the-credential-token";

    HostedOriginLink() : HostedOriginLink(OriginLinkServiceOptions {}) { }
    explicit HostedOriginLink(OriginLinkServiceOptions options)
    {
        mainThread.queue().sync([&] {
            auto opened = HistoryDatabase::open(base / "Database" / "history.sqlite");
            ASSERT_TRUE(opened) << opened.error().description();
            database = std::make_unique<HistoryDatabase>(std::move(*opened));
            auto created = AssetStore::create(base.path());
            ASSERT_TRUE(created) << created.error().message;
            assets.emplace(std::move(*created));
            history = std::make_unique<HistoryStore>(*database, *assets, settings);
            service
                = std::make_unique<OriginLinkService>(*history, base.path(), settings, mainThread, options);
            auto started = service->start();
            ASSERT_TRUE(started) << started.error().message;
        });
    }

    ~HostedOriginLink()
    {
        mainThread.queue().sync([&] {
            service.reset();
            history.reset();
            database.reset();
        });
    }

    std::filesystem::path socketPath() const { return OriginLinkService::socketPath(base.path()); }

    // Writes the manifest pairing writes for the agent, with the hash of `credential`.
    // Each agent's client identifier is "client-<agent>" unless a test says otherwise.
    void pair(const std::string& agent, std::optional<std::string> registrationID = std::nullopt,
        std::optional<std::string> hash = std::nullopt)
    {
        base::Json manifest { { "agent", agent }, { "clientID", "client-" + agent },
            { "credentialHash", hash.value_or(base::sha256HexString(credential)) },
            { "installedAt", 800000000.0 }, { "credentialPath", "/somewhere/credential" } };
        if (registrationID) {
            manifest["registrationID"] = *registrationID;
        }
        writeFile(base / "Integrations" / "Agents" / (agent + ".json"), manifest.dump());
    }

    // Stores the image as an original of a new history entry; `uti` names its format. An
    // age keeps the history from taking two encodings of one picture for one copy.
    StoredImage storeImage(const std::string& bytes, const std::string& uti = "public.png",
        std::chrono::seconds age = std::chrono::seconds(0))
    {
        return mainThread.queue().sync([&] {
            StoredImage stored;
            auto asset = assets->store(bytes, uti);
            EXPECT_TRUE(asset) << asset.error().message;
            std::optional<ImageMetadata> metadata = assets->imageMetadata(bytes, uti, true);
            EXPECT_TRUE(metadata);
            ClipboardRepresentation representation;
            representation.id = Uuid::random();
            representation.uti = uti;
            representation.byteCount = asset->byteCount;
            representation.sha256 = asset->sha256;
            representation.setStoragePath(asset->url.string());
            representation.setImageMetadata(metadata);
            ClipboardEntry entry;
            entry.id = Uuid::random();
            entry.createdAt = std::chrono::system_clock::now();
            entry.createdAt -= age;
            entry.primaryKind = ClipboardKind::image;
            entry.fingerprint = asset->sha256;
            entry.items.push_back(ClipboardItem { Uuid::random(), 0, { representation } });
            history->insert(entry);
            stored.entryID = entry.id;
            stored.sha256 = asset->sha256;
            stored.pixelHash = metadata->pixelHash.value_or("");
            stored.width = metadata->pixelWidth;
            stored.height = metadata->pixelHeight;
            stored.bytes = bytes;
            stored.file = asset->url;
            return stored;
        });
    }

    Uuid storeText(const std::string& text)
    {
        return mainThread.queue().sync([&] {
            ClipboardEntry entry = capturedTextEntry(text, std::chrono::system_clock::now());
            history->insert(entry);
            return entry.id;
        });
    }

    // One exchange over the socket; the reply object, or null when the server sent none.
    base::Json call(
        const std::string& agent, const std::string& operation, base::Json fields = base::Json::object())
    {
        base::Json request { { "version", 1 }, { "requestID", "Req-" + operation },
            { "operation", operation }, { "agent", agent }, { "clientID", "client-" + agent },
            { "credential", credential } };
        request.update(fields);
        base::LineExchangeLimits limits;
        auto reply = base::UnixSocket::exchangeLine(socketPath(), request.dump(), limits);
        if (!reply) {
            return nullptr;
        }
        return base::Json::parse(*reply);
    }

    TemporaryDirectory base;
    base::Settings settings;
    WorkerMainThread mainThread;
    std::unique_ptr<HistoryDatabase> database;
    std::optional<AssetStore> assets;
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<OriginLinkService> service;
};

} // namespace quillarbor::testing
