#pragma once

#include "app/update/UpdateTransport.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QFile;

namespace quillarbor::base {
class Scheduler;
class Sha256;
} // namespace quillarbor::base

namespace quillarbor::update {

// The feed and the archives over HTTPS alone: a plain-HTTP address, or a redirect to one, is
// refused; certificates are checked against the system's authorities. The feed must arrive
// whole within the time limit and stay under 1 MiB; an archive may take longer, but not
// stall for the time limit, and may not grow past the size the feed gives.
class HttpsUpdateTransport final : public QObject, public UpdateTransport {
    Q_OBJECT
public:
    struct Options {
        std::chrono::milliseconds timeLimit { 30'000 };
        // Added to the system's authorities; for a test server's own authority.
        QList<QSslCertificate> extraAuthorities;
    };

    HttpsUpdateTransport(base::Scheduler& scheduler, Options options);
    ~HttpsUpdateTransport() override;

    void fetchFeed(const std::string& url, FeedCompletion done) override;
    void download(const UpdateArchiveReference& archive, const std::filesystem::path& destination,
        Progress progress, DownloadCompletion done) override;
    void cancel() override;

private:
    struct Request;

    QNetworkReply* send(const std::string& url);
    void abortWith(UpdateError error);
    void readAvailable();
    void finished();
    void complete(UpdateResult<std::string> result);

    base::Scheduler& scheduler_;
    Options options_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<Request> request_;
};

} // namespace quillarbor::update
