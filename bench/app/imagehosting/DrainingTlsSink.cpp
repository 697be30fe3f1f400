#include "bench/app/imagehosting/DrainingTlsSink.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace quillarbor::bench {

namespace {

// Large enough that a read takes whatever TLS records the kernel holds in one go.
constexpr std::size_t drainBytes = 1 << 20;
constexpr std::string_view headEnd = "\r\n\r\n";

std::string openSslFailure(std::string_view what)
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return std::string(what) + ": " + text;
}

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

bool addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// The request's Content-Length, or 0 when it has none (a request without a body).
std::int64_t contentLength(std::string_view head)
{
    std::string lower(head);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) {
        return 0;
    }
    std::size_t start = at + 17;
    while (start < lower.size() && lower[start] == ' ') {
        ++start;
    }
    std::int64_t length = 0;
    std::from_chars(lower.data() + start, lower.data() + lower.size(), length);
    return length;
}

bool expectsContinue(std::string_view head)
{
    std::string lower(head);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("\r\nexpect: 100-continue") != std::string::npos;
}

bool writeAll(SSL* ssl, std::string_view bytes)
{
    while (!bytes.empty()) {
        const int written = SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size()));
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

DrainingTlsSink::DrainingTlsSink()
{
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateFree> certificate(X509_new());
    if (!key || !certificate) {
        failure_ = openSslFailure("Could not make the sink's key");
        return;
    }
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 60 * 60);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // Trusted as its own authority by the client, and valid for the address it is reached at.
    if (!addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE")
        || !addExtension(certificate.get(), NID_subject_key_identifier, "hash")
        || !addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1")
        || X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) {
        failure_ = openSslFailure("Could not make the sink's certificate");
        return;
    }
    std::unique_ptr<BIO, BioFree> pem(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(pem.get(), certificate.get());
    char* data = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &data);
    certificatePem_.assign(data, static_cast<std::size_t>(size));

    context_ = SSL_CTX_new(TLS_server_method());
    if (context_ == nullptr || SSL_CTX_use_certificate(context_, certificate.get()) != 1
        || SSL_CTX_use_PrivateKey(context_, key.get()) != 1) {
        failure_ = openSslFailure("Could not set up the sink's TLS");
        return;
    }
    SSL_CTX_set_read_ahead(context_, 1);
    SSL_CTX_set_default_read_buffer_len(context_, drainBytes);

    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 16) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        failure_ = "Could not listen on 127.0.0.1";
        if (listener >= 0) {
            ::close(listener);
        }
        return;
    }
    listener_ = listener;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

DrainingTlsSink::~DrainingTlsSink()
{
    stopping_ = true;
    if (listener_ >= 0) {
        // Wakes the blocked accept(); the connections' reads wake the same way.
        ::shutdown(listener_, SHUT_RDWR);
    }
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    {
        std::lock_guard lock(connectionsLock_);
        for (const int connection : connections_) {
            ::shutdown(connection, SHUT_RDWR);
        }
    }
    for (std::thread& server : servers_) {
        server.join();
    }
    for (const int connection : connections_) {
        ::close(connection);
    }
    if (listener_ >= 0) {
        ::close(listener_);
    }
    SSL_CTX_free(context_);
}

void DrainingTlsSink::acceptLoop()
{
    while (!stopping_) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        const int on = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard lock(connectionsLock_);
        if (stopping_) {
            ::close(connection);
            return;
        }
        connections_.push_back(connection);
        servers_.emplace_back([this, connection] { serve(connection); });
    }
}

void DrainingTlsSink::serve(int connection)
{
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, connection);
    if (SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        return;
    }
    std::vector<char> buffer(drainBytes);
    std::string pending; // bytes read past the last request's end
    while (!stopping_) {
        std::size_t end = pending.find(headEnd);
        while (end == std::string::npos) {
            const int count = SSL_read(ssl, buffer.data(), static_cast<int>(buffer.size()));
            if (count <= 0) {
                SSL_free(ssl);
                return;
            }
            pending.append(buffer.data(), static_cast<std::size_t>(count));
            end = pending.find(headEnd);
        }
        const std::string_view head(pending.data(), end + headEnd.size());
        std::int64_t remaining = contentLength(head);
        if (expectsContinue(head) && !writeAll(ssl, "HTTP/1.1 100 Continue\r\n\r\n")) {
            break;
        }
        const std::int64_t early
            = std::min<std::int64_t>(remaining, static_cast<std::int64_t>(pending.size() - head.size()));
        pending.erase(0, head.size() + static_cast<std::size_t>(early));
        remaining -= early;
        bodyBytes_ += early;
        while (remaining > 0) {
            const int count = SSL_read(ssl, buffer.data(),
                static_cast<int>(
                    std::min<std::int64_t>(remaining, static_cast<std::int64_t>(buffer.size()))));
            if (count <= 0) {
                SSL_free(ssl);
                return;
            }
            remaining -= count;
            bodyBytes_ += count;
        }
        ++requests_;
        if (!writeAll(ssl,
                "HTTP/1.1 200 OK\r\nx-amz-request-id: 0000000000000000\r\n"
                "ETag: \"00000000000000000000000000000000\"\r\nServer: AmazonS3\r\nContent-Length: "
                "0\r\n\r\n")) {
            break;
        }
    }
    SSL_free(ssl);
}

} // namespace quillarbor::bench
