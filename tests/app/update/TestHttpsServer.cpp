#include "tests/app/update/TestHttpsServer.h"

#include <QHostAddress>
#include <QSslSocket>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace quillarbor::testing {

namespace {

struct Deleters {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};

QByteArray pem(X509* certificate)
{
    std::unique_ptr<BIO, Deleters> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

QByteArray pem(EVP_PKEY* key)
{
    std::unique_ptr<BIO, Deleters> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, static_cast<qsizetype>(size));
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    ASSERT_NE(extension, nullptr) << value;
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

std::unique_ptr<X509, Deleters> certificate(
    const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial)
{
    std::unique_ptr<X509, Deleters> made(X509_new());
    X509_set_version(made.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(made.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(made.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(made.get()), 86400);
    X509_set_pubkey(made.get(), key);
    X509_NAME* name = X509_get_subject_name(made.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : made.get();
    X509_set_issuer_name(made.get(), X509_get_subject_name(signer));
    if (!issuer) {
        addExtension(made.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(made.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(made.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(made.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(made.get(), signer, NID_subject_alt_name, "IP:127.0.0.1");
        addExtension(made.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(made.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    EXPECT_GT(X509_sign(made.get(), issuerKey, EVP_sha256()), 0);
    return made;
}

} // namespace

TestCertificates TestCertificates::generate()
{
    std::unique_ptr<EVP_PKEY, Deleters> authorityKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    std::unique_ptr<EVP_PKEY, Deleters> serverKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    auto authority
        = certificate("Quillarbor Test Authority", authorityKey.get(), nullptr, authorityKey.get(), 1);
    auto server = certificate("127.0.0.1", serverKey.get(), authority.get(), authorityKey.get(), 2);
    return { QSslCertificate(pem(authority.get())), QSslCertificate(pem(server.get())),
        QSslKey(pem(serverKey.get()), QSsl::Ec) };
}

TestHttpsServer::TestHttpsServer(const TestCertificates& certificates) : certificates_(certificates)
{
    EXPECT_TRUE(listen(QHostAddress::LocalHost, 0));
}

QString TestHttpsServer::url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

int TestHttpsServer::requestCount(const QByteArray& path) const
{
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void TestHttpsServer::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(certificates_.server);
    socket->setPrivateKey(certificates_.serverKey);
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
    connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        answer(socket, requestLine.size() >= 2 ? requestLine[1] : QByteArray());
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void TestHttpsServer::answer(QSslSocket* socket, const QByteArray& path)
{
    ++requests_[path];
    const auto found = routes_.find(path);
    Route route = found == routes_.end() ? Route { .status = 404, .body = "not found" } : found->second;
    if (route.silent) {
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + " Test\r\n";
    if (!route.location.isEmpty()) {
        response += "Location: " + route.location + "\r\n";
    }
    response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    response += route.body;
    socket->write(response);
    socket->disconnectFromHost();
}

} // namespace quillarbor::testing

#include "moc_TestHttpsServer.cpp"
