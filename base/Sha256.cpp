#include "base/Sha256.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// SHA-256 (FIPS 180-4) is built in rather than taken from libcrypto: every agent prompt starts
// quillarbor-hook, which hashes its credential before anything else, and loading and
// initialising libcrypto cost more than the rest of such a run. The processor's SHA
// instructions, where present, hash large files as fast as libcrypto does.

namespace quillarbor::base {

namespace {

constexpr std::size_t blockBytes = 64;

alignas(16) constexpr std::uint32_t roundConstants[64] = {
    0x428a2f98,
    0x71374491,
    0xb5c0fbcf,
    0xe9b5dba5,
    0x3956c25b,
    0x59f111f1,
    0x923f82a4,
    0xab1c5ed5,
    0xd807aa98,
    0x12835b01,
    0x243185be,
    0x550c7dc3,
    0x72be5d74,
    0x80deb1fe,
    0x9bdc06a7,
    0xc19bf174,
    0xe49b69c1,
    0xefbe4786,
    0x0fc19dc6,
    0x240ca1cc,
    0x2de92c6f,
    0x4a7484aa,
    0x5cb0a9dc,
    0x76f988da,
    0x983e5152,
    0xa831c66d,
    0xb00327c8,
    0xbf597fc7,
    0xc6e00bf3,
    0xd5a79147,
    0x06ca6351,
    0x14292967,
    0x27b70a85,
    0x2e1b2138,
    0x4d2c6dfc,
    0x53380d13,
    0x650a7354,
    0x766a0abb,
    0x81c2c92e,
    0x92722c85,
    0xa2bfe8a1,
    0xa81a664b,
    0xc24b8b70,
    0xc76c51a3,
    0xd192e819,
    0xd6990624,
    0xf40e3585,
    0x106aa070,
    0x19a4c116,
    0x1e376c08,
    0x2748774c,
    0x34b0bcb5,
    0x391c0cb3,
    0x4ed8aa4a,
    0x5b9cca4f,
    0x682e6ff3,
    0x748f82ee,
    0x78a5636f,
    0x84c87814,
    0x8cc70208,
    0x90befffa,
    0xa4506ceb,
    0xbef9a3f7,
    0xc67178f2,
};

constexpr std::array<std::uint32_t, 8> initialState = {
    0x6a09e667,
    0xbb67ae85,
    0x3c6ef372,
    0xa54ff53a,
    0x510e527f,
    0x9b05688c,
    0x1f83d9ab,
    0x5be0cd19,
};

using Compress = void (*)(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks);

std::uint32_t loadBigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
        | std::uint32_t(bytes[3]);
}

void compressPortable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks)
{
    for (; blocks > 0; --blocks, data += blockBytes) {
        std::uint32_t w[64];
        for (int t = 0; t < 16; ++t) {
            w[t] = loadBigEndian32(data + 4 * t);
        }
        for (int t = 16; t < 64; ++t) {
            std::uint32_t s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
            std::uint32_t s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int t = 0; t < 64; ++t) {
            std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
            std::uint32_t choice = (e & f) ^ (~e & g);
            std::uint32_t t1 = h + s1 + choice + roundConstants[t] + w[t];
            std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
            std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
            std::uint32_t t2 = s0 + majority;
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

// The SHA extensions keep the state as two vectors, ABEF and CDGH, and do two rounds per
// instruction; the message schedule takes four words at a time.
__attribute__((target("sha,sse4.1,ssse3"))) void compressWithShaInstructions(
    std::uint32_t* state, const std::uint8_t* data, std::size_t blocks)
{
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, data += blockBytes) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            __m128i& current = words[group % 4];
            if (group < 4) {
                current = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)), byteSwap);
            } else {
                const __m128i& last = words[(group + 3) % 4];
                __m128i mixed = _mm_sha256msg1_epu32(current, words[(group + 1) % 4]);
                mixed = _mm_add_epi32(mixed, _mm_alignr_epi8(last, words[(group + 2) % 4], 4));
                current = _mm_sha256msg2_epu32(mixed, last);
            }
            __m128i message = _mm_add_epi32(
                current, _mm_load_si128(reinterpret_cast<const __m128i*>(roundConstants + 4 * group)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(message, 0x0E));
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(dchg, feba, 8));
}

bool processorHasShaInstructions()
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    const bool ssse3 = (ecx & bit_SSSE3) != 0;
    const bool sse41 = (ecx & bit_SSE4_1) != 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    return ssse3 && sse41 && (ebx & bit_SHA) != 0;
}

