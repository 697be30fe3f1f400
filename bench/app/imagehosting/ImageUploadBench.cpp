// performImageUpload of a prepared 20 MB file to an S3-compatible store: hashing, signing and
// sending over TLS to a native sink on 127.0.0.1 that reads every byte and answers 200. Reports the
// client's throughput and the main thread's longest stall (a 1 ms probe timer) meanwhile.

#include "app/imagehosting/ImageUploadTransport.h"

#include "bench/OffscreenBenchmarkMain.h"
#include "bench/app/imagehosting/DrainingTlsSink.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace quillarbor::imagehosting {
namespace {

struct Fixture {
    testing::TemporaryDirectory folder;
    bench::DrainingTlsSink sink;
};

void BM_S3UploadOf20MB(benchmark::State& state)
{
    Fixture fixture;
    if (!fixture.sink.listening()) {
        state.SkipWithError(fixture.sink.failure().c_str());
        return;
    }
    const std::filesystem::path file = fixture.folder / "image.png";
    {
        std::string bytes(20'000'000, '\0');
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            bytes[index] = static_cast<char>((index * 2654435761u) >> 13);
        }
        testing::writeFile(file, bytes);
    }
    ImageHostProfile profile;
    profile.kind = ImageHostKind::s3;
    profile.endpoint = "https://127.0.0.1:" + std::to_string(fixture.sink.port());
    profile.region = "us-east-1";
    profile.bucket = "bench";
    profile.publicURL = "https://images.example.com";
    ImageUploadOptions options;
    options.extraAuthorities
        = { QSslCertificate(QByteArray::fromStdString(fixture.sink.certificatePem()), QSsl::Pem) };

    qint64 longestStall = 0;
    for (auto _ : state) {
        std::optional<ImageUploadOutcome<ImageUploadResult>> outcome;
        QElapsedTimer probe;
        QTimer probeTimer;
        probeTimer.setTimerType(Qt::PreciseTimer);
        probeTimer.setInterval(1);
        QObject::connect(
            &probeTimer, &QTimer::timeout, [&] { longestStall = std::max(longestStall, probe.restart()); });
        probe.start();
        probeTimer.start();
        auto operation
            = performImageUpload({ file, "png", "image/png" }, profile, { "AKIDBENCH", "secret", "" },
                options, {}, [&outcome](auto result) { outcome = std::move(result); });
        while (!outcome) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        probeTimer.stop();
        if (!*outcome) {
            state.SkipWithError(outcome->error().localizedDescription().c_str());
            break;
        }
    }
    if (fixture.sink.bodyBytes() != static_cast<std::int64_t>(state.iterations()) * 20'000'000) {
        state.SkipWithError("The sink did not receive every byte");
    }
    state.SetBytesProcessed(state.iterations() * 20'000'000);
    state.counters["longest_main_thread_stall_ms"] = static_cast<double>(longestStall);
}
BENCHMARK(BM_S3UploadOf20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    return quillarbor::bench::runOffscreenBenchmarks<QCoreApplication>(argc, argv);
}
