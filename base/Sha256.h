#pragma once

#include "base/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace quillarbor::base {

using Sha256Digest = std::array<std::uint8_t, 32>;

// Incremental SHA-256 for data that arrives in pieces (files, decoded pixel rows).
class Sha256 {
public:
    // `fastest` uses the processor's SHA instructions where it has them; `portable` never
    // does, so tests can compare the two.
    enum class Engine { fastest, portable };

    explicit Sha256(Engine engine = Engine::fastest);
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;

    void update(std::span<const std::byte> bytes);
    void update(std::string_view bytes);
    // Ends the computation; the object starts over afterwards.
    Sha256Digest finish();
    std::string finishHex();

    // Whether `Engine::fastest` uses the processor's SHA instructions on this machine.
    static bool hasProcessorInstructions();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// Lowercase hexadecimal, two digits per byte: the one form every digest in the system is
// written in.
std::string hexString(std::span<const std::uint8_t> bytes);
std::string sha256HexString(const Sha256Digest& digest);
std::string sha256HexString(std::string_view bytes);
std::string sha256HexString(std::span<const std::byte> bytes);

// Reads the file in blocks; never holds it whole in memory.
Result<std::string> sha256HexStringOfFile(const std::filesystem::path& path);
Result<std::string> sha256HexStringOfStream(std::istream& stream);

Sha256Digest hmacSha256(std::string_view key, std::string_view message);

// True when the text is 64 hexadecimal digits (either case).
bool isSha256HexString(std::string_view text);

// Compares secrets in time that does not depend on where they differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

} // namespace quillarbor::base
