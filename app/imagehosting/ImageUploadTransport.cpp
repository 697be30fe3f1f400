#include "app/imagehosting/ImageUploadTransport.h"

#include "app/imagehosting/FileBodyRequest.h"
#include "app/imagehosting/HostResponse.h"
#include "app/imagehosting/S3Signing.h"
#include "app/localization/Localization.h"

#include "base/ClaimedTemporaryFolder.h"
#include "base/FileDescriptor.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "base/Uuid.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

namespace quillarbor::imagehosting {

namespace {

constexpr std::size_t uploadPieceBytes = 1'048'576;
// Enough for the four signatures the link check knows.
constexpr std::size_t linkCheckBytes = 32;

// What the worker hands back to the operation: the folder of the form body (also made, empty,
// for S3 uploads), claimed as long as the transfer runs, and an open descriptor of the bytes to
// send, at offset 0.
struct UploadBody {
    base::ClaimedTemporaryFolder folder;
    base::FileDescriptor send;
    std::int64_t sendSize = 0;
    std::int64_t fileSize = 0;
    std::string payloadHash; // S3-compatible only
    std::string objectName;
};

ImageUploadFailure fileFailure(const base::Error& error)
{
    return ImageUploadFailure::of(ImageUploadFailure::Kind::file, error.message);
}

ImageUploadFailure fileFailure(std::string_view what)
{
    return fileFailure(base::systemError(what));
}

std::chrono::seconds utcOffsetAt(base::Date date)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return std::chrono::seconds(0);
    }
    return std::chrono::seconds(local.tm_gmtoff);
}

// Reads the file in pieces, checking for cancellation before each. `piece` sees every piece.
ImageUploadOutcome<void> readPieces(
    int fd, const std::atomic<bool>& cancelled, const std::function<bool(std::string_view)>& piece)
{
    std::vector<char> buffer(uploadPieceBytes);
    while (true) {
        if (cancelled.load()) {
            return std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
        }
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::unexpected(fileFailure("Could not read the image"));
        }
        if (count == 0) {
            return {};
        }
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(count)))) {
            return std::unexpected(fileFailure("Could not write the upload body"));
        }
    }
}

struct BodyRequest {
    ImageUploadFile file;
    ImageHostKind kind = ImageHostKind::s3;
    std::string apiKey; // imgBB's form field
    std::string boundary;
};

// Runs on a worker: the checks and the reading that may take seconds for a large file.
ImageUploadOutcome<UploadBody> makeUploadBody(const BodyRequest& request, const std::atomic<bool>& cancelled)
{
    if (cancelled.load()) {
        return std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
    }
    // Non-blocking, so a FIFO in place of the file cannot hang the worker; only a regular file
    // is read.
    base::FileDescriptor image(::open(request.file.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!image.isOpen()) {
        return std::unexpected(fileFailure("Could not open the image"));
    }
    struct stat info { };
    if (::fstat(image.get(), &info) != 0) {
        return std::unexpected(fileFailure("Could not read the image's size"));
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 1 || info.st_size > uploadSizeLimit(request.kind)) {
        return std::unexpected(ImageUploadFailure::from({ ImageHostingError::Kind::tooLarge }));
    }
    const int flags = ::fcntl(image.get(), F_GETFL);
    ::fcntl(image.get(), F_SETFL, flags & ~O_NONBLOCK);

    base::Result<base::ClaimedTemporaryFolder> folder = base::ClaimedTemporaryFolder::create("UploadBody");
    if (!folder) {
        return std::unexpected(fileFailure(folder.error()));
    }
    UploadBody body { .folder = std::move(*folder),
        .send = {},
        .sendSize = 0,
        .fileSize = info.st_size,
        .payloadHash = {},
        .objectName = base::Uuid::random().lowerString() + "." + request.file.ext };

    if (isS3Compatible(request.kind)) {
        base::Sha256 hash;
        ImageUploadOutcome<void> read = readPieces(image.get(), cancelled, [&hash](std::string_view piece) {
            hash.update(piece);
            return true;
        });
        if (!read) {
            return std::unexpected(read.error());
        }
        if (::lseek(image.get(), 0, SEEK_SET) != 0) {
            return std::unexpected(fileFailure("Could not read the image"));
        }
        body.payloadHash = hash.finishHex();
        body.send = std::move(image);
        body.sendSize = info.st_size;
        return body;
    }

    const std::filesystem::path bodyPath = body.folder.path() / "body";
    base::FileDescriptor out(::open(
        bodyPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, base::ownerOnlyFileMode));
    if (!out.isOpen()) {
        return std::unexpected(fileFailure("Could not create the upload body"));
    }
    const std::string dash = "--" + request.boundary;
    std::string head;
    if (request.kind == ImageHostKind::imgBB) {
        head += dash + "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\n" + request.apiKey + "\r\n";
    }
    head += dash + "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"" + body.objectName
        + "\"\r\nContent-Type: " + request.file.mime + "\r\n\r\n";
    if (!base::writeAll(out.get(), head)) {
        return std::unexpected(fileFailure("Could not write the upload body"));
    }
    ImageUploadOutcome<void> copied = readPieces(
        image.get(), cancelled, [&out](std::string_view piece) { return base::writeAll(out.get(), piece); });
    if (!copied) {
        return std::unexpected(copied.error());
    }
    if (!base::writeAll(out.get(), "\r\n" + dash + "--\r\n")) {
        return std::unexpected(fileFailure("Could not write the upload body"));
    }
    struct stat written { };
    if (::fstat(out.get(), &written) != 0 || ::lseek(out.get(), 0, SEEK_SET) != 0) {
        return std::unexpected(fileFailure("Could not write the upload body"));
    }
    body.send = std::move(out);
    body.sendSize = written.st_size;
    return body;
}

QSslConfiguration tlsConfiguration(const ImageUploadOptions& options)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!options.extraAuthorities.isEmpty()) {
        tls.addCaCertificates(options.extraAuthorities);
    }
    tls.setProtocol(QSsl::SecureProtocols);
    return tls;
}

