#include "base/Uuid.h"

#include "base/SecureRandom.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace quillarbor::base {

namespace {

std::string format(const std::array<std::uint8_t, 16>& bytes, const char* digits)
{
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

constexpr std::array<std::int8_t, 256> hexTable()
{
    std::array<std::int8_t, 256> table {};
    table.fill(-1);
    for (int i = 0; i < 10; ++i) {
        table['0' + i] = static_cast<std::int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<std::int8_t>(10 + i);
        table['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return table;
}

// Every loaded history entry parses several identifiers, so this is a table lookup.
constexpr auto hexDigits = hexTable();

int hexValue(char c)
{
    return hexDigits[static_cast<unsigned char>(c)];
}

// Counts the forks of this process: a child must not hand out the identifiers its parent
// still holds in its pool.
std::atomic<std::uint64_t> forks { 0 };

// The kernel's random bytes, taken a kibibyte at a time and used once each: a list of
// 100,000 copied files asks for two identifiers per file, and a system call for each was a
// tenth of its recording. The bytes are exactly as unpredictable as one call per identifier.
class RandomPool {
public:
    void take(std::uint8_t* bytes, std::size_t count)
    {
        static std::once_flag watched;
        std::call_once(watched, [] { ::pthread_atfork(nullptr, nullptr, [] { forks.fetch_add(1); }); });
        const std::uint64_t generation = forks.load(std::memory_order_relaxed);
        if (generation != generation_ || used_ + count > pool_.size()) {
            fillSecureRandom(pool_.data(), pool_.size());
            used_ = 0;
            generation_ = generation;
        }
        std::memcpy(bytes, pool_.data() + used_, count);
        // Used bytes are not kept.
        std::memset(pool_.data() + used_, 0, count);
        used_ += count;
    }

private:
    std::array<std::uint8_t, 1024> pool_ {};
    std::size_t used_ = 1024;
    std::uint64_t generation_ = 0;
};

} // namespace

Uuid Uuid::random()
{
    thread_local RandomPool pool;
    std::array<std::uint8_t, 16> bytes;
    pool.take(bytes.data(), bytes.size());
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 16> bytes {};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        int high = hexValue(text[i]);
        int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[byte++] = static_cast<std::uint8_t>(high << 4 | low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::upperString() const
{
    return format(bytes_, "0123456789ABCDEF");
}

std::string Uuid::lowerString() const
{
    return format(bytes_, "0123456789abcdef");
}

bool Uuid::isNil() const
{
    return *this == Uuid();
}

} // namespace quillarbor::base

std::size_t std::hash<quillarbor::base::Uuid>::operator()(const quillarbor::base::Uuid& uuid) const noexcept
{
    std::uint64_t high;
    std::uint64_t low;
    std::memcpy(&high, uuid.bytes().data(), 8);
    std::memcpy(&low, uuid.bytes().data() + 8, 8);
    return std::hash<std::uint64_t>()(high ^ (low * 0x9e3779b97f4a7c15ULL));
}
