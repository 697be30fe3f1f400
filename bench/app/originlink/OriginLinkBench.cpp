// Origin Link round trips over the real socket, against a history of 50,000 entries in a real
// database: what an agent's prompt hook waits for. Each case runs its clients concurrently and
// reports the median and 99th percentile of the round trips next to the throughput.

#include "app/history/AssetStore.h"
#include "app/history/HistoryDatabase.h"
#include "app/history/HistoryStore.h"
#include "app/originlink/OriginLinkService.h"
#include "base/Settings.h"
#include "base/Sha256.h"
#include "base/UnixSocket.h"
#include "tests/app/entry/EntryFixtures.h"
#include "tests/app/originlink/WorkerMainThread.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quillarbor {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int historySize = 50'000;
constexpr int imageEntries = 10'000;
constexpr std::string_view credential = "bench-credential";

ClipboardEntry entryAt(Date createdAt, ClipboardKind kind, ClipboardRepresentation representation)
{
    ClipboardEntry entry;
    entry.id = Uuid::random();
    entry.createdAt = createdAt;
    entry.primaryKind = kind;
    entry.fingerprint
        = representation.sha256.value_or(base::sha256HexString(representation.inlineText.value_or("")));
    entry.items.push_back(ClipboardItem { Uuid::random(), 0, { std::move(representation) } });
    return entry;
}

// The hosted broker and its history, built once for all cases.
class Host {
public:
    Host()
    {
        mainThread.queue().sync([&] { build(); });
    }
    ~Host()
    {
        mainThread.queue().sync([&] {
            service.reset();
            history.reset();
            database.reset();
        });
    }

    std::string request(const std::string& operation, base::Json fields) const
    {
        base::Json json { { "version", 1 }, { "requestID", "bench" }, { "operation", operation },
            { "agent", "codex" }, { "clientID", "client-codex" }, { "credential", credential } };
        json.update(fields);
        return json.dump();
    }

    std::filesystem::path socket() const { return OriginLinkService::socketPath(base.path()); }

    testing::TemporaryDirectory base;
    base::Settings settings;
    testing::WorkerMainThread mainThread;
    std::unique_ptr<HistoryDatabase> database;
    std::optional<AssetStore> assets;
    std::unique_ptr<HistoryStore> history;
    std::unique_ptr<OriginLinkService> service;
    std::string originalSha256;
    std::string originalPixelHash;
    std::filesystem::path workspace;

private:
    void build()
    {
        auto opened = HistoryDatabase::open(base / "Database" / "history.sqlite");
        if (!opened) {
            throw std::runtime_error(opened.error().description());
        }
        database = std::make_unique<HistoryDatabase>(std::move(*opened));
        assets.emplace(*AssetStore::create(base.path()));

        // The original agents ask for is the oldest entry, so nothing found early is luck.
        std::string bytes
            = testing::encodeImage(testing::patternPixels(400, 300, 4), testing::TestImageFormat::png);
        StoredAsset stored = *assets->store(bytes, "public.png");
        ClipboardRepresentation image;
        image.id = Uuid::random();
        image.uti = "public.png";
        image.byteCount = stored.byteCount;
        image.sha256 = stored.sha256;
        image.setStoragePath(stored.url.string());
        image.setImageMetadata(assets->imageMetadata(bytes, "public.png", true));
        originalSha256 = stored.sha256;
        originalPixelHash = image.imageMetadata()->pixelHash.value();

        Date now = std::chrono::system_clock::now();
        std::vector<ClipboardEntry> entries;
        entries.reserve(historySize);
        entries.push_back(entryAt(now - std::chrono::hours(24 * 20), ClipboardKind::image, image));
        for (int i = 1; i < historySize; ++i) {
            Date at = now - std::chrono::hours(24 * 20) + std::chrono::seconds(30 * i);
            if (i % (historySize / imageEntries) == 0) {
                // Other images, with files the benchmark never reads.
                ClipboardRepresentation other = image;
                other.id = Uuid::random();
                other.sha256 = base::sha256HexString("image " + std::to_string(i));
                other.setStoragePath((assets->originalsURL() / (*other.sha256 + ".png")).string());
                other.editImageMetadata().pixelHash = base::sha256HexString("pixels " + std::to_string(i));
                entries.push_back(entryAt(at, ClipboardKind::image, other));
            } else {
                entries.push_back(entryAt(at, ClipboardKind::text,
                    testing::textRepresentation("clipboard text number " + std::to_string(i))));
            }
        }
        if (auto saved = database->saveEntries(entries); !saved) {
            throw std::runtime_error(saved.error().description());
        }
        history = std::make_unique<HistoryStore>(*database, *assets, settings);
        if (history->entries().size() != historySize) {
            throw std::runtime_error("the history did not keep every entry");
        }

        base::Json manifest { { "agent", "codex" }, { "clientID", "client-codex" },
            { "credentialHash", base::sha256HexString(credential) } };
        testing::writeFile(base / "Integrations" / "Agents" / "codex.json", manifest.dump());
        workspace = base / "workspace";
        std::filesystem::create_directories(workspace);

        service = std::make_unique<OriginLinkService>(*history, base.path(), settings, mainThread);
        if (auto started = service->start(); !started) {
            throw std::runtime_error(started.error().message);
        }
    }
};

