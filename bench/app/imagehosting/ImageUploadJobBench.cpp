// One upload job of a 5120 x 2880 editor document from its start to its link on the clipboard:
// the document rendered and prepared as PNG or as WebP (the bundled helper), sent to the
// S3-compatible stand-in over TLS on 127.0.0.1 (botocore checks the signature) and its public
// link checked. Reports the job's time and the main thread's longest stall meanwhile, as a
// 1 ms probe timer sees it.

#include "app/imagehosting/ImageHosting.h"
#include "app/imagehosting/ImageHostingStore.h"
#include "app/imagehosting/ImageUploadCoordinator.h"
#include "base/Settings.h"
#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/screenshot/FiveKDocument.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/x11/QtMainThread.h"
#include "platform/x11/QtScheduler.h"
#include "tests/support/TemporaryDirectory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace quillarbor::imagehosting {
namespace {

// upload_standin.py in a child process with its own test authority.
class UploadStandIn {
public:
    UploadStandIn()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("python3"),
            { QStringLiteral(QUILLARBOR_UPLOAD_STANDIN), QString::fromStdString(folder_.path().string()) });
        QByteArray line;
        while (!line.contains('\n') && process_.waitForReadyRead(60'000)) {
            line += process_.readAll();
        }
        if (line.startsWith("port ")) {
            port_ = line.mid(5).trimmed().toInt();
        }
    }
    ~UploadStandIn()
    {
        process_.kill();
        process_.waitForFinished(5'000);
    }
    bool running() const { return port_ != 0; }
    std::string url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string authorityFile() const { return (folder_.path() / "authority.pem").string(); }

private:
    testing::TemporaryDirectory folder_;
    QProcess process_;
    int port_ = 0;
};

void BM_UploadJobOf5KDocument(benchmark::State& state)
{
    const bool webp = state.range(0) == 1;
    state.SetLabel(webp ? "webp" : "png");
    UploadStandIn standIn;
    if (!standIn.running()) {
        state.SkipWithError("the stand-in hosts did not start");
        return;
    }
    static FiveKDocument fiveK;
    base::Settings settings;
    platform::QtMainThread mainThread;
    platform::QtScheduler scheduler;
    platform::FakeKeychain keychain { mainThread };
    ImageHostingStore store { settings, keychain, mainThread };
    const std::string authority = standIn.authorityFile();
    ImageUploadCoordinator coordinator(store, scheduler,
        defaultImageUploadServices(
            mainThread, { .webpEncoder = QUILLARBOR_HELPERS_DIR "/quillarbor-webp" },
            imageUploadOptions(true,
                [&authority](std::string_view name) -> std::optional<std::string> {
                    if (name == "QUILLARBOR_IMAGE_HOSTING_CA_FILE") {
                        return authority;
                    }
                    return std::nullopt;
                }),
            [] { return std::int64_t { 1 }; }, [] {}));
    int copies = 0;
    coordinator.copyText = [&copies](const std::string&) {
        ++copies;
        return true;
    };

    ImageHostProfile profile;
    profile.name = "Stand-in";
    profile.kind = ImageHostKind::s3;
    profile.endpoint = standIn.url("");
    profile.region = "eu-central-1";
    profile.bucket = "photos";
    profile.publicURL = standIn.url("/public");
    profile.prefix = "shots";
    profile.pathStyle = true;
    profile.encoding = webp ? ImageUploadEncoding::webp : ImageUploadEncoding::original;
    bool saved = false;
    store.saveProfile(profile, { "AKIDSTANDIN", "standin/secret+KEY", "" },
        [&saved](ImageHostingResult<void> result) { saved = result.has_value(); });
    QElapsedTimer deadline;
    deadline.start();
    while (!saved && deadline.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    qint64 longestStall = 0;
    std::int64_t bytes = 0;
    int run = 0;
    for (auto _ : state) {
        const std::string key = "bench-" + std::to_string(run++);
        QElapsedTimer probe;
        QTimer probeTimer;
        probeTimer.setTimerType(Qt::PreciseTimer);
        probeTimer.setInterval(1);
        QObject::connect(
            &probeTimer, &QTimer::timeout, [&] { longestStall = std::max(longestStall, probe.restart()); });
        probe.start();
        probeTimer.start();
        coordinator.startImageUpload(ImageUploadSource::document(fiveK.document, fiveK.materials.folder()),
            key, "5K document", profile.id, false);
        const std::shared_ptr<ImageUploadJob> job = coordinator.job(key);
        while (job && job->running()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        probeTimer.stop();
        if (!job || !job->result()) {
            state.SkipWithError(job && job->error() ? job->error()->c_str() : "the job ended without a link");
            break;
        }
        bytes = job->result()->byteCount;
    }
    state.counters["longest_main_thread_stall_ms"] = static_cast<double>(longestStall);
    state.counters["uploaded_bytes"] = static_cast<double>(bytes);
    state.counters["links_copied"] = copies;
}
BENCHMARK(BM_UploadJobOf5KDocument)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
