#include "base/DigestText.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <utility>

namespace quillarbor::base {

namespace {

constexpr std::string_view hexDigits = "0123456789abcdef";

int lowercaseHexValue(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

void DigestText::assign(std::string_view text)
{
    if (text.empty()) {
        form_ = Form::empty;
        return;
    }
    if (text.size() == 2 * digestBytes) {
        std::array<std::uint8_t, digestBytes> bytes {};
        bool digits = true;
        for (std::size_t i = 0; i < digestBytes && digits; ++i) {
            const int high = lowercaseHexValue(text[2 * i]);
            const int low = lowercaseHexValue(text[2 * i + 1]);
            digits = high >= 0 && low >= 0;
            bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        }
        if (digits) {
            digest_ = bytes;
            form_ = Form::digest;
            return;
        }
    }
    text_ = new std::string(text);
    form_ = Form::text;
}

void DigestText::release() noexcept
{
    if (form_ == Form::text) {
        delete text_;
    }
    form_ = Form::empty;
}

DigestText::DigestText(const DigestText& other) : form_(other.form_)
{
    if (form_ == Form::digest) {
        digest_ = other.digest_;
    } else if (form_ == Form::text) {
        text_ = new std::string(*other.text_);
    }
}

DigestText::DigestText(DigestText&& other) noexcept : form_(std::exchange(other.form_, Form::empty))
{
    if (form_ == Form::digest) {
        digest_ = other.digest_;
    } else if (form_ == Form::text) {
        text_ = other.text_;
    }
}

DigestText& DigestText::operator=(const DigestText& other)
{
    if (this != &other) {
        *this = DigestText(other);
    }
    return *this;
}

DigestText& DigestText::operator=(DigestText&& other) noexcept
{
    if (this != &other) {
        release();
        form_ = std::exchange(other.form_, Form::empty);
        if (form_ == Form::digest) {
            digest_ = other.digest_;
        } else if (form_ == Form::text) {
            text_ = other.text_;
        }
    }
    return *this;
}

std::string DigestText::str() const
{
    switch (form_) {
    case Form::empty:
        return {};
    case Form::text:
        return *text_;
    case Form::digest:
        break;
    }
    std::string text(2 * digestBytes, '0');
    for (std::size_t i = 0; i < digestBytes; ++i) {
        text[2 * i] = hexDigits[digest_[i] >> 4];
        text[2 * i + 1] = hexDigits[digest_[i] & 0xf];
    }
    return text;
}

std::size_t DigestText::hash() const noexcept
{
    switch (form_) {
    case Form::empty:
        return 0;
    case Form::text:
        return std::hash<std::string> {}(*text_);
    case Form::digest:
        break;
    }
    // A digest's bytes are as good as any hash of them.
    std::size_t value = 0;
    std::memcpy(&value, digest_.data(), sizeof(value));
    return value;
}

bool operator==(const DigestText& left, const DigestText& right) noexcept
{
    if (left.form_ != right.form_) {
        return false;
    }
    switch (left.form_) {
    case DigestText::Form::empty:
        return true;
    case DigestText::Form::digest:
        return left.digest_ == right.digest_;
    case DigestText::Form::text:
        return *left.text_ == *right.text_;
    }
    return false;
}

bool DigestText::equalsText(std::string_view text) const
{
    return *this == DigestText(text);
}

void PrintTo(const DigestText& text, std::ostream* stream)
{
    *stream << '"' << text.str() << '"';
}

} // namespace quillarbor::base
