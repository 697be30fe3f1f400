#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quillarbor::base {

// A text that is nearly always a SHA-256 digest in 64 lowercase hexadecimal digits (an
// entry's fingerprint), kept as the digest's 32 bytes inside the record rather than as a
// string on the heap: 72 bytes less for each of the ten thousand records holding one. Any
// other text is kept as it is, on the heap, and reads back unchanged.
class DigestText {
public:
    static constexpr std::size_t digestBytes = 32;

    DigestText() noexcept { }
    DigestText(std::string_view text) { assign(text); }
    DigestText(const std::string& text) { assign(text); }
    DigestText(const char* text) { assign(text); }
    DigestText(const DigestText& other);
    DigestText(DigestText&& other) noexcept;
    DigestText& operator=(const DigestText& other);
    DigestText& operator=(DigestText&& other) noexcept;
    ~DigestText() { release(); }

    std::string str() const;
    bool empty() const noexcept { return form_ == Form::empty; }
    // Whether the text is kept as a digest's bytes (for tests and measurements).
    bool isDigest() const noexcept { return form_ == Form::digest; }
    // Equal texts hash alike.
    std::size_t hash() const noexcept;

    friend bool operator==(const DigestText& left, const DigestText& right) noexcept;
    template<typename Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const DigestText& left, const Text& right)
    {
        return left.equalsText(std::string_view(right));
    }
    // Prints the text, for test failures.
    friend void PrintTo(const DigestText& text, std::ostream* stream);

private:
    // One form for each text: 64 lowercase hexadecimal digits are always a digest, so texts
    // of different forms always differ.
    enum class Form : std::uint8_t { empty, digest, text };

    void assign(std::string_view text);
    bool equalsText(std::string_view text) const;
    void release() noexcept;

    // Trivially copied whatever it holds: moves copy it, and only a text form owns anything.
    union Storage {
        std::array<std::uint8_t, digestBytes> digest;
        std::string* text;
    };
    Storage storage_ {};
    Form form_ = Form::empty;
};

} // namespace quillarbor::base

template<> struct std::hash<quillarbor::base::DigestText> {
    std::size_t operator()(const quillarbor::base::DigestText& text) const noexcept { return text.hash(); }
};
