#include "base/SecureRandom.h"

#include <cerrno>
#include <stdexcept>
#include <sys/random.h>

namespace quillarbor::base {

std::string secureRandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    fillSecureRandom(bytes.data(), count);
    return bytes;
}

void fillSecureRandom(void* bytes, std::size_t count)
{
    auto* at = static_cast<unsigned char*>(bytes);
    std::size_t filled = 0;
    while (filled < count) {
        ssize_t got = ::getrandom(at + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system random source is unavailable");
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace quillarbor::base
