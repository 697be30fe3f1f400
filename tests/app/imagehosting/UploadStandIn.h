#pragma once

#include "tests/support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <memory>

// Needs QUILLARBOR_UPLOAD_STANDIN, the path of upload_standin.py.
namespace quillarbor::imagehosting {

// The stand-in hosts of upload_standin.py, one process for the whole run: S3 with botocore's
// signature check, imgBB and NodeImage with multipart parsing, and scripted link answers.
class StandIn {
public:
    static StandIn& shared()
    {
        if (!instance()) {
            instance().reset(new StandIn);
        }
        return *instance();
    }
    // Started by the first test that needs it, stopped before the application object goes.
    static std::unique_ptr<StandIn>& instance()
    {
        static std::unique_ptr<StandIn> standIn;
        return standIn;
    }
    ~StandIn()
    {
        process_.kill();
        process_.waitForFinished(5'000);
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    const QList<QSslCertificate>& authority() const { return authority_; }

    // The headers and form fields of the last upload the stand-in parsed.
    QJsonObject lastRequest()
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(url(QStringLiteral("/last-request"))));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(authority_);
        request.setSslConfiguration(tls);
        QNetworkReply* reply = network.get(request);
        QDeadlineTimer deadline(20'000);
        while (!reply->isFinished() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        delete reply;
        return answer;
    }

private:
    StandIn()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("python3"),
            { QStringLiteral(QUILLARBOR_UPLOAD_STANDIN), QString::fromStdString(folder_.path().string()) });
        EXPECT_TRUE(process_.waitForStarted(10'000));
        QByteArray line;
        QDeadlineTimer deadline(60'000);
        while (!line.contains('\n') && !deadline.hasExpired() && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(1'000);
            line += process_.readAll();
        }
        EXPECT_TRUE(line.startsWith("port ")) << line.toStdString();
        port_ = line.mid(5).trimmed().toInt();
        authority_ = QSslCertificate::fromPath(QString::fromStdString((folder_ / "authority.pem").string()));
        EXPECT_EQ(authority_.size(), 1);
    }

    testing::TemporaryDirectory folder_;
    QProcess process_;
    int port_ = 0;
    QList<QSslCertificate> authority_;
};

} // namespace quillarbor::imagehosting