QNetworkRequest baseRequest(const QUrl& url, const ImageUploadOptions& options)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(options.transferTimeout.count()));
    request.setSslConfiguration(tlsConfiguration(options));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillarbor"));
    return request;
}

constexpr std::size_t s3AnswerLimit = 16 * 1024;

// The transfer's own failure, in our words: Qt's texts name the URL.
ImageUploadFailure transferFailure(QNetworkReply::NetworkError error)
{
    using Kind = ImageUploadFailure::Kind;
    ImageUploadFailure failure = ImageUploadFailure::of(Kind::network);
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // what a transfer time-out reports
        failure = ImageUploadFailure::of(Kind::timedOut);
        failure.mayHaveReachedHost = true;
        return failure;
    // Refused before the request went out.
    case QNetworkReply::SslHandshakeFailedError:
        failure.detail = localizable("The host's certificate could not be verified.");
        return failure;
    case QNetworkReply::ConnectionRefusedError:
        failure.detail = localizable("The host refused the connection.");
        return failure;
    case QNetworkReply::HostNotFoundError:
        failure.detail = localizable("The host name could not be found.");
        return failure;
    case QNetworkReply::RemoteHostClosedError:
        failure.detail = localizable("The host closed the connection.");
        break;
    default:
        failure.detail = localizable("The transfer failed.");
        break;
    }
    failure.mayHaveReachedHost = true;
    return failure;
}

class UploadOperation final : public ImageTransferOperation {
public:
    UploadOperation(ImageHostProfile profile, ImageHostCredentials credentials, ImageUploadOptions options,
        ImageUploadProgress progress, ImageUploadCompletion completion)
        : profile_(std::move(profile)), credentials_(std::move(credentials)), options_(std::move(options)),
          progress_(std::move(progress)), completion_(std::move(completion))
    {
        failWith_ = [this](ImageUploadFailure failure) { finish(std::unexpected(std::move(failure))); };
    }

    ~UploadOperation() override
    {
        finished_ = true;
        cancelled_->store(true);
        sender_.reset();
    }

