#include "base/Sha256.h"

#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <iostream>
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

// Both engines against published digests, at the lengths where the padding changes shape
// (55 bytes still fit the length in the last block, 56 do not) and across many blocks.
TEST(Sha256, EnginesMatchPublishedDigestsAtPaddingBoundaries)
{
    const std::vector<DigestCase> cases = {
        { "55 bytes", std::string(55, 'a'),
            "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318" },
        { "56 bytes", std::string(56, 'a'),
            "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a" },
        { "64 bytes", std::string(64, 'a'),
            "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb" },
        { "112 bytes",
            "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrs"
            "mnopqrstnopqrstu",
            "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1" },
        { "one million bytes", std::string(1'000'000, 'a'),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    std::vector<Sha256::Engine> engines = { Sha256::Engine::portable };
    if (Sha256::hasProcessorInstructions()) {
        engines.push_back(Sha256::Engine::fastest);
    } else {
        std::cout << "This processor has no SHA instructions: only the portable engine is checked.\n";
    }
    for (Sha256::Engine engine : engines) {
        for (const auto& c : cases) {
            SCOPED_TRACE(
                std::string(c.name) + (engine == Sha256::Engine::portable ? ", portable" : ", fastest"));
            Sha256 hash(engine);
            hash.update(c.input);
            EXPECT_EQ(hash.finishHex(), c.hex);
        }
    }
}

TEST(Sha256, EnginesAgreeOnEveryLengthAndSplit)
{
    if (!Sha256::hasProcessorInstructions()) {
        GTEST_SKIP() << "This processor has no SHA instructions: there is one engine only.";
    }
    std::string data;
    for (int i = 0; i < 1'000; ++i) {
        data += static_cast<char>((i * 131 + 7) % 256);
    }
    for (std::size_t length = 0; length <= 300; ++length) {
        std::string_view input = std::string_view(data).substr(0, length);
        Sha256 portable(Sha256::Engine::portable);
        portable.update(input);
        Sha256 fastest(Sha256::Engine::fastest);
        // Uneven pieces, so partly filled blocks meet whole ones.
        for (std::size_t offset = 0; offset < input.size(); offset += 1 + offset % 97) {
            fastest.update(input.substr(offset, 1 + offset % 97));
        }
        ASSERT_EQ(fastest.finishHex(), portable.finishHex()) << "length " << length;
    }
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
    // Test case 6: a key longer than a block is hashed first.
    EXPECT_EQ(hexString(hmacSha256(
                  std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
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