Compress compressFor(Sha256::Engine engine)
{
    static const bool hasShaInstructions = processorHasShaInstructions();
    if (engine == Sha256::Engine::portable || !hasShaInstructions) {
        return compressPortable;
    }
    return compressWithShaInstructions;
}

} // namespace

struct Sha256::Context {
    Compress compress;
    std::array<std::uint32_t, 8> state = initialState;
    std::array<std::uint8_t, blockBytes> pending {};
    std::size_t pendingBytes = 0;
    std::uint64_t totalBytes = 0;

    explicit Context(Compress compress) : compress(compress) { }

    void reset()
    {
        state = initialState;
        pendingBytes = 0;
        totalBytes = 0;
    }
};

Sha256::Sha256(Engine engine) : context_(std::make_unique<Context>(compressFor(engine)))
{ }

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

bool Sha256::hasProcessorInstructions()
{
    return compressFor(Engine::fastest) != compressPortable;
}

void Sha256::update(std::span<const std::byte> bytes)
{
    Context& c = *context_;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t size = bytes.size();
    c.totalBytes += size;
    if (c.pendingBytes > 0) {
        std::size_t taken = std::min(size, blockBytes - c.pendingBytes);
        std::memcpy(c.pending.data() + c.pendingBytes, data, taken);
        c.pendingBytes += taken;
        data += taken;
        size -= taken;
        if (c.pendingBytes < blockBytes) {
            return;
        }
        c.compress(c.state.data(), c.pending.data(), 1);
        c.pendingBytes = 0;
    }
    if (std::size_t blocks = size / blockBytes; blocks > 0) {
        c.compress(c.state.data(), data, blocks);
        data += blocks * blockBytes;
        size -= blocks * blockBytes;
    }
    if (size > 0) {
        std::memcpy(c.pending.data(), data, size);
        c.pendingBytes = size;
    }
}

void Sha256::update(std::string_view bytes)
{
    update(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

Sha256Digest Sha256::finish()
{
    Context& c = *context_;
    const std::uint64_t bitLength = c.totalBytes * 8;
    // The padding: one bit, zeros up to 8 bytes short of a block end, then the length.
    std::array<std::uint8_t, 2 * blockBytes> tail {};
    std::memcpy(tail.data(), c.pending.data(), c.pendingBytes);
    tail[c.pendingBytes] = 0x80;
    const std::size_t tailBytes = c.pendingBytes + 1 + 8 <= blockBytes ? blockBytes : 2 * blockBytes;
    for (int i = 0; i < 8; ++i) {
        tail[tailBytes - 1 - i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
    }
    c.compress(c.state.data(), tail.data(), tailBytes / blockBytes);

    Sha256Digest digest {};
    for (std::size_t i = 0; i < c.state.size(); ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(c.state[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(c.state[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(c.state[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(c.state[i]);
    }
    c.reset();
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
    // RFC 2104: a key longer than a block is hashed first; the padded key is XORed with the
    // inner and outer pads.
    std::array<std::uint8_t, blockBytes> block {};
    if (key.size() > blockBytes) {
        Sha256 keyHash;
        keyHash.update(key);
        Sha256Digest hashedKey = keyHash.finish();
        std::copy(hashedKey.begin(), hashedKey.end(), block.begin());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    auto padded = [&](std::uint8_t pad) {
        std::array<std::uint8_t, blockBytes> result;
        std::transform(block.begin(), block.end(), result.begin(),
            [pad](std::uint8_t byte) { return static_cast<std::uint8_t>(byte ^ pad); });
        return result;
    };
    const std::array<std::uint8_t, blockBytes> innerPad = padded(0x36);
    const std::array<std::uint8_t, blockBytes> outerPad = padded(0x5c);
    Sha256 inner;
    inner.update(std::as_bytes(std::span(innerPad)));
    inner.update(message);
    Sha256Digest innerDigest = inner.finish();
    Sha256 outer;
    outer.update(std::as_bytes(std::span(outerPad)));
    outer.update(std::as_bytes(std::span(innerDigest)));
    return outer.finish();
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
    // Every byte is looked at whatever the differences; the barrier keeps the compiler from
    // turning the loop into an early exit.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
        asm volatile("" : "+r"(difference));
    }
    return difference == 0;
}

} // namespace quillarbor::base
