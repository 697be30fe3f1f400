#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace quillarbor::testing {

// One request as the stand-in service received it.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                return value;
            }
        }
        return {};
    }
    bool hasHeader(const QByteArray& name) const
    {
        for (const auto& header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
                return true;
            }
        }
        return false;
    }
};

// A chat-completions service on 127.0.0.1 whose answers the test scripts: for each request in
// turn, the answer's bytes (status line, headers, body) in pieces, and whether the connection
// is then closed cleanly or dropped. The test runs the event loop (waitUntil) while the client
// reads.
class TranslationStandIn : public QObject {
public:
    struct Answer {
        std::vector<QByteArray> pieces;
        // Left open after the pieces, until the test closes or drops it.
        bool keepsOpen = false;
    };

    TranslationStandIn()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QString address(const QString& path = QStringLiteral("/v1")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

    void script(std::vector<Answer> answers) { answers_ = std::move(answers); }
    const std::vector<ReceivedRequest>& requests() const { return requests_; }

    // An event-stream answer: the status, then each event as one "data:" line.
    static Answer events(const std::vector<QByteArray>& lines, int status = 200)
    {
        Answer answer;
        answer.pieces.push_back("HTTP/1.1 " + QByteArray::number(status)
            + " OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
        for (const QByteArray& line : lines) {
            answer.pieces.push_back(line + "\n\n");
        }
        return answer;
    }
    static Answer plain(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        return Answer { { "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/html\r\n"
            + extraHeaders + "Content-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body } };
    }

    // An event-stream answer in chunks, left open after the given events (the test then drops
    // the connection).
    static Answer openEvents(const std::vector<QByteArray>& lines)
    {
        Answer answer;
        answer.keepsOpen = true;
        answer.pieces.push_back(QByteArrayLiteral(
            "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nTransfer-Encoding: chunked\r\n\r\n"));
        for (const QByteArray& line : lines) {
            const QByteArray event = line + "\n\n";
            answer.pieces.push_back(QByteArray::number(event.size(), 16) + "\r\n" + event + "\r\n");
        }
        return answer;
    }

    // Resets every connection left open, as a network that fails does.
    void dropConnections()
    {
        for (const QPointer<QTcpSocket>& socket : open_) {
            if (socket) {
                socket->abort();
            }
        }
        open_.clear();
    }
    // Whether a connection left open is still connected.
    bool hasOpenConnection() const
    {
        return std::ranges::any_of(open_, [](const QPointer<QTcpSocket>& socket) {
            return socket && socket->state() == QAbstractSocket::ConnectedState;
        });
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        ReceivedRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.push_back(
                    { lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed() });
                if (request.headers.back().first.compare("content-length", Qt::CaseInsensitive) == 0) {
                    length = request.headers.back().second.toLongLong();
                }
            }
        }
        if (buffer.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = buffer.mid(headerEnd + 4, length);
        buffers_.erase(socket);
        const std::size_t index = requests_.size();
        requests_.push_back(request);
        const Answer answer = index < answers_.size() ? answers_[index] : plain(500, "no answer scripted");
        for (const QByteArray& piece : answer.pieces) {
            socket->write(piece);
            socket->flush();
        }
        if (answer.keepsOpen) {
            open_.push_back(socket);
            return;
        }
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    std::vector<Answer> answers_;
    std::vector<ReceivedRequest> requests_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    std::vector<QPointer<QTcpSocket>> open_;
};

// Runs the event loop until `done` holds or the time is up (the answer comes over a real
// socket).
inline bool waitUntil(const std::function<bool()>& done, int milliseconds = 10'000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

} // namespace quillarbor::testing