    void start(const ImageUploadFile& file)
    {
        if (ImageHostingResult<void> valid = validateProfile(profile_); !valid) {
            return finishLater(ImageUploadFailure::from(valid.error()));
        }
        if (ImageHostingResult<void> valid = validateCredentials(credentials_, profile_.kind); !valid) {
            return finishLater(ImageUploadFailure::from(valid.error()));
        }
        BodyRequest request { .file = file,
            .kind = profile_.kind,
            .apiKey = profile_.kind == ImageHostKind::imgBB ? credentials_.accessKey : std::string(),
            .boundary = "Quillarbor-" + base::Uuid::random().upperString() };
        boundary_ = request.boundary;
        sendMime_ = file.mime;
        QPointer<UploadOperation> self(this);
        std::shared_ptr<std::atomic<bool>> cancelled = cancelled_;
        workerRunning_ = true;
        QThreadPool::globalInstance()->start([self, cancelled, request = std::move(request)] {
            auto body = std::make_shared<ImageUploadOutcome<UploadBody>>(makeUploadBody(request, *cancelled));
            // When the operation is gone, the body (and its folder) goes with the dropped call.
            QMetaObject::invokeMethod(
                self.data(),
                [self, body] {
                    if (self) {
                        self->bodyReady(std::move(*body));
                    }
                },
                Qt::QueuedConnection);
        });
    }

private:
    void finishLater(ImageUploadFailure failure)
    {
        QMetaObject::invokeMethod(
            this, [this, failure = std::move(failure)] { finish(std::unexpected(failure)); },
            Qt::QueuedConnection);
    }

    void bodyReady(ImageUploadOutcome<UploadBody> body)
    {
        workerRunning_ = false;
        if (finished_) {
            return;
        }
        if (cancelled_->load()) {
            body = std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
        }
        if (!body) {
            return finish(std::unexpected(body.error()));
        }
        body_ = std::move(*body);
        FileBodyRequest::Request request;
        request.headers.emplaceBack("User-Agent", "Quillarbor");
        if (isS3Compatible(profile_.kind)) {
            const std::string key
                = s3ObjectKey(profile_.prefix, startedAt_, utcOffsetAt(startedAt_), body_->objectName);
            const bool virtualHosted = profile_.kind == ImageHostKind::s3 && !profile_.pathStyle;
            ImageHostingResult<std::string> target
                = s3ObjectURL(profile_.resolvedEndpoint(), profile_.bucket, key, virtualHosted);
            ImageHostingResult<std::string> publicURL
                = s3ObjectURL(profile_.publicURL, std::nullopt, key, false);
            if (!target || !publicURL) {
                return finish(std::unexpected(
                    ImageUploadFailure::from({ ImageHostingError::Kind::invalidConfiguration })));
            }
            SignedRequest signedRequest = signS3Request(
                *target, profile_.region, credentials_, body_->payloadHash, sendMime_, startedAt_);
            request.method = "PUT";
            request.url = QUrl::fromEncoded(QByteArray::fromStdString(*target));
            for (const auto& [name, value] : signedRequest.headers) {
                request.headers.emplaceBack(
                    QByteArray::fromStdString(name), QByteArray::fromStdString(value));
            }
            publicLink_ = HostImageLink { *publicURL, key };
            // Only a refusal's error document is of use, for the reason it gives.
            request.answerLimit = s3AnswerLimit;
        } else {
            const std::string& endpoint
                = profile_.kind == ImageHostKind::imgBB ? options_.imgBBEndpoint : options_.nodeImageEndpoint;
            request.method = "POST";
            request.url = QUrl(QString::fromStdString(endpoint), QUrl::StrictMode);
            request.headers.emplaceBack(
                "Content-Type", QByteArray::fromStdString("multipart/form-data; boundary=" + boundary_));
            if (profile_.kind == ImageHostKind::nodeImage) {
                request.headers.emplaceBack("X-API-Key", QByteArray::fromStdString(credentials_.accessKey));
            }
            // The link is in the answer, which is read up to the limit.
            request.answerLimit = hostResponseLimit;
        }
        request.body = std::move(body_->send);
        request.bodySize = body_->sendSize;
        request.tls = tlsConfiguration(options_);
        request.transferTimeout = options_.transferTimeout;
        sender_ = std::make_unique<FileBodyTransfer>(
            *this, std::move(request),
            [this](std::int64_t sent, std::int64_t total) {
                if (progress_ && !finished_) {
                    progress_(std::min(1.0, static_cast<double>(sent) / static_cast<double>(total)));
                }
            },
            [this](std::expected<FileBodyRequest::Answer, QNetworkReply::NetworkError> answer) {
                answered(std::move(answer));
            });
    }

