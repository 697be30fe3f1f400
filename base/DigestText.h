#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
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
    // `absent` is for OptionalDigestText alone, which keeps its absence here rather than in
    // a flag of its own: the byte it saves takes a member of the record that holds it.
    enum class Form : std::uint8_t { empty, digest, text, absent };
    friend class OptionalDigestText;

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

// An optional text that is nearly always a SHA-256 digest (a representation's `sha256`): the
// digest's 32 bytes inside the record, where a boxed string would take two blocks on the heap
// (128 bytes) for every captured text. Reads like an optional string: the text comes back by
// value, in the 64 digits it was given in; any other text, the empty one included, is kept as
// it is and reads back unchanged.
class OptionalDigestText {
public:
    using value_type = std::string;

    OptionalDigestText() noexcept { text_.form_ = DigestText::Form::absent; }
    OptionalDigestText(std::nullopt_t) noexcept : OptionalDigestText() { }
    OptionalDigestText(std::string_view text) : text_(text) { }
    OptionalDigestText(const std::string& text) : text_(text) { }
    OptionalDigestText(const char* text) : text_(text) { }
    OptionalDigestText(const std::optional<std::string>& text) : OptionalDigestText()
    {
        if (text) {
            text_ = DigestText(*text);
        }
    }
    OptionalDigestText(const OptionalDigestText&) = default;
    OptionalDigestText& operator=(const OptionalDigestText&) = default;
    // A text moved away leaves an empty one, and an absent one stays absent.
    OptionalDigestText(OptionalDigestText&& other) noexcept : text_(std::move(other.text_))
    {
        if (!present()) {
            other.text_.form_ = DigestText::Form::absent;
        }
    }
    OptionalDigestText& operator=(OptionalDigestText&& other) noexcept
    {
        text_ = std::move(other.text_);
        if (!present()) {
            other.text_.form_ = DigestText::Form::absent;
        }
        return *this;
    }

    bool has_value() const noexcept { return present(); }
    explicit operator bool() const noexcept { return present(); }
    // The text, made on each call; absent reads as empty, as an unchecked optional must not be read.
    std::string operator*() const { return text_.str(); }
    std::string value() const
    {
        if (!present()) {
            throw std::bad_optional_access();
        }
        return text_.str();
    }
    std::string value_or(std::string_view fallback) const
    {
        return present() ? text_.str() : std::string(fallback);
    }
    std::optional<std::string> optional() const
    {
        return present() ? std::optional<std::string>(text_.str()) : std::nullopt;
    }
    void reset() noexcept
    {
        text_ = DigestText();
        text_.form_ = DigestText::Form::absent;
    }
    // Whether the text is kept as a digest's bytes (for tests and measurements).
    bool isDigest() const noexcept { return text_.isDigest(); }

    friend bool operator==(const OptionalDigestText& left, const OptionalDigestText& right) noexcept
    {
        return left.text_ == right.text_;
    }
    friend bool operator==(const OptionalDigestText& left, std::nullopt_t) noexcept
    {
        return !left.present();
    }
    friend bool operator==(const OptionalDigestText& left, const std::optional<std::string>& right)
    {
        return right ? left.present() && left.text_ == *right : !left.present();
    }
    template<typename Text>
    requires std::convertible_to<const Text&, std::string_view>
    friend bool operator==(const OptionalDigestText& left, const Text& right)
    {
        return left.present() && left.text_ == std::string_view(right);
    }
    friend void PrintTo(const OptionalDigestText& text, std::ostream* stream);

private:
    bool present() const noexcept { return text_.form_ != DigestText::Form::absent; }

    // Its absence is a form of the text's own: the whole is as wide as the digest text alone,
    // and a record holding one may keep members of its own in the padding at its end.
    [[no_unique_address]] DigestText text_;
};

} // namespace quillarbor::base

template<> struct std::hash<quillarbor::base::DigestText> {
    std::size_t operator()(const quillarbor::base::DigestText& text) const noexcept { return text.hash(); }
};
