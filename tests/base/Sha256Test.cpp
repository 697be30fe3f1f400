#include "base/Sha256.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillarbor::base {
namespace {

struct DigestCase {
    const char* name;
    std::string input;
    const char* hex;
};

TEST(Sha256, KnownDigestsAreLowercaseHex)
{
    const std::vector<DigestCase> cases = {
        { "empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string hex = sha256HexString(c.input);
        EXPECT_EQ(hex, c.hex);
        EXPECT_EQ(hex.size(), 64u);
        EXPECT_TRUE(isSha256HexString(hex));
        EXPECT_EQ(hex.find_first_of("ABCDEF"), std::string::npos);
    }
    // Bytes after a zero byte count.
    EXPECT_NE(sha256HexString(std::string("a\0b", 3)), sha256HexString(std::string("a\0c", 3)));
}

TEST(Sha256, PiecewiseFileAndStreamAgreeWithOneShot)
{
    std::string data;
    for (int i = 0; i < 200'000; ++i) {
        data += static_cast<char>(i * 31 % 251);
    }
    std::string expected = sha256HexString(data);

    Sha256 pieces;
    for (std::size_t offset = 0; offset < data.size(); offset += 7919) {
        pieces.update(std::string_view(data).substr(offset, 7919));
    }
    EXPECT_EQ(pieces.finishHex(), expected);
    // The object starts over after finishing.
    pieces.update("abc");
    EXPECT_EQ(pieces.finishHex(), sha256HexString("abc"));

    testing::TemporaryDirectory folder;
    testing::writeFile(folder / "data.bin", data);
    EXPECT_EQ(sha256HexStringOfFile(folder / "data.bin").value(), expected);

    std::istringstream stream(data);
    EXPECT_EQ(sha256HexStringOfStream(stream).value(), expected);
}

TEST(Sha256, MissingFileIsAnErrorNamingIt)
{
    testing::TemporaryDirectory folder;
    auto result = sha256HexStringOfFile(folder / "absent.png");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, Error::Code::notFound);
    EXPECT_NE(result.error().message.find("absent.png"), std::string::npos);
}

TEST(Sha256, HmacMatchesRfc4231)
{
    // RFC 4231 test cases 1 and 2.
    EXPECT_EQ(hexString(hmacSha256(std::string(20, '\x0b'), "Hi There")),
        "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(hexString(hmacSha256("Jefe", "what do ya want for nothing?")),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Sha256, HexRecognitionAndConstantTimeComparison)
{
    EXPECT_TRUE(isSha256HexString(std::string(64, 'A')));
    EXPECT_FALSE(isSha256HexString(std::string(63, 'a')));
    EXPECT_FALSE(isSha256HexString(std::string(63, 'a') + "g"));

    EXPECT_TRUE(constantTimeEquals("", ""));
    EXPECT_TRUE(constantTimeEquals("secret", "secret"));
    EXPECT_FALSE(constantTimeEquals("secret", "secreT"));
    EXPECT_FALSE(constantTimeEquals("secret", "secret2"));
}

} // namespace
} // namespace quillarbor::base
