#include "app/imagehosting/ImageHostingSettingsView.h"
#include "app/imagehosting/ImageHostingStore.h"

#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMainThread.h"
#include "tests/app/imagehosting/HeldUploads.h"
#include "tests/support/ManualScheduler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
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

// Every event the main thread handles while armed, timed: the longest is the longest turn of
// the event loop that the work took.
class TurnTimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        ++handled_;
        if (armed) {
            longest = std::max(longest, double(timer.nsecsElapsed()) / 1e6);
        }
        return handled;
    }

    void arm()
    {
        armed = true;
        longest = 0;
    }
    std::uint64_t handledEvents() const { return handled_; }

    bool armed = false;
    double longest = 0;

private:
    int depth_ = 0;
    std::uint64_t handled_ = 0;
};

TurnTimedApplication& timedApplication()
{
    return *static_cast<TurnTimedApplication*>(QCoreApplication::instance());
}

// A settings file holding `count` valid hosts of every kind, read by the store as the
// application reads it at launch.
struct ManyHosts {
    explicit ManyHosts(int count)
    {
        base::Json::array_t stored;
        stored.reserve(std::size_t(count));
        for (int index = 0; index < count; ++index) {
            const ImageHostKind kind = allImageHostKinds[std::size_t(index) % allImageHostKinds.size()];
            stored.push_back(encodeProfile(sampleHostProfile(kind, "Host " + std::to_string(index + 1))));
        }
        (void)settings.setList(imageHostingSettingsKeys::profiles, stored);
        store = std::make_unique<ImageHostingStore>(settings, keychain, mainThread);
        coordinator = std::make_unique<ImageUploadCoordinator>(*store, scheduler, held.services());
    }

    base::Settings settings;
    platform::FakeMainThread mainThread;
    platform::FakeKeychain keychain { mainThread };
    testing::ManualScheduler scheduler;
    HeldUploads held;
    std::unique_ptr<ImageHostingStore> store;
    std::unique_ptr<ImageUploadCoordinator> coordinator;
};

// Until the event loop finds nothing more to do.
void settle(TurnTimedApplication& application)
{
    std::uint64_t handled = 0;
    do {
        handled = application.handledEvents();
        QApplication::processEvents();
    } while (application.handledEvents() != handled);
}

std::map<int, std::unique_ptr<ManyHosts>>& manyHosts()
{
    static std::map<int, std::unique_ptr<ManyHosts>> hosts;
    return hosts;
}

// The page opened over thousands of hosts in the settings window's frame, already on the
// screen, from its construction (one turn of the event loop: the click in the sidebar) until
// the event loop has nothing left of it to do (layout, polish, the first frame painted).
// Reported: the time to open and the longest single turn of the main thread meanwhile.
void BM_ImageHostingPageOpenedOverManyHosts(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::unique_ptr<ManyHosts>& hosting = manyHosts()[count];
    if (!hosting) {
        hosting = std::make_unique<ManyHosts>(count);
    }
    TurnTimedApplication& application = timedApplication();
    double openingTotal = 0;
    double longestTurn = 0;
    for (auto _ : state) {
        // The settings window is up, showing another page, when this one is chosen.
        QScrollArea window;
        window.setWidgetResizable(true);
        window.resize(680, 900);
        window.setWidget(new QWidget);
        window.show();
        settle(application);
        application.arm();
        QElapsedTimer opening;
        opening.start();
        delete window.takeWidget();
        window.setWidget(
            new ImageHostingSettingsView(*hosting->store, *hosting->coordinator, hosting->scheduler));
        const double constructionTurn = double(opening.nsecsElapsed()) / 1e6;
        settle(application);
        const double seconds = double(opening.nsecsElapsed()) / 1e9;
        application.armed = false;
        state.SetIterationTime(seconds);
        openingTotal += seconds * 1e3;
        longestTurn = std::max({ longestTurn, constructionTurn, application.longest });
    }
    state.counters["hosts"] = double(hosting->store->profiles().size());
    state.counters["opening_ms"] = openingTotal / double(state.iterations());
    state.counters["longest_main_thread_turn_ms"] = longestTurn;
}

BENCHMARK(BM_ImageHostingPageOpenedOverManyHosts)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<quillarbor::imagehosting::TurnTimedApplication>(
        argc, argv, [] {
            quillarbor::imagehosting::busyHosting().reset();
            quillarbor::imagehosting::manyHosts().clear();
        });
}
