#pragma once

#include "base/FileDescriptor.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QSslSocket;

namespace quillarbor::imagehosting {

// One HTTPS/1.1 request whose body is a file, on a TLS connection of its own that closes after
// the answer. The body goes out in large pieces read straight from the file on this thread:
// Qt's network access hands an upload body to its own thread 16 KB per round trip, which held a
// 20 MB upload to a fraction of what a local connection carries. Nothing is followed or
// retried; the answer's status and up to `answerLimit` bytes of its body come back, whatever
// the status.
class FileBodyRequest final : public QObject {
public:
    struct Answer {
        int status = 0;
        std::string body;
        bool overLimit = false; // the body went on past `answerLimit`; the rest was not read
    };
    // The failure uses Qt's network error codes, which the caller already puts in words.
    using Completion = std::function<void(std::expected<Answer, QNetworkReply::NetworkError>)>;
    // Body bytes handed to TLS so far, of the body's size.
    using Progress = std::function<void(std::int64_t sent, std::int64_t total)>;

    struct Request {
        QByteArray method;
        QUrl url; // https; its path and query are sent as they are encoded
        QList<QPair<QByteArray, QByteArray>> headers; // a "Host" among them replaces the URL's
        base::FileDescriptor body; // read from where it stands
        std::int64_t bodySize = 0;
        QSslConfiguration tls;
        // Without a byte sent or received for this long, the request fails with TimeoutError.
        std::chrono::milliseconds transferTimeout { 60'000 };
        std::size_t answerLimit = 0;
    };

    FileBodyRequest(Request request, Progress progress, Completion completion);
    ~FileBodyRequest() override;

    // Connects and sends; the completion runs later, once, never inside this call.
    void start();
    // Ends the request without a completion.
    void abort();

private:
    void sendHead();
    void pump();
    void readAnswer();
    bool parseHead();
    void parseBody();
    void socketFailed();
    void succeed();
    void fail(QNetworkReply::NetworkError error);
    void complete(std::expected<Answer, QNetworkReply::NetworkError> outcome);
    void touch();

    Request request_;
    Progress progress_;
    Completion completion_;
    QSslSocket* socket_ = nullptr;
    QTimer idle_;
    bool done_ = false;

    std::vector<char> piece_;
    std::int64_t headBytes_ = 0; // of the request head, still to be counted as written
    std::int64_t bodyRead_ = 0; // from the file, into the socket
    std::int64_t bodySent_ = 0; // handed to TLS
    std::int64_t reportedSent_ = -1;

    QByteArray incoming_;
    bool headParsed_ = false;
    bool chunked_ = false;
    std::int64_t bodyRemaining_ = -1; // -1: until the host closes
    std::int64_t chunkRemaining_ = -1; // -1: a chunk-size line comes next
    bool answerComplete_ = false;
    Answer answer_;
};

// A FileBodyRequest on the one thread that carries upload bodies, so that the TLS handshake (the
// authorities' certificates read and checked) and the sealing of the body never hold up the
// thread that asked. Its progress and completion come back on the thread of `context`, and
// none after this is gone.
class FileBodyTransfer {
public:
    FileBodyTransfer(QObject& context, FileBodyRequest::Request request, FileBodyRequest::Progress progress,
        FileBodyRequest::Completion completion);
    // Stops the request without waiting for its thread.
    ~FileBodyTransfer();
    FileBodyTransfer(const FileBodyTransfer&) = delete;
    FileBodyTransfer& operator=(const FileBodyTransfer&) = delete;

    // The calls' way back to the asking thread; cut when the transfer goes.
    struct Return {
        std::mutex lock;
        QObject* context = nullptr;
    };

private:
    FileBodyRequest* request_ = nullptr;
    std::shared_ptr<Return> return_ = std::make_shared<Return>();
};

} // namespace quillarbor::imagehosting
