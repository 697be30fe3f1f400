#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace quillarbor::bench {

// An HTTPS server on 127.0.0.1 that answers every request as an S3-compatible store answers a
// PUT (200, an ETag, no body) after reading its body into a discard buffer. It is plain OpenSSL
// on threads of its own, one a connection, so what an upload benchmark measures is the client:
// the sink reads as fast as the kernel hands it bytes and never waits on an event loop.
class DrainingTlsSink {
public:
    // Makes a fresh P-256 key and a certificate for 127.0.0.1 signed by it, valid for a day.
    DrainingTlsSink();
    ~DrainingTlsSink();
    DrainingTlsSink(const DrainingTlsSink&) = delete;
    DrainingTlsSink& operator=(const DrainingTlsSink&) = delete;

    // False when the key, the certificate or the listening socket could not be made;
    // `failure()` says which.
    bool listening() const { return listener_ >= 0; }
    const std::string& failure() const { return failure_; }
    std::uint16_t port() const { return port_; }
    // The self-signed certificate in PEM, for the client to trust.
    const std::string& certificatePem() const { return certificatePem_; }

    // Body bytes read over all connections so far, and requests answered.
    std::int64_t bodyBytes() const { return bodyBytes_.load(); }
    std::int64_t requests() const { return requests_.load(); }

private:
    void acceptLoop();
    void serve(int connection);

    SSL_CTX* context_ = nullptr;
    std::string certificatePem_;
    std::string failure_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_ { false };
    std::atomic<std::int64_t> bodyBytes_ { 0 };
    std::atomic<std::int64_t> requests_ { 0 };
    std::thread acceptor_;
    std::mutex connectionsLock_;
    std::vector<int> connections_;
    std::vector<std::thread> servers_;
};

} // namespace quillarbor::bench
