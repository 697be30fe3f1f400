#include "base/SecureRandom.h"

#include <gtest/gtest.h>

#include <array>

namespace quillarbor::base {
namespace {

TEST(SecureRandom, BytesAreSpreadOverAllValues)
{
    // 64 KiB of uniform bytes hit every value; a stuck or truncated source does not.
    std::string bytes = secureRandomBytes(1 << 16);
    std::array<int, 256> seen {};
    for (char c : bytes) {
        ++seen[static_cast<unsigned char>(c)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 0);
    }
    EXPECT_TRUE(secureRandomBytes(0).empty());
}

} // namespace
} // namespace quillarbor::base
