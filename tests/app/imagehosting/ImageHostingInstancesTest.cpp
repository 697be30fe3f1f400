#include "tests/app/imagehosting/UploadStandIn.h"
#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quillarbor::imagehosting {
namespace {

namespace fs = std::filesystem;

// A process of upload_instance (see UploadInstance.cpp) on a temporary folder shared with
// the other instances of the test.
class Instance {
public:
    Instance(const QStringList& arguments, const fs::path& temporary)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temporary.string()));
        if (StandIn::instance()) {
            environment.insert(QStringLiteral("QUILLARBOR_IMGBB_ENDPOINT"),
                StandIn::shared().url(QStringLiteral("/ok/1/upload")));
            environment.insert(QStringLiteral("QUILLARBOR_IMAGE_HOSTING_CA_FILE"), authorityFile());
        }
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(QUILLARBOR_UPLOAD_INSTANCE), arguments);
        EXPECT_TRUE(process_.waitForStarted(30'000)) << process_.errorString().toStdString();
    }
    ~Instance()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(30'000);
        }
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The rest of the line the instance said after `word`, once it has said one, however long
    // its start takes on a loaded machine; none when it ends or two minutes pass first.
    std::optional<std::string> said(std::string_view word)
    {
        QDeadlineTimer deadline(120'000);
        for (;;) {
            for (const std::string& line : lines_) {
                if (line.starts_with(std::string(word) + " ") || line == word) {
                    return line.size() > word.size() ? line.substr(word.size() + 1) : std::string();
                }
            }
            if (deadline.hasExpired()
                || (process_.state() == QProcess::NotRunning && !process_.canReadLine())) {
                ADD_FAILURE() << "the instance never said " << word;
                return std::nullopt;
            }
            process_.waitForReadyRead(500);
            while (process_.canReadLine()) {
                lines_.push_back(process_.readLine().trimmed().toStdString());
            }
        }
    }

    void tell(const char* line)
    {
        process_.write(QByteArray(line) + '\n');
        process_.waitForBytesWritten(30'000);
    }
    void closeInput() { process_.closeWriteChannel(); }
    // SIGKILL, as the system ends a process that hangs: it removes nothing of its own.
    void kill() { process_.kill(); }

    // The exit status once it has ended, within two minutes.
    std::optional<int> ended()
    {
        if (!process_.waitForFinished(120'000) && process_.state() != QProcess::NotRunning) {
            return std::nullopt;
        }
        return process_.exitStatus() == QProcess::NormalExit ? std::optional(process_.exitCode())
                                                             : std::nullopt;
    }

private:
    // The stand-in's authority, in a file the instances read.
    static QString authorityFile()
    {
        static testing::TemporaryDirectory folder;
        const fs::path file = folder / "authority.pem";
        if (!fs::exists(file)) {
            std::ofstream out(file);
            for (const QSslCertificate& certificate : StandIn::shared().authority()) {
                out << certificate.toPem().toStdString();
            }
        }
        return QString::fromStdString(file.string());
    }

    QProcess process_;
    std::vector<std::string> lines_;
};

void age(const fs::path& path, std::chrono::seconds by)
{
    const timespec then { std::time(nullptr) - by.count(), 0 };
    const timespec times[2] = { then, then };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

std::vector<std::string> ourFolders(const fs::path& temporary)
{
    std::vector<std::string> found;
    for (const std::string& name : testing::namesIn(temporary)) {
        if (name.starts_with("Quillarbor-")) {
            found.push_back(name);
        }
    }
    return found;
}

// The bytes behind a link, fetched as a browser would, trusting the stand-in's authority.
QByteArray fetched(const std::string& link)
{
    QNetworkAccessManager network;
    QNetworkRequest request { QUrl(QString::fromStdString(link)) };
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(StandIn::shared().authority());
    request.setSslConfiguration(tls);
    QNetworkReply* reply = network.get(request);
    QDeadlineTimer deadline(60'000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

// What a launch finds in the temporary folder while other instances run: the upload folders
// of live processes, those of processes killed mid-upload and those of an earlier version that
// claimed none, an hour old. Only the leftovers go, and each live process's folder goes with
// it when it ends.
TEST(ImageHostingInstances, ALaunchSweepsOnlyTheUploadFoldersNoLiveProcessHolds)
{
    testing::TemporaryDirectory temporary;
    struct Case {
        std::string name;
        fs::path folder;
        bool removed;
    };
    std::vector<Case> cases;
    std::vector<std::unique_ptr<Instance>> holders;
    for (const char* purpose : { "ImageUpload", "UploadBody" }) {
        auto holder = std::make_unique<Instance>(QStringList { "hold", purpose }, temporary.path());
        const std::optional<std::string> held = holder->said("held");
        ASSERT_TRUE(held);
        cases.push_back({ std::string(purpose) + " of a live process", *held, false });
        holders.push_back(std::move(holder));

        Instance killed(QStringList { "hold", purpose }, temporary.path());
        const std::optional<std::string> left = killed.said("held");
        ASSERT_TRUE(left);
        killed.kill();
        EXPECT_FALSE(killed.ended()) << "ended by the signal, not by itself";
        ASSERT_TRUE(fs::exists(fs::path(*left) / "part"));
        cases.push_back({ std::string(purpose) + " of a killed process", *left, true });

        const fs::path earlier = temporary / ("Quillarbor-" + std::string(purpose) + "-EARLIER");
        testing::writeFile(earlier / "part", "bytes");
        age(earlier, std::chrono::hours(1));
        cases.push_back({ std::string(purpose) + " claimed by no one, an hour old", earlier, true });
    }

    testing::TemporaryDirectory base;
    Instance launch(QStringList { "launch", QString::fromStdString(base.path().string()) }, temporary.path());
    EXPECT_TRUE(launch.said("swept"));
    EXPECT_EQ(launch.ended(), std::optional(0));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(fs::exists(test.folder), !test.removed);
        if (!test.removed) {
            EXPECT_TRUE(fs::exists(test.folder / "part"));
        }
    }

    for (const auto& holder : holders) {
        holder->closeInput();
        EXPECT_EQ(holder->ended(), std::optional(0));
    }
    EXPECT_EQ(ourFolders(temporary.path()), std::vector<std::string> {});
}

// Two instances, each with its own base folder, upload at once on one temporary folder: the
// second one's launch comes while the first one's file waits to be sent, and each sends its
// own picture from a folder the other's launch left alone.
TEST(ImageHostingInstances, TwoInstancesWithTheirOwnBaseFoldersUploadAtOnceAndBothSucceed)
{
    StandIn::shared();
    testing::TemporaryDirectory temporary;
    struct Side {
        testing::TemporaryDirectory base;
        fs::path image;
        std::unique_ptr<Instance> instance;
        fs::path prepared;
    };
    Side sides[2];
    for (int index = 0; index < 2; ++index) {
        Side& side = sides[index];
        QImage picture(96 + 32 * index, 64, QImage::Format_RGB32);
        picture.fill(index == 0 ? QColor(200, 40, 60) : QColor(30, 110, 210));
        side.image = side.base / "picture.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(side.image.string())));
        side.instance = std::make_unique<Instance>(
            QStringList { "upload", QString::fromStdString(side.base.path().string()),
                QString::fromStdString(side.image.string()) },
            temporary.path());
        ASSERT_TRUE(side.instance->said("swept"));
        const std::optional<std::string> prepared = side.instance->said("prepared");
        ASSERT_TRUE(prepared);
        side.prepared = *prepared;
    }
    EXPECT_TRUE(fs::exists(sides[0].prepared / "image.png"))
        << "the second launch took the first one's upload";

    for (Side& side : sides) {
        side.instance->tell("go");
    }
    for (Side& side : sides) {
        SCOPED_TRACE(side.image.string());
        EXPECT_EQ(side.instance->said("phase"), std::optional<std::string>("Upload complete"));
        const std::optional<std::string> url = side.instance->said("url");
        ASSERT_TRUE(url);
        EXPECT_EQ(side.instance->ended(), std::optional(0));
        EXPECT_EQ(fetched(*url), QByteArray::fromStdString(testing::readFile(side.image)));
    }
    EXPECT_EQ(ourFolders(temporary.path()), std::vector<std::string> {});
}

} // namespace
} // namespace quillarbor::imagehosting

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    quillarbor::imagehosting::StandIn::instance().reset();
    return result;
}
