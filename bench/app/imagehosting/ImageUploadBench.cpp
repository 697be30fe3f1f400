// performImageUpload of a prepared 20 MB file to an S3-compatible store: hashing, signing and
// sending over TLS to a sink on 127.0.0.1 that reads every byte and answers 200. Reports the
// client's throughput and the main thread's longest stall (a 1 ms probe timer) meanwhile.

#include "app/imagehosting/ImageUploadTransport.h"

#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace quillarbor::imagehosting {
namespace {

// Reads each request whole and answers 200 with an empty body; runs in a thread of its own so
// the client's main thread does only the client's work.
class DrainingSink final : public QTcpServer {
public:
    DrainingSink(QSslCertificate certificate, QSslKey key)
        : certificate_(std::move(certificate)), key_(std::move(key))
    { }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        auto head = std::make_shared<QByteArray>();
        auto remaining = std::make_shared<qint64>(-1);
        connect(socket, &QSslSocket::readyRead, socket, [socket, head, remaining] {
            while (socket->bytesAvailable() > 0) {
                if (*remaining < 0) {
                    head->append(socket->read(socket->bytesAvailable()));
                    const qsizetype end = head->indexOf("\r\n\r\n");
                    if (end < 0) {
                        continue;
                    }
                    const qsizetype at = head->toLower().indexOf("content-length:");
                    const qint64 length
                        = head->mid(at + 15, head->indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                    *remaining = length - (head->size() - end - 4);
                    head->clear();
                } else {
                    *remaining -= socket->read(socket->bytesAvailable()).size();
                }
                if (*remaining <= 0 && *remaining != -1) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                    *remaining = -1;
                }
            }
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QSslCertificate certificate_;
    QSslKey key_;
};

struct Fixture {
    testing::TemporaryDirectory folder;
    QThread thread;
    std::unique_ptr<DrainingSink> sink;
    QSslCertificate authority;
    quint16 port = 0;

    Fixture()
    {
        const QString dir = QString::fromStdString(folder.path().string());
        const auto run = [&dir](const QStringList& arguments) {
            QProcess openssl;
            openssl.setWorkingDirectory(dir);
            openssl.start(QStringLiteral("openssl"), arguments);
            openssl.waitForFinished(30'000);
        };
        run({ QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
            QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"),
            QStringLiteral("cert.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
            QStringLiteral("subjectAltName=IP:127.0.0.1") });
        QFile certificateFile(dir + QStringLiteral("/cert.pem"));
        QFile keyFile(dir + QStringLiteral("/key.pem"));
        certificateFile.open(QIODevice::ReadOnly);
        keyFile.open(QIODevice::ReadOnly);
        authority = QSslCertificate(certificateFile.readAll());
        sink = std::make_unique<DrainingSink>(authority, QSslKey(keyFile.readAll(), QSsl::Ec));
        sink->listen(QHostAddress::LocalHost, 0);
        port = sink->serverPort();
        sink->moveToThread(&thread);
        thread.start();
    }
    ~Fixture()
    {
        QMetaObject::invokeMethod(
            sink.get(), [this] { sink->close(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
        sink.reset();
    }
};

void BM_S3UploadOf20MB(benchmark::State& state)
{
    Fixture fixture;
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
    profile.endpoint = "https://127.0.0.1:" + std::to_string(fixture.port);
    profile.region = "us-east-1";
    profile.bucket = "bench";
    profile.publicURL = "https://images.example.com";
    ImageUploadOptions options;
    options.extraAuthorities = { fixture.authority };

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
    state.SetBytesProcessed(state.iterations() * 20'000'000);
    state.counters["longest_main_thread_stall_ms"] = static_cast<double>(longestStall);
}
BENCHMARK(BM_S3UploadOf20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
