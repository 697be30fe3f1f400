#include "base/PackedInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quillarbor::base {
namespace {

// Every value of 48 bits reads back as it was given, the sign and the bytes near each edge of
// the six included; beyond them the nearest value held is kept rather than the low bits.
TEST(PackedInt48, ReadsBackEveryValueItHoldsAndClampsTheRest)
{
    const std::int64_t held[] = { 0, 1, -1, 255, 256, 65'535, 65'536, 4'294'967'295, 4'294'967'296,
        5'000'000'000'123, -5'000'000'000'123, PackedInt48::largest, PackedInt48::smallest,
        PackedInt48::largest - 1, PackedInt48::smallest + 1 };
    for (std::int64_t value : held) {
        SCOPED_TRACE(value);
        const PackedInt48 packed = value;
        EXPECT_EQ(std::int64_t { packed }, value);
        PackedInt48 copied;
        copied = packed;
        EXPECT_EQ(std::int64_t { copied }, value);
    }
    struct Clamped {
        std::int64_t given;
        std::int64_t kept;
    };
    const Clamped clamped[] = { { PackedInt48::largest + 1, PackedInt48::largest },
        { std::numeric_limits<std::int64_t>::max(), PackedInt48::largest },
        { PackedInt48::smallest - 1, PackedInt48::smallest },
        { std::numeric_limits<std::int64_t>::min(), PackedInt48::smallest } };
    for (const Clamped& each : clamped) {
        SCOPED_TRACE(each.given);
        EXPECT_EQ(std::int64_t { PackedInt48(each.given) }, each.kept);
    }

    PackedInt48 counted = 65'535;
    counted += 1;
    EXPECT_EQ(std::int64_t { counted }, 65'536);
    counted -= 65'537;
    EXPECT_EQ(std::int64_t { counted }, -1);
}

} // namespace
} // namespace quillarbor::base
