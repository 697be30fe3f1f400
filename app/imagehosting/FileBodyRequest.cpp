#include "app/imagehosting/FileBodyRequest.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSslSocket>
#include <QThread>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quillarbor::imagehosting {

namespace {

// Read from the file at a time, and how much may wait in the connection's buffers before more
// is read: enough that TLS always has whole records to seal and the kernel a full socket.
constexpr std::int64_t pieceBytes = 256 * 1024;
constexpr std::int64_t bufferedBytes = 1024 * 1024;
// An answer's head longer than this is no HTTP answer we read.
constexpr qsizetype headLimit = 64 * 1024;
constexpr qint64 readBufferBytes = 256 * 1024;

bool isHeaderText(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

bool isHeaderName(const QByteArray& name)
{
    return !name.isEmpty() && isHeaderText(name) && !name.contains(':') && !name.contains(' ');
}

QByteArray hostHeader(const QUrl& url)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    if (url.port() != -1 && url.port() != 443) {
        host += ':' + QByteArray::number(url.port());
    }
    return host;
}

QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::UnknownProxyError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

FileBodyRequest::FileBodyRequest(Request request, Progress progress, Completion completion)
    : request_(std::move(request)), progress_(std::move(progress)), completion_(std::move(completion))
{
    idle_.setParent(this); // moves with the request to its thread
    idle_.setSingleShot(true);
    idle_.setInterval(request_.transferTimeout);
    connect(&idle_, &QTimer::timeout, this, [this] { fail(QNetworkReply::TimeoutError); });
}

FileBodyRequest::~FileBodyRequest()
{
    done_ = true;
    if (socket_ != nullptr) {
        socket_->disconnect(this);
        socket_->abort();
    }
}

void FileBodyRequest::start()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (done_) {
                return;
            }
            for (const auto& [name, value] : request_.headers) {
                // A value the user typed (an API key) must not add lines of its own to the request.
                if (!isHeaderName(name) || !isHeaderText(value)) {
                    return fail(QNetworkReply::ProtocolInvalidOperationError);
                }
            }
            if (request_.url.scheme() != QStringLiteral("https") || request_.url.host().isEmpty()) {
                return fail(QNetworkReply::ProtocolUnknownError);
            }
            socket_ = new QSslSocket(this);
            socket_->setSslConfiguration(request_.tls);
            socket_->setReadBufferSize(readBufferBytes);
            connect(socket_, &QSslSocket::encrypted, this, [this] { sendHead(); });
            connect(socket_, &QSslSocket::bytesWritten, this, [this](qint64 written) {
                const std::int64_t head = std::min<std::int64_t>(headBytes_, written);
                headBytes_ -= head;
                bodySent_ += written - head;
                touch();
                if (progress_ && request_.bodySize > 0 && bodySent_ != reportedSent_
                    && (bodySent_ >= request_.bodySize
                        || bodySent_ - std::max<std::int64_t>(reportedSent_, 0) >= request_.bodySize / 100)) {
                    reportedSent_ = bodySent_;
                    progress_(std::min(bodySent_, request_.bodySize), request_.bodySize);
                }
                if (!done_) {
                    pump();
                }
            });
            connect(socket_, &QSslSocket::encryptedBytesWritten, this, [this] {
                touch();
                pump();
            });
            connect(socket_, &QSslSocket::readyRead, this, [this] { readAnswer(); });
            connect(socket_, &QSslSocket::errorOccurred, this, [this] { socketFailed(); });
            idle_.start();
            const int port = request_.url.port(443);
            socket_->connectToHostEncrypted(
                request_.url.host(), static_cast<quint16>(port), request_.url.host());
        },
        Qt::QueuedConnection);
}

void FileBodyRequest::abort()
{
    done_ = true;
    idle_.stop();
    if (socket_ != nullptr) {
        socket_->disconnect(this);
        socket_->abort();
    }
}

void FileBodyRequest::touch()
{
    if (!done_) {
        idle_.start();
    }
}

