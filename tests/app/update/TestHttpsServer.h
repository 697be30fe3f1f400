#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <map>
#include <string>

class QSslSocket;

namespace quillarbor::testing {

// A certificate authority and a server certificate for 127.0.0.1 made with OpenSSL for one
// test run.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;

    static TestCertificates generate();
};

// An HTTPS server on 127.0.0.1 that answers each path from a table: a status with a body, a
// redirect, or silence.
class TestHttpsServer final : public QTcpServer {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray location; // sent with 3xx
        bool silent = false; // accepts the request and never answers
    };

    explicit TestHttpsServer(const TestCertificates& certificates);

    QString url(const QString& path) const;
    void serve(const QByteArray& path, Route route) { routes_[path] = std::move(route); }
    int requestCount(const QByteArray& path) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void answer(QSslSocket* socket, const QByteArray& path);

    const TestCertificates& certificates_;
    std::map<QByteArray, Route> routes_;
    std::map<QByteArray, int> requests_;
};

} // namespace quillarbor::testing
