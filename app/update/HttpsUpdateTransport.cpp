#include "app/update/HttpsUpdateTransport.h"

#include "app/localization/Localization.h"
#include "base/Scheduler.h"
#include "base/Sha256.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrl>

namespace quillarbor::update {

struct HttpsUpdateTransport::Request {
    bool isDownload = false;
    QPointer<QNetworkReply> reply;
    base::Scheduler::Token deadline = 0;
    std::optional<UpdateError> failure; // why we aborted the reply
    bool finishing = false;
    // Feed
    std::string body;
    FeedCompletion feedDone;
    // Download
    UpdateArchiveReference archive;
    std::filesystem::path destination;
    std::unique_ptr<QFile> file;
    base::Sha256 hash;
    std::uint64_t received = 0;
    Progress progress;
    DownloadCompletion downloadDone;
};

namespace {

bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QStringLiteral("https") && !url.host().isEmpty();
}

UpdateError insecure()
{
    return { UpdateError::Code::insecureTransport,
        localized("The update server did not answer over a secure connection (HTTPS), so nothing was "
                  "downloaded.") };
}

} // namespace

HttpsUpdateTransport::HttpsUpdateTransport(base::Scheduler& scheduler, Options options)
    : scheduler_(scheduler), options_(std::move(options)), network_(std::make_unique<QNetworkAccessManager>())
{
    network_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    network_->setStrictTransportSecurityEnabled(true);
}

HttpsUpdateTransport::~HttpsUpdateTransport()
{
    cancel();
}

