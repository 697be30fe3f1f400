#include "base/Base64.h"

#include "base/SecureRandom.h"

#include <gtest/gtest.h>

namespace quillarbor::base {
namespace {

TEST(Base64, Rfc4648Vectors)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "", "" },
        { "f", "Zg==" },
        { "fo", "Zm8=" },
        { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" },
        { "fooba", "Zm9vYmE=" },
        { "foobar", "Zm9vYmFy" },
        { std::string("\xff\xfe\x00", 3), "//4A" },
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
    }
}

TEST(Base64, RejectsMalformedText)
{
    for (const char* text : { "Zg=", "Zg", "Z===", "Zm9v\n", "Zm-v", "Zg==Zg==", "=Zm9", "Zm=v" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text));
    }
}

TEST(Base64, RandomBytesRoundTrip)
{
    for (std::size_t size : { 1u, 31u, 32u, 33u, 1000u }) {
        std::string bytes = secureRandomBytes(size);
        EXPECT_EQ(bytes.size(), size);
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
    }
    EXPECT_NE(secureRandomBytes(32), secureRandomBytes(32));
}

} // namespace
} // namespace quillarbor::base
