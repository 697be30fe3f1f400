#include "app/imagehosting/ImageHostingSettingsView.h"

#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/imagehosting/HeldUploads.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

namespace quillarbor::imagehosting {
namespace {

// A heavy user's hosting: three hosts, 500 upload records and 30 jobs the coordinator keeps,
// two of them uploading and the rest waiting for a slot. Nothing reaches a network: every
// step is held where it is.
struct BusyHosting {
    BusyHosting()
    {
        held.startingProgress = 0.4;
        coordinator = std::make_unique<ImageUploadCoordinator>(store, scheduler, held.services());
        coordinator->copyText = [](const std::string&) { return true; };

        std::vector<ImageHostProfile> profiles;
        for (auto [kind, name] :
            { std::pair { ImageHostKind::r2, "Team R2" }, std::pair { ImageHostKind::imgBB, "Team imgBB" },
                std::pair { ImageHostKind::s3, "Archive" } }) {
            const ImageHostProfile profile = sampleHostProfile(kind, name);
            store.saveProfile(profile, { "key", "secret", "" }, [](ImageHostingResult<void>) {});
            settle();
            profiles.push_back(profile);
        }
        const base::Date start = std::chrono::system_clock::now() - std::chrono::hours(24 * 30);
        for (int index = 0; index < 500; ++index) {
            const ImageHostProfile& profile = profiles[std::size_t(index) % profiles.size()];
            ImageUploadResult record
                = sampleUploadRecord(profile, index, start + std::chrono::minutes(index));
            record.title = "Screenshot " + std::to_string(index);
            store.addUploadRecord(record);
        }
        for (int index = 0; index < 30; ++index) {
            coordinator->startImageUpload(
                ImageUploadSource::file("/shots/shot-" + std::to_string(index) + ".png"),
                "job-" + std::to_string(index), "Shot " + std::to_string(index),
                profiles[std::size_t(index) % profiles.size()].id, false);
        }
        settle();
        // The first two reach the transfer and stay there.
        while (!held.preparations.empty()) {
            auto folder = base::ClaimedTemporaryFolder::create("ImageUploadBench");
            const auto file = folder->path() / "image.png";
            auto completion = std::move(held.preparations.front());
            held.preparations.pop_front();
            completion(PreparedImageUpload { std::move(*folder), file, "png", "image/png" });
            settle();
        }
    }

    void settle()
    {
        mainThread.runPending();
        scheduler.advance(std::chrono::milliseconds(0));
        mainThread.runPending();
    }

    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain { mainThread };
    ImageHostingStore store { settings, keychain, mainThread };
    testing::ManualScheduler scheduler;
    std::unique_ptr<ImageUploadCoordinator> coordinator;
    HeldUploads held;
};

std::unique_ptr<BusyHosting>& busyHosting()
{
    static std::unique_ptr<BusyHosting> hosting;
    return hosting;
}

// The Image Hosting page made and painted for the first time in its settings frame, as the
// settings window shows it on a click in its sidebar.
void BM_ImageHostingPageShown(benchmark::State& state)
{
    if (!busyHosting()) {
        busyHosting() = std::make_unique<BusyHosting>();
    }
    BusyHosting& hosting = *busyHosting();
    for (auto _ : state) {
        QScrollArea window;
        window.setWidgetResizable(true);
        window.resize(680, 900);
        window.setWidget(
            new ImageHostingSettingsView(hosting.store, *hosting.coordinator, hosting.scheduler));
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
    state.counters["records"] = double(hosting.store.records().size());
    state.counters["jobs"] = double(hosting.coordinator->jobs().size());
}

BENCHMARK(BM_ImageHostingPageShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QApplication>(
        argc, argv, [] { quillarbor::imagehosting::busyHosting().reset(); });
}
