#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quillarbor::base {

// Where a text too large to keep in memory is read from when it is needed (a row of the
// history's database). Shared by every copy of the text that names it; read from any thread.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Hands `piece` the text from its start, in order, until it ends or `piece` returns false.
    // False when it could not be read as far as that.
    virtual bool read(const std::function<bool(std::string_view)>& piece) const = 0;
    // The text's first bytes, kept in memory for the titles and glimpses asked for often.
    virtual std::string_view start() const = 0;
    // Whether `other` reads the very same stored text.
    virtual bool sameAs(const TextSource& other) const = 0;
};

// An optional text as records held by the ten thousand keep it: two words wide, with a text
// of a few hundred bytes or more kept compressed (zstd) when that saves enough. Clipboard
// texts take most of a large history's memory, and only a few of them are read at a time (a
// preview, a paste), so the rest may as well sit compressed. Reading gives the exact bytes
// back, whatever they are (invalid UTF-8, NUL bytes), at the cost of decompressing: read a
// text once where it is needed rather than in a loop. Copies are deep and cheap (the stored
// form is copied as it is). Safe to read from several threads at once, like a std::string.
// A huge text handed over as a std::string rvalue is taken over as it is, never copied: a
// copy of hundreds of megabytes is then held once on its way into the history.
class CompactText {
public:
    // Shorter texts are kept as they are: compressing them would save little, and most
    // accessors read short texts (titles, links).
    static constexpr std::size_t compressedFromBytes = 256;
    // Huge texts are kept as they are too, so that reading one (a preview, a save streamed
    // into the database) never takes more than a moment to decompress; they are rare.
    static constexpr std::size_t keptWholeFromBytes = 1024 * 1024;

    // Texts compressed from then on, on every thread, share a dictionary learnt from `samples`:
    // texts much like those to come, such as a history's newest. One user's clipboard texts
    // have much in common (languages, projects, links), and a text of a few hundred bytes
    // compressed alone spends much of its frame describing what the dictionary already holds.
    // Learnt once in a process, and kept to its end: texts compressed with it may live
    // anywhere. False when one is in use already or the samples are too few to learn from.
    static bool learnDictionary(std::span<const std::string> samples);
    static bool hasDictionary() noexcept;

    // A text of `size` bytes kept by `source` rather than here: reading it reads the source,
    // so read only its start (prefix()) where a glimpse will do.
    static CompactText fromSource(std::size_t size, std::shared_ptr<const TextSource> source);

    CompactText() noexcept = default;
    CompactText(std::nullopt_t) noexcept { }
    CompactText(std::string_view text) { assign(text); }
    CompactText(const std::string& text) { assign(text); }
    // A huge text's buffer is taken over; a shorter one is read as from a view. `text` is
    // left empty either way.
    CompactText(std::string&& text);
    CompactText(const char* text) { assign(text); }
    CompactText(const std::optional<std::string>& text)
    {
        if (text) {
            assign(*text);
        }
    }
    CompactText(const CompactText& other);
    CompactText(CompactText&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)), form_(std::exchange(other.form_, 0))
    { }
    CompactText& operator=(const CompactText& other);
    CompactText& operator=(CompactText&& other) noexcept
    {
        if (this != &other) {
            release();
            block_ = std::exchange(other.block_, nullptr);
            form_ = std::exchange(other.form_, 0);
        }
        return *this;
    }
    ~CompactText() { release(); }

    bool has_value() const noexcept { return block_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    // The text's length in bytes without reading it; 0 when absent.
    std::size_t size() const noexcept
    {
        return static_cast<std::size_t>(form_ & ~(compressedFlag | dictionaryFlag | sourceFlag));
    }
    bool empty() const noexcept { return size() == 0; }
    // Whether the text is kept compressed (for tests and measurements).
    bool isCompressed() const noexcept { return (form_ & compressedFlag) != 0; }
    // Whether it was compressed with the learnt dictionary (for tests and measurements).
    bool usesDictionary() const noexcept { return (form_ & dictionaryFlag) != 0; }
    // Whether the text is read from a source when needed rather than held here.
    bool isInSource() const noexcept { return (form_ & sourceFlag) != 0; }
    // That source; null for a text held here.
    const TextSource* source() const noexcept;
    // The bytes its block holds, without the allocator's own (for tests and measurements).
    std::size_t heldBytes() const noexcept;

    // The whole text. Throws std::bad_optional_access when absent.
    std::string value() const;
    std::string value_or(std::string_view fallback) const;
    std::optional<std::string> optional() const;
    // The text without a copy when it is kept as it is, otherwise decompressed (or read from
    // its source) into `buffer`; valid while both live unchanged. Empty when absent, and when
    // its source can no longer be read.
    std::string_view view(std::string& buffer) const;
    // At most the first `bytes` bytes of the text (possibly ending inside a character), read
    // without the rest where the text sits in a source; otherwise as view() gives them.
    std::string_view prefix(std::string& buffer, std::size_t bytes) const;
    // The whole text, or for a text in a source the start it keeps in memory: what titles and
    // other glimpses of a text of any size read without touching the source.
    std::string_view glimpse(std::string& buffer) const
    {
        return isInSource() ? sourceStart() : view(buffer);
    }

    void reset() noexcept { release(); }

    // Equal texts, or both absent; compares the stored forms when it can.
    friend bool operator==(const CompactText& left, const CompactText& right);
    // Prints the text, for test failures.
    friend void PrintTo(const CompactText& text, std::ostream* stream);

private:
    static constexpr std::uint64_t compressedFlag = std::uint64_t { 1 } << 63;
    // Beside compressedFlag: the frame needs the learnt dictionary to be read.
    static constexpr std::uint64_t dictionaryFlag = std::uint64_t { 1 } << 62;
    // The block is a std::shared_ptr<const TextSource>.
    static constexpr std::uint64_t sourceFlag = std::uint64_t { 1 } << 61;

    void assign(std::string_view text);
    void release() noexcept;
    std::string_view sourceStart() const noexcept;
    // Whether the block is a std::string: so is every huge text, taken over or copied.
    bool heldAsString() const noexcept
    {
        return !isCompressed() && !isInSource() && size() >= keptWholeFromBytes;
    }
    // The bytes kept: the text itself, or its compressed frame.
    std::string_view stored() const noexcept;

    // Null when absent. A huge text's std::string; a text in a source's shared pointer to it;
    // otherwise a char array holding the text,
    // or a 4-byte frame length and the compressed frame.
    void* block_ = nullptr;
    // The text's length, and compressedFlag when the block holds a frame (with dictionaryFlag
    // when the frame was made with the dictionary).
    std::uint64_t form_ = 0;
};

} // namespace quillarbor::base