Host& host()
{
    static Host instance;
    return instance;
}

// Every client sends its requests one after another; all clients run at once.
void runClients(benchmark::State& state, const std::string& request, std::string_view expected)
{
    const int clients = static_cast<int>(state.range(0));
    const int perClient = static_cast<int>(state.range(1));
    std::filesystem::path socket = host().socket();
    // Warm up: the first resolve after the history changed builds the broker's index.
    if (auto reply = base::UnixSocket::exchangeLine(socket, request);
        !reply || reply->find(expected) == std::string::npos) {
        state.SkipWithError("the warm-up request failed");
        return;
    }

    std::vector<double> latencies;
    std::mutex mutex;
    bool failed = false;
    for (auto _ : state) {
        latencies.clear();
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&] {
                std::vector<double> own;
                own.reserve(static_cast<std::size_t>(perClient));
                bool ownFailed = false;
                for (int i = 0; i < perClient; ++i) {
                    auto start = Clock::now();
                    auto reply = base::UnixSocket::exchangeLine(socket, request);
                    own.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
                    ownFailed |= !reply || reply->find(expected) == std::string::npos;
                }
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), own.begin(), own.end());
                failed |= ownFailed;
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    if (failed) {
        state.SkipWithError("a round trip failed");
        return;
    }
    std::ranges::sort(latencies);
    auto percentile = [&](double p) {
        return latencies[std::min(
            latencies.size() - 1, static_cast<std::size_t>(p * static_cast<double>(latencies.size())))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = latencies.back();
    state.counters["round_trips/s"] = benchmark::Counter(
        static_cast<double>(clients * perClient), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Status(benchmark::State& state)
{
    runClients(state, host().request("status", base::Json::object()), "\"ok\":true");
}

void BM_ResolveBySha256(benchmark::State& state)
{
    base::Json fields { { "attachments", base::Json::array({ { { "sha256", host().originalSha256 } } }) },
        { "workspaceRoot", host().workspace.string() } };
    runClients(state, host().request("resolve", fields), "\"matched\":true");
}

void BM_ResolveByPixelHash(benchmark::State& state)
{
    base::Json fields { { "attachments",
                            base::Json::array({ { { "pixelHash", host().originalPixelHash },
                                { "pixelWidth", 400 }, { "pixelHeight", 300 } } }) },
        { "workspaceRoot", host().workspace.string() } };
    runClients(state, host().request("resolve", fields), "\"matched\":true");
}

// The main thread's share of one request, without the socket: what every other agent's
// request waits behind.
void BM_DispatchOnMainThread(benchmark::State& state)
{
    base::Json fields { { "attachments", base::Json::array({ { { "sha256", host().originalSha256 } } }) },
        { "workspaceRoot", host().workspace.string() } };
    std::optional<OriginWireRequest> request
        = decodeOriginWireRequest(host().request(state.range(0) == 0 ? "status" : "resolve", fields));
    host().mainThread.queue().sync([&] {
        for (auto _ : state) {
            host().service->dispatcher().handle(
                *request, [](OriginWireResponse response) { benchmark::DoNotOptimize(response); });
        }
    });
    // Let the copies of the resolves finish before the next case.
    host().mainThread.queue().waitUntilIdle();
    state.SetLabel(state.range(0) == 0 ? "status" : "resolve, copy excluded");
}
// A fixed count, about the one Google Benchmark settled on, without its tries before it (each
// resolve leaves a copy for the broker's queue to finish). The count matters: the first resolve
// builds the broker's index, and fewer dispatches would share out more of it.
BENCHMARK(BM_DispatchOnMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(5'000);

// Arguments: clients at once, round trips per client.
BENCHMARK(BM_Status)
    ->Args({ 1, 2000 })
    ->Args({ 8, 500 })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveBySha256)
    ->Args({ 1, 1000 })
    ->Args({ 8, 250 })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveByPixelHash)
    ->Args({ 1, 1000 })
    ->Args({ 8, 250 })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillarbor
