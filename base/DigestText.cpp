#include "base/DigestText.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <utility>

namespace quillarbor::base {

static_assert(
    sizeof(OptionalDigestText) == sizeof(DigestText), "the presence flag sits in the digest's padding");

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
            storage_.digest = bytes;
            form_ = Form::digest;
            return;
        }
    }
    storage_.text = new std::string(text);
    form_ = Form::text;
}

void DigestText::release() noexcept
{
    if (form_ == Form::text) {
        delete storage_.text;
    }
    form_ = Form::empty;
}

DigestText::DigestText(const DigestText& other) : storage_(other.storage_), form_(other.form_)
{
    if (form_ == Form::text) {
        storage_.text = new std::string(*other.storage_.text);
    }
}

DigestText::DigestText(DigestText&& other) noexcept
    : storage_(other.storage_), form_(std::exchange(other.form_, Form::empty))
{ }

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
        storage_ = other.storage_;
        form_ = std::exchange(other.form_, Form::empty);
    }
    return *this;
}

std::string DigestText::str() const
{
    switch (form_) {
    case Form::empty:
    case Form::absent:
        return {};
    case Form::text:
        return *storage_.text;
    case Form::digest:
        break;
    }
    std::string text(2 * digestBytes, '0');
    for (std::size_t i = 0; i < digestBytes; ++i) {
        text[2 * i] = hexDigits[storage_.digest[i] >> 4];
        text[2 * i + 1] = hexDigits[storage_.digest[i] & 0xf];
    }
    return text;
}

std::size_t DigestText::hash() const noexcept
{
    switch (form_) {
    case Form::empty:
    case Form::absent:
        return 0;
    case Form::text:
        return std::hash<std::string> {}(*storage_.text);
    case Form::digest:
        break;
    }
    // A digest's bytes are as good as any hash of them.
    std::size_t value = 0;
    std::memcpy(&value, storage_.digest.data(), sizeof(value));
    return value;
}

bool operator==(const DigestText& left, const DigestText& right) noexcept
{
    if (left.form_ != right.form_) {
        return false;
    }
    switch (left.form_) {
    case DigestText::Form::empty:
    case DigestText::Form::absent:
        return true;
    case DigestText::Form::digest:
        return left.storage_.digest == right.storage_.digest;
    case DigestText::Form::text:
        return *left.storage_.text == *right.storage_.text;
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

void PrintTo(const OptionalDigestText& text, std::ostream* stream)
{
    if (text) {
        PrintTo(text.text_, stream);
    } else {
        *stream << "nullopt";
    }
}

} // namespace quillarbor::base