QNetworkReply* HttpsUpdateTransport::send(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(static_cast<int>(options_.timeLimit.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillarbor updater"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (!options_.extraAuthorities.isEmpty()) {
        tls.addCaCertificates(options_.extraAuthorities);
    }
    tls.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(tls);

    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (request_ && request_->reply == reply && isHttps(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            abortWith(insecure());
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (!request_ || request_->reply != reply) {
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const std::uint64_t limit = request_->isDownload ? request_->archive.size : maximumFeedBytes;
        if (length.isValid() && length.toULongLong() > limit) {
            abortWith({ UpdateError::Code::tooLarge,
                request_->isDownload
                    ? localized("The update server sent a larger file than the update information gives.")
                    : localized("The update information is larger than 1 MiB.") });
        }
    });
    connect(reply, &QIODevice::readyRead, this, &HttpsUpdateTransport::readAvailable);
    connect(reply, &QNetworkReply::finished, this, &HttpsUpdateTransport::finished);
    return reply;
}

void HttpsUpdateTransport::fetchFeed(const std::string& url, FeedCompletion done)
{
    cancel();
    request_ = std::make_unique<Request>();
    request_->feedDone = std::move(done);
    if (!isHttps(QUrl(QString::fromStdString(url), QUrl::StrictMode))) {
        // Completions never run inside the call.
        request_->failure = insecure();
        request_->deadline = scheduler_.schedule(
            base::Scheduler::Duration(0), [this] { complete(std::unexpected(*request_->failure)); });
        return;
    }
    request_->reply = send(url);
    request_->deadline = scheduler_.schedule(options_.timeLimit, [this] {
        request_->deadline = 0;
        abortWith({ UpdateError::Code::timedOut,
            localized("The update server did not answer within 30 seconds.") });
    });
}

void HttpsUpdateTransport::download(const UpdateArchiveReference& archive,
    const std::filesystem::path& destination, Progress progress, DownloadCompletion done)
{
    cancel();
    request_ = std::make_unique<Request>();
    request_->isDownload = true;
    request_->archive = archive;
    request_->destination = destination;
    request_->progress = std::move(progress);
    request_->downloadDone = std::move(done);
    request_->file = std::make_unique<QFile>(QString::fromStdString(destination.string()));
    if (!isHttps(QUrl(QString::fromStdString(archive.url), QUrl::StrictMode))) {
        request_->failure = insecure();
    } else if (!request_->file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        request_->failure = UpdateError { UpdateError::Code::io,
            localizedFormat(
                "The update could not be saved: %@", { request_->file->errorString().toStdString() }) };
    }
    if (request_->failure) {
        request_->deadline = scheduler_.schedule(
            base::Scheduler::Duration(0), [this] { complete(std::unexpected(*request_->failure)); });
        return;
    }
    request_->reply = send(archive.url);
}

void HttpsUpdateTransport::cancel()
{
    if (!request_) {
        return;
    }
    std::unique_ptr<Request> request = std::move(request_);
    scheduler_.cancel(request->deadline);
    if (request->reply) {
        request->reply->disconnect(this);
        request->reply->abort();
        request->reply->deleteLater();
    }
    if (request->file) {
        request->file->remove();
    }
}

void HttpsUpdateTransport::abortWith(UpdateError error)
{
    if (!request_ || request_->failure) {
        return;
    }
    request_->failure = std::move(error);
    if (request_->reply) {
        request_->reply->abort();
    }
}

void HttpsUpdateTransport::readAvailable()
{
    if (!request_ || !request_->reply || request_->failure) {
        return;
    }
    const QByteArray bytes = request_->reply->readAll();
    if (!request_->isDownload) {
        if (request_->body.size() + static_cast<std::size_t>(bytes.size()) > maximumFeedBytes) {
            abortWith(
                { UpdateError::Code::tooLarge, localized("The update information is larger than 1 MiB.") });
            return;
        }
        request_->body.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return;
    }
    request_->received += static_cast<std::uint64_t>(bytes.size());
    if (request_->received > request_->archive.size) {
        abortWith({ UpdateError::Code::tooLarge,
            localized("The update server sent a larger file than the update information gives.") });
        return;
    }
    if (request_->file->write(bytes) != bytes.size()) {
        abortWith({ UpdateError::Code::io,
            localizedFormat(
                "The update could not be saved: %@", { request_->file->errorString().toStdString() }) });
        return;
    }
    request_->hash.update(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (request_->progress) {
        request_->progress(request_->received, request_->archive.size);
    }
}

void HttpsUpdateTransport::finished()
{
    // Aborting a finished reply may report it finished once more.
    if (!request_ || !request_->reply || request_->finishing) {
        return;
    }
    request_->finishing = true;
    QNetworkReply* reply = request_->reply;
    readAvailable();
    if (!request_->failure) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && status != 200) {
            request_->failure = UpdateError { UpdateError::Code::network,
                localizedFormat("The update server answered with status %@.", { std::to_string(status) }) };
        } else if (reply->error() == QNetworkReply::TimeoutError) {
            request_->failure = UpdateError { UpdateError::Code::timedOut,
                localized("The update server stopped answering for 30 seconds.") };
        } else if (reply->error() == QNetworkReply::InsecureRedirectError) {
            request_->failure = insecure();
        } else if (reply->error() != QNetworkReply::NoError) {
            request_->failure = UpdateError { UpdateError::Code::network,
                localizedFormat(
                    "The update server could not be reached: %@", { reply->errorString().toStdString() }) };
        } else if (!isHttps(reply->url())) {
            request_->failure = insecure();
        }
    }
    if (!request_->failure && request_->isDownload) {
        if (!request_->file->flush() || request_->received != request_->archive.size) {
            request_->failure = UpdateError { UpdateError::Code::integrity,
                localized("The downloaded update is not the size the update information gives, so it was not "
                          "installed.") };
        } else if (request_->hash.finishHex() != request_->archive.sha256) {
            request_->failure = UpdateError { UpdateError::Code::integrity,
                localized(
                    "The downloaded update does not match its SHA-256 checksum, so it was not installed.") };
        }
    }
    if (request_->failure) {
        complete(std::unexpected(*request_->failure));
    } else {
        complete(std::move(request_->body));
    }
}

void HttpsUpdateTransport::complete(UpdateResult<std::string> result)
{
    std::unique_ptr<Request> request = std::move(request_);
    scheduler_.cancel(request->deadline);
    if (request->reply) {
        request->reply->disconnect(this);
        request->reply->deleteLater();
    }
    if (request->isDownload) {
        request->file->close();
        if (!result) {
            request->file->remove();
        }
        if (request->downloadDone) {
            request->downloadDone(result ? UpdateResult<void> {} : std::unexpected(result.error()));
        }
        return;
    }
    if (request->feedDone) {
        request->feedDone(std::move(result));
    }
}

} // namespace quillarbor::update

#include "moc_HttpsUpdateTransport.cpp"