    void answered(std::expected<FileBodyRequest::Answer, QNetworkReply::NetworkError> answer)
    {
        if (finished_) {
            return;
        }
        if (cancelled_->load()) {
            return finish(std::unexpected(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled)));
        }
        if (!answer) {
            return finish(std::unexpected(transferFailure(answer.error())));
        }
        if (answer->status < 200 || answer->status > 299) {
            ImageUploadFailure refused
                = ImageUploadFailure::from(ImageHostingError::httpStatus(answer->status));
            refused.detail = hostRefusalMessage(answer->body);
            return finish(std::unexpected(std::move(refused)));
        }
        HostImageLink link;
        if (publicLink_) {
            link = *publicLink_;
        } else {
            auto parsed = parseHostResponse(answer->body, profile_.kind);
            if (!parsed) {
                if (const auto* json = std::get_if<base::JsonError>(&parsed.error())) {
                    return finish(std::unexpected(
                        ImageUploadFailure::of(ImageUploadFailure::Kind::notJson, json->message)));
                }
                return finish(
                    std::unexpected(ImageUploadFailure::from(std::get<ImageHostingError>(parsed.error()))));
            }
            link = std::move(*parsed);
        }
        ImageUploadResult result;
        result.date = options_.now();
        result.profileID = profile_.id;
        result.hostName = profile_.displayName();
        result.url = std::move(link.url);
        result.remoteID = std::move(link.remoteID);
        result.byteCount = body_->fileSize;
        result.linkFormat = profile_.linkFormat;
        finish(std::move(result));
    }

    void finish(ImageUploadOutcome<ImageUploadResult> outcome)
    {
        if (finished_) {
            return;
        }
        finished_ = true;
        cancelled_->store(true);
        sender_.reset();
        body_.reset(); // removes the body folder
        ImageUploadCompletion completion = std::move(completion_);
        if (completion) {
            completion(std::move(outcome));
        }
    }

    std::string sendMime_;
    ImageHostProfile profile_;
    ImageHostCredentials credentials_;
    ImageUploadOptions options_;
    ImageUploadProgress progress_;
    ImageUploadCompletion completion_;
    base::Date startedAt_ = options_.now();
    std::string boundary_;
    std::optional<UploadBody> body_;
    std::optional<HostImageLink> publicLink_;
    std::unique_ptr<FileBodyTransfer> sender_;
};

class LinkCheckOperation final : public ImageTransferOperation {
public:
    explicit LinkCheckOperation(LinkCheckCompletion completion) : completion_(std::move(completion))
    {
        failWith_ = [this](ImageUploadFailure failure) { finish(std::unexpected(std::move(failure))); };
    }

    void start(const std::string& url, const ImageUploadOptions& options)
    {
        if (!validatedHTTPSURL(url)) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    finish(std::unexpected(
                        ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink })));
                },
                Qt::QueuedConnection);
            return;
        }
        QNetworkRequest request = baseRequest(QUrl::fromEncoded(QByteArray::fromStdString(url)), options);
        request.setRawHeader("Range", "bytes=0-511");
        request.setTransferTimeout(15'000 < options.transferTimeout.count()
                ? 15'000
                : static_cast<int>(options.transferTimeout.count()));
        request.setMaximumRedirectsAllowed(5);
        // Only https to https: a link that sends the check to plain HTTP is not followed.
        network_ = std::make_unique<QNetworkAccessManager>();
        network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        reply_ = network_->get(request);
        connect(reply_, &QIODevice::readyRead, this, [this] { read(); });
        connect(reply_, &QNetworkReply::finished, this, [this] { decide(true); });
    }