void FileBodyRequest::sendHead()
{
    touch();
    QByteArray path
        = request_.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (path.isEmpty()) {
        path = "/";
    }
    QByteArray head = request_.method + ' ' + path + " HTTP/1.1\r\n";
    const bool hasHost = std::any_of(request_.headers.begin(), request_.headers.end(),
        [](const auto& header) { return header.first.compare("host", Qt::CaseInsensitive) == 0; });
    if (!hasHost) {
        head += "Host: " + hostHeader(request_.url) + "\r\n";
    }
    for (const auto& [name, value] : request_.headers) {
        head += name + ": " + value + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(static_cast<qint64>(request_.bodySize)) + "\r\n";
    head += "Connection: close\r\n\r\n";
    headBytes_ = head.size();
    socket_->write(head);
    pump();
}

void FileBodyRequest::pump()
{
    if (done_ || socket_ == nullptr || !socket_->isEncrypted()) {
        return;
    }
    while (bodyRead_ < request_.bodySize
        && socket_->bytesToWrite() + socket_->encryptedBytesToWrite() < bufferedBytes) {
        piece_.resize(static_cast<std::size_t>(pieceBytes));
        const ssize_t count = ::read(request_.body.get(), piece_.data(),
            static_cast<std::size_t>(std::min(pieceBytes, request_.bodySize - bodyRead_)));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Unreadable, or shorter than when it was measured: the host would wait forever.
            return fail(QNetworkReply::UnknownContentError);
        }
        bodyRead_ += count;
        socket_->write(piece_.data(), count);
    }
}

void FileBodyRequest::readAnswer()
{
    if (done_ || socket_ == nullptr) {
        return;
    }
    touch();
    incoming_ += socket_->readAll();
    if (!headParsed_ && !parseHead()) {
        return;
    }
    parseBody();
    if (answerComplete_) {
        succeed();
    }
}

bool FileBodyRequest::parseHead()
{
    while (true) {
        const qsizetype end = incoming_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (incoming_.size() > headLimit) {
                fail(QNetworkReply::ProtocolFailure);
            }
            return false;
        }
        const QByteArray head = incoming_.left(end);
        incoming_.remove(0, end + 4);
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        bool ok = false;
        const int code = status.size() >= 2 ? status[1].toInt(&ok) : 0;
        if (!status.first().startsWith("HTTP/1.") || !ok || code < 100 || code > 999) {
            fail(QNetworkReply::ProtocolFailure);
            return false;
        }
        if (code < 200) {
            continue; // 100 Continue and other interim answers
        }
        answer_.status = code;
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QByteArray& line = lines[index];
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) {
                continue;
            }
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                chunked_ = true;
            } else if (name == "content-length") {
                bodyRemaining_ = value.toLongLong(&ok);
                if (!ok || bodyRemaining_ < 0) {
                    fail(QNetworkReply::ProtocolFailure);
                    return false;
                }
            }
        }
        headParsed_ = true;
        // Only the status of this answer counts, or its body may not be read at all.
        answerComplete_ = request_.answerLimit == 0 || (!chunked_ && bodyRemaining_ == 0);
        return true;
    }
}

void FileBodyRequest::parseBody()
{
    const auto keep = [this](QByteArrayView bytes) {
        const std::size_t room = request_.answerLimit - answer_.body.size();
        answer_.body.append(
            bytes.data(), std::min<std::size_t>(room, static_cast<std::size_t>(bytes.size())));
        if (answer_.body.size() >= request_.answerLimit) {
            answer_.overLimit = true;
            answerComplete_ = true;
        }
    };
    while (!answerComplete_ && !incoming_.isEmpty()) {
        if (!chunked_) {
            const qsizetype take = bodyRemaining_ < 0
                ? incoming_.size()
                : static_cast<qsizetype>(std::min<std::int64_t>(bodyRemaining_, incoming_.size()));
            keep(QByteArrayView(incoming_).first(take));
            incoming_.remove(0, take);
            if (bodyRemaining_ >= 0) {
                bodyRemaining_ -= take;
                answerComplete_ = answerComplete_ || bodyRemaining_ == 0;
            }
            continue;
        }
        if (chunkRemaining_ < 0) {
            const qsizetype end = incoming_.indexOf("\r\n");
            if (end < 0) {
                if (incoming_.size() > 1024) {
                    return fail(QNetworkReply::ProtocolFailure);
                }
                return;
            }
            QByteArray line = incoming_.left(end);
            incoming_.remove(0, end + 2);
            if (const qsizetype extension = line.indexOf(';'); extension >= 0) {
                line.truncate(extension);
            }
            bool ok = false;
            const qint64 size = line.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                return fail(QNetworkReply::ProtocolFailure);
            }
            if (size == 0) {
                answerComplete_ = true; // trailers, if any, are not read
                return;
            }
            chunkRemaining_ = size + 2; // the data and its closing CRLF
        }
        const qsizetype take
            = static_cast<qsizetype>(std::min<std::int64_t>(chunkRemaining_, incoming_.size()));
        const qsizetype data = static_cast<qsizetype>(std::min<std::int64_t>(take, chunkRemaining_ - 2));
        if (data > 0) {
            keep(QByteArrayView(incoming_).first(data));
        }
        incoming_.remove(0, take);
        chunkRemaining_ -= take;
        if (chunkRemaining_ == 0) {
            chunkRemaining_ = -1;
        }
    }
}

