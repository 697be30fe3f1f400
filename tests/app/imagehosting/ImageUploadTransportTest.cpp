#include "app/imagehosting/ImageUploadTransport.h"
#include "tests/app/imagehosting/UploadStandIn.h"

#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace quillarbor::imagehosting {
namespace {

using testing::TemporaryDirectory;
using Kind = ImageUploadFailure::Kind;

constexpr const char* accessKey = "AKIDSTANDIN";
constexpr const char* secret = "standin/secret+KEY";
constexpr const char* apiKey = "api-key-for-tests";

template<typename T> T waitFor(std::optional<T>& slot)
{
    QDeadlineTimer deadline(120'000);
    while (!slot && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_TRUE(slot.has_value()) << "no completion";
    return slot ? std::move(*slot) : T(std::unexpected(ImageUploadFailure::of(Kind::network, "none")));
}

class ImageUploadTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Upload bodies go under the test's own temporary folder, so a test sees exactly what an
        // upload left behind.
        previousTemporary_
            = std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt;
        StandIn::shared();
        ::setenv("TMPDIR", temporary_.path().c_str(), 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(testing::namesIn(temporary_.path()), std::vector<std::string> {}) << "left behind";
        if (previousTemporary_) {
            ::setenv("TMPDIR", previousTemporary_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    ImageUploadOptions options() const
    {
        ImageUploadOptions options;
        options.extraAuthorities = StandIn::shared().authority();
        options.imgBBEndpoint = StandIn::shared().url(QStringLiteral("/ok/1/upload")).toStdString();
        options.nodeImageEndpoint = StandIn::shared().url(QStringLiteral("/ok/api/upload")).toStdString();
        return options;
    }

    ImageHostProfile s3Profile(ImageHostKind kind = ImageHostKind::s3) const
    {
        ImageHostProfile profile;
        profile.name = "Stand-in";
        profile.kind = kind;
        profile.endpoint = StandIn::shared().url({}).toStdString();
        profile.region = "eu-central-1";
        profile.bucket = "photos";
        profile.publicURL = StandIn::shared().url(QStringLiteral("/public")).toStdString();
        profile.prefix = "/shots/";
        profile.pathStyle = true;
        return profile;
    }

    ImageHostProfile formProfile(ImageHostKind kind) const
    {
        ImageHostProfile profile;
        profile.kind = kind;
        profile.linkFormat = ImageLinkFormat::url;
        return profile;
    }

    std::filesystem::path imageFile(std::string_view name, std::string bytes)
    {
        const std::filesystem::path path = files_ / name;
        testing::writeFile(path, bytes);
        return path;
    }

    // A file of that size that takes no disk space.
    std::filesystem::path sparseFile(std::string_view name, off_t size)
    {
        const std::filesystem::path path = files_ / name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
        return path;
    }

    ImageUploadOutcome<ImageUploadResult> upload(const std::filesystem::path& file,
        const ImageHostProfile& profile, ImageHostCredentials credentials, ImageUploadOptions options,
        std::vector<double>* progress = nullptr, std::string mime = "image/png")
    {
        std::optional<ImageUploadOutcome<ImageUploadResult>> outcome;
        auto operation = performImageUpload(
            { file, mime == "image/png" ? "png" : "webp", mime }, profile, credentials, std::move(options),
            [progress](double fraction) {
                if (progress) {
                    progress->push_back(fraction);
                }
            },
            [&outcome](ImageUploadOutcome<ImageUploadResult> result) { outcome = std::move(result); });
        EXPECT_FALSE(outcome) << "completed inside the call";
        return waitFor(outcome);
    }

    ImageUploadOutcome<void> check(const std::string& url, ImageUploadOptions options)
    {
        std::optional<ImageUploadOutcome<void>> outcome;
        auto operation = verifyPublicLink(
            url, options, [&outcome](ImageUploadOutcome<void> result) { outcome = std::move(result); });
        return waitFor(outcome);
    }

    TemporaryDirectory temporary_;
    TemporaryDirectory files_;
    std::optional<std::string> previousTemporary_;
};

std::string pngBytes(std::size_t size)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    while (bytes.size() < size) {
        bytes += static_cast<char>('a' + bytes.size() % 26);
    }
    return bytes;
}

// The stand-in recomputes each signature with botocore from the request as it arrived, checks
// the payload hash against the body, keeps the object and serves it back through the public URL.
TEST_F(ImageUploadTransport, S3CompatibleUploadsAreSignedStoredAndLinked)
{
    struct Case {
        const char* name;
        ImageHostKind kind;
        const char* prefix;
        const char* sessionToken;
        bool pathStyle;
        std::size_t size;
    };
    const Case cases[] = {
        { "s3 path style", ImageHostKind::s3, "/shots/", "", true, 70'000 },
        { "session token", ImageHostKind::s3, "shots", "FwoGZXIvYXdzEJr//////////token==", true, 1 },
        { "space and non-ASCII in the key", ImageHostKind::s3, "Bilder März 2025/", "", true,
            3 * 1'048'576 + 17 },
        { "r2 keeps the bucket in the path", ImageHostKind::r2, "", "", false, 5000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHostProfile profile = s3Profile(c.kind);
        profile.prefix = c.prefix;
        profile.pathStyle = c.pathStyle;
        profile.linkFormat = ImageLinkFormat::html;
        const std::string bytes = pngBytes(c.size);
        std::vector<double> progress;
        auto result = upload(imageFile("shot.png", bytes), profile, { accessKey, secret, c.sessionToken },
            options(), &progress);
        ASSERT_TRUE(result) << result.error().localizedDescription() << " " << result.error().detail;

        const QJsonObject request = StandIn::shared().lastRequest();
        const std::string path = request.value(QStringLiteral("path")).toString().toStdString();
        ASSERT_TRUE(path.starts_with("/photos/")) << path;
        const std::string key = result->remoteID.value_or("");
        EXPECT_EQ(result->url,
            StandIn::shared().url(QStringLiteral("/public/")).toStdString()
                + path.substr(std::string("/photos/").size()));
        EXPECT_EQ(request.value(QStringLiteral("headers"))
                      .toObject()
                      .value(QStringLiteral("content-type"))
                      .toString(),
            QStringLiteral("image/png"));
        EXPECT_EQ(result->byteCount, static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(result->profileID, profile.id);
        EXPECT_EQ(result->hostName, "Stand-in");
        EXPECT_EQ(result->linkFormat, ImageLinkFormat::html);
        EXPECT_TRUE(key.ends_with(".png")) << key;
        EXPECT_NE(key.find('/'), std::string::npos) << key;
        ASSERT_FALSE(progress.empty());
        EXPECT_DOUBLE_EQ(progress.back(), 1.0);
        for (double fraction : progress) {
            EXPECT_LE(fraction, 1.0);
        }
        // The object really is there, with the bytes sent.
        auto linked = check(result->url, options());
        EXPECT_TRUE(linked) << linked.error().localizedDescription();
    }
}

// Keys are filed under the month of the machine's clock while the signature is dated in UTC:
// half past midnight on the first in Tokyo is still the last day of the month in UTC.
TEST_F(ImageUploadTransport, KeyMonthFollowsTheLocalClockAcrossAMonthBoundary)
{
    const char* previousZone = std::getenv("TZ");
    const std::optional<std::string> savedZone
        = previousZone ? std::optional<std::string>(previousZone) : std::nullopt;
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    ImageUploadOptions withClock = options();
    // 2025-01-31 15:30:00 UTC is 2025-02-01 00:30 in Tokyo.
    withClock.now = [] { return std::chrono::system_clock::from_time_t(1'738'337'400); };
    ImageHostProfile profile = s3Profile();
    profile.prefix = "";
    auto result = upload(imageFile("m.png", pngBytes(100)), profile, { accessKey, secret, "" }, withClock);
    if (savedZone) {
        ::setenv("TZ", savedZone->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    ASSERT_TRUE(result) << result.error().localizedDescription();
    EXPECT_TRUE(result->remoteID.value_or("").starts_with("2025/02/")) << result->remoteID.value_or("");
    const QJsonObject headers = StandIn::shared().lastRequest().value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(headers.value(QStringLiteral("x-amz-date")).toString(), QStringLiteral("20250131T153000Z"));
}

TEST_F(ImageUploadTransport, RefusalsOfTheHostBecomeTheirErrors)
{
    struct Case {
        const char* name;
        const char* bucket;
        const char* secret;
        ImageHostingError expected;
        std::string said; // what the host's error document says, for the status line
    };
    const Case cases[] = {
        { "wrong secret fails the signature check", "photos", "not-the-secret",
            ImageHostingError::httpStatus(403), "SignatureDoesNotMatch" },
        { "access denied", "status-403", secret, ImageHostingError::httpStatus(403),
            "The stand-in answers 403 & stops" },
        { "too large for the host", "status-413", secret, ImageHostingError::httpStatus(413),
            "The stand-in answers 413 & stops" },
        { "rate limited", "status-429", secret, ImageHostingError::httpStatus(429),
            "The stand-in answers 429 & stops" },
        { "a redirect is not followed", "status-301", secret, ImageHostingError::httpStatus(301),
            "The stand-in answers 301 & stops" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageHostProfile profile = s3Profile();
        profile.bucket = c.bucket;
        auto result
            = upload(imageFile("r.png", pngBytes(64)), profile, { accessKey, c.secret, "" }, options());
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Kind::hosting);
        EXPECT_EQ(result.error().hosting, c.expected);
        EXPECT_EQ(result.error().detail, c.said);
        const std::string text = result.error().localizedDescription();
        EXPECT_TRUE(text.starts_with(c.expected.localizedDescription())) << text;
        EXPECT_TRUE(text.ends_with("(HTTP " + std::to_string(c.expected.status) + ": " + c.said + ")"))
            << text;
        // The texts never carry the credentials.
        EXPECT_EQ(text.find(c.secret), std::string::npos);
    }
}

// The form hosts get a multipart body the stand-in parses: imgBB's key as a form field, NodeImage's
// as a header, the image part named by a fresh object name with the file's type.
TEST_F(ImageUploadTransport, FormHostsAnswerWithTheLinkOrTheirErrorShapes)
{
    struct Case {
        const char* name;
        ImageHostKind kind;
        const char* shape;
        const char* key;
        std::optional<std::string> remoteID; // for a success
        std::optional<Kind> failure = std::nullopt;
        ImageHostingError hosting = {};
    };
    const Case cases[] = {
        { "imgBB", ImageHostKind::imgBB, "ok", apiKey, "ibb-1" },
        { "NodeImage", ImageHostKind::nodeImage, "ok", apiKey, "7" },
        { "success false", ImageHostKind::imgBB, "failed", apiKey, std::nullopt, Kind::hosting,
            { ImageHostingError::Kind::invalidResponse } },
        { "an error page", ImageHostKind::nodeImage, "html", apiKey, std::nullopt, Kind::notJson },
        { "an answer over the limit", ImageHostKind::imgBB, "huge", apiKey, std::nullopt, Kind::hosting,
            { ImageHostingError::Kind::invalidResponse } },
        { "a wrong key", ImageHostKind::nodeImage, "ok", "wrong-key", std::nullopt, Kind::hosting,
            ImageHostingError::httpStatus(401) },
        // How a host may frame its answer.
        { "in chunks after an interim answer", ImageHostKind::imgBB, "chunked", apiKey, "ibb-1" },
        { "ended where the host closes", ImageHostKind::nodeImage, "closing", apiKey, "7" },
        { "refused before the body is taken", ImageHostKind::nodeImage, "early", apiKey, std::nullopt,
            Kind::hosting, ImageHostingError::httpStatus(413) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageUploadOptions scripted = options();
        scripted.imgBBEndpoint
            = StandIn::shared().url(QStringLiteral("/%1/1/upload").arg(c.shape)).toStdString();
        scripted.nodeImageEndpoint
            = StandIn::shared().url(QStringLiteral("/%1/api/upload").arg(c.shape)).toStdString();
        const std::string bytes = std::string("RIFF\x10\0\0\0WEBPVP8 ", 16) + std::string(2'500'000, 'w');
        auto result = upload(imageFile("f.webp", bytes), formProfile(c.kind), { c.key, "", "" }, scripted,
            nullptr, "image/webp");
        const QJsonObject request = StandIn::shared().lastRequest();
        if (!c.failure) {
            ASSERT_TRUE(result) << result.error().localizedDescription();
            const std::string filename = request.value(QStringLiteral("filename")).toString().toStdString();
            EXPECT_TRUE(filename.ends_with(".webp")) << filename;
            EXPECT_EQ(filename.size(), 36u + 5u);
            EXPECT_EQ(
                result->url, StandIn::shared().url(QStringLiteral("/public/")).toStdString() + filename);
            EXPECT_EQ(result->remoteID, c.remoteID);
            EXPECT_EQ(result->linkFormat, ImageLinkFormat::url);
            EXPECT_EQ(request.value(QStringLiteral("type")).toString(), QStringLiteral("image/webp"));
            EXPECT_EQ(request.value(QStringLiteral("size")).toInt(), static_cast<int>(bytes.size()));
            const QJsonArray fields = request.value(QStringLiteral("fields")).toArray();
            EXPECT_EQ(fields.size(), c.kind == ImageHostKind::imgBB ? 2 : 1);
            EXPECT_TRUE(check(result->url, options())) << "the stand-in serves what it parsed";
            continue;
        }
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, *c.failure);
        if (c.failure == Kind::hosting) {
            EXPECT_EQ(result.error().hosting, c.hosting);
        }
    }
}

TEST_F(ImageUploadTransport, SizeLimitsAndUnreadableFiles)
{
    struct Case {
        const char* name;
        ImageHostKind kind;
        off_t size;
        bool accepted;
    };
    const Case cases[] = {
        { "empty", ImageHostKind::imgBB, 0, false },
        { "empty to S3", ImageHostKind::s3, 0, false },
        { "imgBB's largest", ImageHostKind::imgBB, 32'000'000, true },
        { "one byte over imgBB's", ImageHostKind::imgBB, 32'000'001, false },
        { "the same for NodeImage", ImageHostKind::nodeImage, 32'000'001, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = sparseFile("sized.png", c.size);
        ImageHostProfile profile = isS3Compatible(c.kind) ? s3Profile() : formProfile(c.kind);
        auto result
            = upload(file, profile, { isS3Compatible(c.kind) ? accessKey : apiKey, secret, "" }, options());
        if (c.accepted) {
            ASSERT_TRUE(result) << result.error().localizedDescription();
            EXPECT_EQ(result->byteCount, c.size);
            EXPECT_EQ(StandIn::shared().lastRequest().value(QStringLiteral("size")).toInteger(), c.size);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().hosting, ImageHostingError { ImageHostingError::Kind::tooLarge });
        }
    }

    // A FIFO in place of the image cannot hang the upload; a missing file is a file failure.
    const std::filesystem::path fifo = files_ / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto fromFifo = upload(fifo, formProfile(ImageHostKind::imgBB), { apiKey, "", "" }, options());
    ASSERT_FALSE(fromFifo);
    EXPECT_EQ(fromFifo.error().hosting.kind, ImageHostingError::Kind::tooLarge);
    auto missing
        = upload(files_ / "missing.png", formProfile(ImageHostKind::imgBB), { apiKey, "", "" }, options());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, Kind::file);
}

TEST_F(ImageUploadTransport, RefusedSettingsFailBeforeAnythingIsSent)
{
    ImageHostProfile plainHTTP = s3Profile();
    plainHTTP.endpoint = "http://127.0.0.1:9";
    auto insecure = upload(imageFile("a.png", pngBytes(10)), plainHTTP, { accessKey, secret, "" }, options());
    ASSERT_FALSE(insecure);
    EXPECT_EQ(insecure.error().hosting.kind, ImageHostingError::Kind::invalidConfiguration);

    auto noKey = upload(imageFile("a.png", pngBytes(10)), formProfile(ImageHostKind::imgBB), {}, options());
    ASSERT_FALSE(noKey);
    EXPECT_EQ(noKey.error().hosting.kind, ImageHostingError::Kind::missingCredentials);

    // The system's authorities alone do not trust the stand-in.
    ImageUploadOptions untrusted = options();
    untrusted.extraAuthorities.clear();
    auto refused
        = upload(imageFile("a.png", pngBytes(10)), s3Profile(), { accessKey, secret, "" }, untrusted);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, Kind::network);
    // Nothing reached the host, and the person reads why.
    EXPECT_FALSE(refused.error().mayHaveReachedHost);
    EXPECT_EQ(refused.error().localizedDescription(), "The host's certificate could not be verified.");

    ImageHostProfile nobody = s3Profile();
    nobody.endpoint = "https://127.0.0.1:9";
    auto closed = upload(imageFile("a.png", pngBytes(10)), nobody, { accessKey, secret, "" }, options());
    ASSERT_FALSE(closed);
    EXPECT_FALSE(closed.error().mayHaveReachedHost);
    EXPECT_EQ(closed.error().localizedDescription(), "The host refused the connection.");
}

TEST_F(ImageUploadTransport, AHostThatNeverAnswersTimesOut)
{
    ImageUploadOptions silent = options();
    silent.transferTimeout = std::chrono::milliseconds(400);
    silent.imgBBEndpoint = StandIn::shared().url(QStringLiteral("/silent/1/upload")).toStdString();
    auto result = upload(
        imageFile("t.png", pngBytes(1000)), formProfile(ImageHostKind::imgBB), { apiKey, "", "" }, silent);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Kind::timedOut);
    // The body went out: a retry could store the image twice.
    EXPECT_TRUE(result.error().mayHaveReachedHost);
    EXPECT_EQ(result.error().localizedDescription(),
        "The image host did not answer in time. Check your upload history before retrying.");
}

TEST_F(ImageUploadTransport, CancellationStopsTheBodyOrTheTransferAndLeavesNothing)
{
    // While the body is written: a 90 MB image, cancelled at once.
    {
        std::optional<ImageUploadOutcome<ImageUploadResult>> outcome;
        auto operation = performImageUpload({ sparseFile("big.png", 90'000'000), "png", "image/png" },
            formProfile(ImageHostKind::nodeImage), { apiKey, "", "" }, options(), {},
            [&outcome](ImageUploadOutcome<ImageUploadResult> result) { outcome = std::move(result); });
        operation->cancel();
        auto result = waitFor(outcome);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Kind::cancelled);
        EXPECT_EQ(testing::namesIn(temporary_.path()), std::vector<std::string> {});
    }
    // While the body is sent to a host that stops reading it.
    {
        ImageUploadOptions stalling = options();
        stalling.nodeImageEndpoint = StandIn::shared().url(QStringLiteral("/stall/api/upload")).toStdString();
        std::optional<ImageUploadOutcome<ImageUploadResult>> outcome;
        std::unique_ptr<ImageTransferOperation> operation;
        std::vector<double> progress;
        // Mid-transfer, the body's folder is claimed, so that another instance's launch leaves it.
        std::vector<bool> bodyHeld;
        operation = performImageUpload(
            { sparseFile("big.png", 48'000'000), "png", "image/png" }, formProfile(ImageHostKind::nodeImage),
            { apiKey, "", "" }, stalling,
            [this, &operation, &progress, &bodyHeld](double fraction) {
                progress.push_back(fraction);
                if (fraction > 0 && bodyHeld.empty()) {
                    for (const std::string& name : testing::namesIn(temporary_.path())) {
                        if (name.starts_with("Quillarbor-UploadBody-")) {
                            bodyHeld.push_back(testing::claimHeld(temporary_ / name));
                        }
                    }
                    operation->cancel();
                }
            },
            [&outcome](ImageUploadOutcome<ImageUploadResult> result) { outcome = std::move(result); });
        auto result = waitFor(outcome);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Kind::cancelled);
        ASSERT_FALSE(progress.empty());
        EXPECT_LT(progress.back(), 1.0);
        EXPECT_EQ(bodyHeld, std::vector<bool> { true });
    }
}

TEST_F(ImageUploadTransport, PublicLinkCheck)
{
    struct Case {
        const char* path;
        bool accepted;
    };
    const Case cases[] = {
        { "/link/png-206", true },
        { "/link/png-200", true }, // whole image, range ignored
        { "/link/html", false }, // PNG bytes as text/html
        { "/link/wave", false }, // RIFF but not WEBP
        { "/link/png-4", true },
        { "/link/png-3", false },
        { "/link/webp-11", false },
        { "/link/webp", true },
        { "/link/heic", false }, // an image without a known signature
        { "/link/forbidden", false }, // a private bucket
        { "/link/untyped", false },
        { "/link/redirect", true }, // the target decides
        { "/public/missing.png", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto result = check(StandIn::shared().url(QString::fromUtf8(c.path)).toStdString(), options());
        if (c.accepted) {
            EXPECT_TRUE(result) << result.error().localizedDescription();
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().kind, Kind::hosting);
            EXPECT_EQ(result.error().hosting.kind, ImageHostingError::Kind::unavailableLink);
        }
    }
    auto plain = check("http://127.0.0.1:1/a.png", options());
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.error().hosting.kind, ImageHostingError::Kind::unavailableLink);

    ImageUploadOptions untrusted = options();
    untrusted.extraAuthorities.clear();
    auto refused = check(StandIn::shared().url(QStringLiteral("/link/png-206")).toStdString(), untrusted);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, Kind::network);
    // Nothing reached the host, and the person reads why.
    EXPECT_FALSE(refused.error().mayHaveReachedHost);
    EXPECT_EQ(refused.error().localizedDescription(), "The host's certificate could not be verified.");

    ImageHostProfile nobody = s3Profile();
    nobody.endpoint = "https://127.0.0.1:9";
    auto closed = upload(imageFile("a.png", pngBytes(10)), nobody, { accessKey, secret, "" }, options());
    ASSERT_FALSE(closed);
    EXPECT_FALSE(closed.error().mayHaveReachedHost);
    EXPECT_EQ(closed.error().localizedDescription(), "The host refused the connection.");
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
