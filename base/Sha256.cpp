#include "base/Sha256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace quillarbor::base {

struct Sha256::Context {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(context); }
    void reset()
    {
        if (context == nullptr || EVP_DigestInit_ex(context, EVP_sha256(), nullptr) != 1) {
            throw std::runtime_error("SHA-256 is unavailable in libcrypto");
        }
    }
};

Sha256::Sha256() : context_(std::make_unique<Context>())
{
    context_->reset();
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::update(std::span<const std::byte> bytes)
{
    if (!bytes.empty()) {
        EVP_DigestUpdate(context_->context, bytes.data(), bytes.size());
    }
}

void Sha256::update(std::string_view bytes)
{
    update(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

Sha256Digest Sha256::finish()
{
    Sha256Digest digest {};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->context, digest.data(), &length);
    context_->reset();
    return digest;
}

std::string Sha256::finishHex()
{
    return sha256HexString(finish());
}

std::string hexString(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.resize(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0x0f];
    }
    return text;
}

std::string sha256HexString(const Sha256Digest& digest)
{
    return hexString(digest);
}

std::string sha256HexString(std::string_view bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.finishHex();
}

std::string sha256HexString(std::span<const std::byte> bytes)
{
    Sha256 hash;
    hash.update(bytes);
    return hash.finishHex();
}

Result<std::string> sha256HexStringOfFile(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(systemError("Could not open " + path.string()));
    }
    Sha256 hash;
    std::array<std::byte, 1 << 16> buffer;
    for (;;) {
        ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            Error error = systemError("Could not read " + path.string());
            ::close(fd);
            return std::unexpected(error);
        }
        if (count == 0) {
            break;
        }
        hash.update(std::span(buffer.data(), static_cast<std::size_t>(count)));
    }
    ::close(fd);
    return hash.finishHex();
}

Result<std::string> sha256HexStringOfStream(std::istream& stream)
{
    Sha256 hash;
    std::array<char, 1 << 16> buffer;
    while (stream) {
        stream.read(buffer.data(), buffer.size());
        hash.update(std::string_view(buffer.data(), static_cast<std::size_t>(stream.gcount())));
    }
    if (stream.bad()) {
        return failure(Error::Code::io, "Could not read the stream to hash it");
    }
    return hash.finishHex();
}

Sha256Digest hmacSha256(std::string_view key, std::string_view message)
{
    Sha256Digest digest {};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
        reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length);
    return digest;
}

bool isSha256HexString(std::string_view text)
{
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace quillarbor::base