void FileBodyRequest::socketFailed()
{
    if (done_ || socket_ == nullptr) {
        return;
    }
    const QAbstractSocket::SocketError error = socket_->error();
    // The host may have answered, then closed (an answer without a length ends that way, and a
    // refusal may come before the whole body was taken).
    readAnswer();
    if (done_) {
        return;
    }
    if (error == QAbstractSocket::RemoteHostClosedError && headParsed_ && !chunked_ && bodyRemaining_ < 0) {
        return succeed();
    }
    fail(networkError(error));
}

void FileBodyRequest::succeed()
{
    complete(std::move(answer_));
}

void FileBodyRequest::fail(QNetworkReply::NetworkError error)
{
    complete(std::unexpected(error));
}

void FileBodyRequest::complete(std::expected<Answer, QNetworkReply::NetworkError> outcome)
{
    if (done_) {
        return;
    }
    abort();
    Completion completion = std::move(completion_);
    if (completion) {
        completion(std::move(outcome));
    }
}

namespace {

QThread* transfers = nullptr;

// OpenSSL keeps state for each thread that used it (random generators, error queues) and frees
// it from a thread-exit hook. Qt reports a thread finished before that hook runs, so at quit
// the hook could run while the process's exit handlers tore the library down: now and then a
// double free at exit. The thread lets go of that state itself, before it reports finished.
// The library is the one Qt's TLS plugin loaded; it is never loaded here.
void releaseOpenSslThreadState()
{
    for (const char* library : { "libcrypto.so.3", "libcrypto.so.1.1" }) {
        void* handle = ::dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr) {
            continue;
        }
        if (void* stop = ::dlsym(handle, "OPENSSL_thread_stop")) {
            reinterpret_cast<void (*)()>(stop)();
        }
        ::dlclose(handle);
        return;
    }
}

// Started at the first upload and stopped with the application object, after it has deleted
// the requests still on it.
QThread& transferThread()
{
    if (transfers == nullptr) {
        transfers = new QThread;
        transfers->setObjectName(QStringLiteral("Upload transfers"));
        // Without a context object the call runs on the finishing thread itself.
        QObject::connect(transfers, &QThread::finished, &releaseOpenSslThreadState);
        transfers->start();
        qAddPostRoutine([] {
            transfers->quit();
            transfers->wait();
            delete std::exchange(transfers, nullptr);
        });
    }
    return *transfers;
}

} // namespace

FileBodyTransfer::FileBodyTransfer(QObject& context, FileBodyRequest::Request request,
    FileBodyRequest::Progress progress, FileBodyRequest::Completion completion)
{
    return_->context = &context;
    // Runs on the transfer thread; the lock keeps `context` from going while a call is posted
    // to it, and a call that arrives after the transfer has gone is dropped.
    const auto back = [way = return_](auto call) {
        std::lock_guard lock(way->lock);
        if (way->context == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            way->context,
            [way, call = std::move(call)]() mutable {
                {
                    std::lock_guard lock(way->lock);
                    if (way->context == nullptr) {
                        return;
                    }
                }
                call();
            },
            Qt::QueuedConnection);
    };
    request_ = new FileBodyRequest(
        std::move(request),
        [back, progress = std::move(progress)](std::int64_t sent, std::int64_t total) {
            if (progress) {
                back([progress, sent, total] { progress(sent, total); });
            }
        },
        [back, completion = std::move(completion)](
            std::expected<FileBodyRequest::Answer, QNetworkReply::NetworkError> answer) {
            back([completion, answer = std::move(answer)]() mutable { completion(std::move(answer)); });
        });
    request_->moveToThread(&transferThread());
    request_->start();
}

FileBodyTransfer::~FileBodyTransfer()
{
    {
        std::lock_guard lock(return_->lock);
        return_->context = nullptr;
    }
    // Its destructor, on its own thread, closes the connection.
    request_->deleteLater();
}

} // namespace quillarbor::imagehosting