private:
    void read()
    {
        if (!reply_ || finished_ || !reply_->isOpen()) {
            return;
        }
        const QByteArray bytes
            = reply_->read(static_cast<qint64>(linkCheckBytes - std::min(linkCheckBytes, head_.size())));
        head_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (head_.size() >= linkCheckBytes) {
            decide(false);
        }
    }

    void decide(bool streamEnded)
    {
        if (!reply_ || finished_) {
            return;
        }
        if (streamEnded) {
            read();
            if (finished_) {
                return;
            }
        }
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || status.toInt() == 0) {
            return finish(std::unexpected(transferFailure(reply_->error())));
        }
        const QString type = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
        const bool accepted = (status.toInt() == 200 || status.toInt() == 206)
            && type.startsWith(QStringLiteral("image/")) && reply_->url().scheme() == QStringLiteral("https");
        if (!accepted) {
            return finish(
                std::unexpected(ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink })));
        }
        if (streamEnded && reply_->error() != QNetworkReply::NoError && head_.size() < linkCheckBytes) {
            return finish(std::unexpected(transferFailure(reply_->error())));
        }
        if (!hasImageSignature(head_)) {
            return finish(
                std::unexpected(ImageUploadFailure::from({ ImageHostingError::Kind::unavailableLink })));
        }
        finish({});
    }

    void finish(ImageUploadOutcome<void> outcome)
    {
        if (finished_) {
            return;
        }
        finished_ = true;
        abortReply();
        LinkCheckCompletion completion = std::move(completion_);
        if (completion) {
            completion(std::move(outcome));
        }
    }

    LinkCheckCompletion completion_;
    std::string head_;
};

} // namespace

std::string ImageUploadFailure::localizedDescription() const
{
    switch (kind) {
    case Kind::hosting: {
        std::string description = hosting.localizedDescription();
        if (hosting.kind != ImageHostingError::Kind::http) {
            return description;
        }
        // The status and the host's own words say what to mend when our hint cannot.
        const std::string status = std::to_string(hosting.status);
        return detail.empty() ? localizedFormat("%@ (HTTP %@)", { description, status })
                              : localizedFormat("%@ (HTTP %@: %@)", { description, status, detail });
    }
    case Kind::cancelled:
        return localized("Cancelled");
    case Kind::file:
        return localized("The image could not be read for the upload.");
    case Kind::timedOut:
        return localized("The image host did not answer in time. Check your upload history before retrying.");
    case Kind::network:
        if (detail.empty()) {
            break;
        }
        return mayHaveReachedHost
            ? localizedFormat("%@ Check your upload history before retrying.", { localized(detail) })
            : localized(detail);
    case Kind::notJson:
        return ImageHostingError { ImageHostingError::Kind::invalidResponse }.localizedDescription();
    case Kind::image:
        return detail;
    }
    return localized("The image host could not be reached. Check your connection and try again.");
}

std::int64_t uploadSizeLimit(ImageHostKind kind)
{
    switch (kind) {
    case ImageHostKind::imgBB:
        return 32'000'000;
    case ImageHostKind::nodeImage:
        return 100'000'000;
    case ImageHostKind::s3:
    case ImageHostKind::r2:
        return 512'000'000;
    }
    return 0;
}

bool hasImageSignature(std::string_view bytes)
{
    const auto startsWith = [bytes](std::string_view prefix) { return bytes.starts_with(prefix); };
    return startsWith("\x89PNG") || startsWith("\xFF\xD8\xFF") || startsWith("GIF8")
        || (startsWith("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP");
}

ImageTransferOperation::ImageTransferOperation() = default;

ImageTransferOperation::~ImageTransferOperation()
{
    finished_ = true;
    cancelled_->store(true);
    abortReply();
}

void ImageTransferOperation::cancel()
{
    if (finished_) {
        return;
    }
    cancelled_->store(true);
    if (workerRunning_) {
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!finished_ && failWith_) {
                failWith_(ImageUploadFailure::of(ImageUploadFailure::Kind::cancelled));
            }
        },
        Qt::QueuedConnection);
}

void ImageTransferOperation::abortReply()
{
    if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

std::unique_ptr<ImageTransferOperation> performImageUpload(const ImageUploadFile& file,
    const ImageHostProfile& profile, const ImageHostCredentials& credentials, ImageUploadOptions options,
    ImageUploadProgress progress, ImageUploadCompletion completion)
{
    auto operation = std::make_unique<UploadOperation>(
        profile, credentials, std::move(options), std::move(progress), std::move(completion));
    operation->start(file);
    return operation;
}

std::unique_ptr<ImageTransferOperation> verifyPublicLink(
    const std::string& url, const ImageUploadOptions& options, LinkCheckCompletion completion)
{
    auto operation = std::make_unique<LinkCheckOperation>(std::move(completion));
    operation->start(url, options);
    return operation;
}

} // namespace quillarbor::imagehosting
