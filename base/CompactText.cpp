#include "base/CompactText.h"

#define ZDICT_STATIC_LINKING_ONLY
#include <zdict.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace quillarbor::base {

namespace {

// zstd at its first level: it keeps clipboard texts about 30% smaller than LZ4 does, for about
// four times LZ4's processor time when a history loads. The load runs beside the first frames,
// on several threads, so the memory is worth more.
constexpr int compressionLevel = 1;
// A compressed text must save at least this share of its length (1/8) to be kept compressed:
// short of that, reading it is not worth the time.
constexpr std::size_t leastSavingShift = 3;
constexpr std::size_t frameLengthBytes = sizeof(std::uint32_t);

struct CompressionContextFree {
    void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};
struct DecompressionContextFree {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

// A dictionary of this size learns what a history's texts share; larger ones kept texts no
// smaller in trials on clipboard-like texts and source code, and took longer to learn.
constexpr std::size_t dictionaryCapacity = 16 * 1024;
// Fewer samples, or fewer bytes of them, teach a dictionary too little to be worth its tables.
constexpr std::size_t leastSamples = 64;
constexpr std::size_t leastSampleBytes = 32 * 1024;
// Enough to learn from (a few hundred kilobytes) in some tens of milliseconds.
constexpr std::size_t mostSampleBytes = 1024 * 1024;

// The learnt dictionary, ready for both directions. Never freed: any text anywhere may need it.
struct Dictionary {
    ZSTD_CDict* compression = nullptr;
    ZSTD_DDict* decompression = nullptr;
};

std::atomic<const Dictionary*> learnt { nullptr };

// One per thread, made once: a context holds tables too large to set up for each text.
ZSTD_CCtx* compressionContext()
{
    thread_local std::unique_ptr<ZSTD_CCtx, CompressionContextFree> context = [] {
        std::unique_ptr<ZSTD_CCtx, CompressionContextFree> made(ZSTD_createCCtx());
        if (made) {
            ZSTD_CCtx_setParameter(made.get(), ZSTD_c_compressionLevel, compressionLevel);
            // The text's length is kept beside the frame already.
            ZSTD_CCtx_setParameter(made.get(), ZSTD_c_contentSizeFlag, 0);
            ZSTD_CCtx_setParameter(made.get(), ZSTD_c_checksumFlag, 0);
            ZSTD_CCtx_setParameter(made.get(), ZSTD_c_dictIDFlag, 0);
        }
        return made;
    }();
    return context.get();
}

// Decompresses `frame` into `size` bytes at `into`. Our own frame failing to give back its
// text means memory was overwritten: nothing sensible can be read from it.
void decompress(std::string_view frame, char* into, std::size_t size, bool withDictionary)
{
    thread_local std::unique_ptr<ZSTD_DCtx, DecompressionContextFree> context(ZSTD_createDCtx());
    const Dictionary* dictionary = withDictionary ? learnt.load(std::memory_order_acquire) : nullptr;
    if (withDictionary && (!dictionary || !context)) {
        throw std::runtime_error("A compressed text could not be read back.");
    }
    const std::size_t made = dictionary ? ZSTD_decompress_usingDDict(context.get(), into, size, frame.data(),
                                 frame.size(), dictionary->decompression)
        : context ? ZSTD_decompressDCtx(context.get(), into, size, frame.data(), frame.size())
                  : ZSTD_decompress(into, size, frame.data(), frame.size());
    if (ZSTD_isError(made) || made != size) {
        throw std::runtime_error("A compressed text could not be read back.");
    }
}

} // namespace

bool CompactText::learnDictionary(std::span<const std::string> samples)
{
    if (hasDictionary()) {
        return false;
    }
    std::string joined;
    std::vector<std::size_t> sizes;
    for (const std::string& sample : samples) {
        // What would be kept as it is teaches nothing about what is compressed.
        if (sample.size() < compressedFromBytes || sample.size() >= keptWholeFromBytes) {
            continue;
        }
        if (joined.size() + sample.size() > mostSampleBytes) {
            break;
        }
        joined += sample;
        sizes.push_back(sample.size());
    }
    if (sizes.size() < leastSamples || joined.size() < leastSampleBytes) {
        return false;
    }
    std::string dictionary(dictionaryCapacity, '\0');
    // Fixed parameters rather than a search for the best: learning then takes a fraction of
    // the time, for a dictionary as good on these texts.
    ZDICT_fastCover_params_t parameters {};
    parameters.k = 200;
    parameters.d = 8;
    parameters.f = 20;
    parameters.accel = 1;
    parameters.zParams.compressionLevel = compressionLevel;
    const std::size_t made = ZDICT_trainFromBuffer_fastCover(dictionary.data(), dictionary.size(),
        joined.data(), sizes.data(), static_cast<unsigned>(sizes.size()), parameters);
    if (ZDICT_isError(made)) {
        return false;
    }
    auto ready = std::make_unique<Dictionary>();
    ready->compression = ZSTD_createCDict(dictionary.data(), made, compressionLevel);
    ready->decompression = ZSTD_createDDict(dictionary.data(), made);
    const Dictionary* none = nullptr;
    if (ready->compression && ready->decompression
        && learnt.compare_exchange_strong(none, ready.get(), std::memory_order_acq_rel)) {
        ready.release();
        return true;
    }
    ZSTD_freeCDict(ready->compression);
    ZSTD_freeDDict(ready->decompression);
    return false;
}

CompactText CompactText::fromSource(std::size_t size, std::shared_ptr<const TextSource> source)
{
    CompactText text;
    if (source) {
        text.block_ = new std::shared_ptr<const TextSource>(std::move(source));
        text.form_ = size | sourceFlag;
    }
    return text;
}

const TextSource* CompactText::source() const noexcept
{
    return isInSource() ? static_cast<const std::shared_ptr<const TextSource>*>(block_)->get() : nullptr;
}

std::string_view CompactText::sourceStart() const noexcept
{
    return source()->start();
}

std::size_t CompactText::heldBytes() const noexcept
{
    if (!block_) {
        return 0;
    }
    if (isInSource()) {
        return source()->start().size();
    }
    if (heldAsString()) {
        return static_cast<const std::string*>(block_)->capacity();
    }
    return isCompressed() ? frameLengthBytes + stored().size() : size();
}

bool CompactText::hasDictionary() noexcept
{
    return learnt.load(std::memory_order_acquire) != nullptr;
}

CompactText::CompactText(std::string&& text)
{
    // A buffer with much room to spare would keep it for the text's lifetime: copied then.
    if (text.size() < keptWholeFromBytes || text.capacity() - text.size() > text.size() / 8) {
        assign(text);
        std::string().swap(text);
        return;
    }
    block_ = new std::string(std::move(text));
    form_ = static_cast<const std::string*>(block_)->size();
    text.clear();
}

CompactText::CompactText(const CompactText& other) : form_(other.form_)
{
    if (!other.block_) {
        return;
    }
    if (other.isInSource()) {
        block_ = new std::shared_ptr<const TextSource>(
            *static_cast<const std::shared_ptr<const TextSource>*>(other.block_));
        return;
    }
    if (other.heldAsString()) {
        block_ = new std::string(*static_cast<const std::string*>(other.block_));
        return;
    }
    const std::string_view stored = other.stored();
    const std::size_t bytes = other.isCompressed() ? frameLengthBytes + stored.size() : stored.size();
    block_ = new char[bytes];
    std::memcpy(block_, other.block_, bytes);
}

void CompactText::release() noexcept
{
    if (isInSource()) {
        delete static_cast<std::shared_ptr<const TextSource>*>(block_);
    } else if (heldAsString()) {
        delete static_cast<std::string*>(block_);
    } else {
        delete[] static_cast<char*>(block_);
    }
    block_ = nullptr;
    form_ = 0;
}

CompactText& CompactText::operator=(const CompactText& other)
{
    if (this != &other) {
        *this = CompactText(other);
    }
    return *this;
}

void CompactText::assign(std::string_view text)
{
    release();
    if (text.size() >= keptWholeFromBytes) {
        block_ = new std::string(text);
        form_ = text.size();
        return;
    }
    if (text.size() >= compressedFromBytes && text.size() < keptWholeFromBytes) {
        // Compressed here first: the block is then made at the frame's own length.
        thread_local std::vector<char> scratch;
        scratch.resize(std::max(scratch.size(), ZSTD_compressBound(text.size())));
        ZSTD_CCtx* context = compressionContext();
        const Dictionary* dictionary = learnt.load(std::memory_order_acquire);
        if (context != nullptr) {
            ZSTD_CCtx_refCDict(context, dictionary ? dictionary->compression : nullptr);
        }
        const std::size_t compressed = context == nullptr
            ? 0
            : ZSTD_compress2(context, scratch.data(), scratch.size(), text.data(), text.size());
        const std::size_t frame = ZSTD_isError(compressed) ? 0 : compressed;
        if (frame > 0 && frameLengthBytes + frame <= text.size() - (text.size() >> leastSavingShift)) {
            char* block = new char[frameLengthBytes + frame];
            const auto length = static_cast<std::uint32_t>(frame);
            std::memcpy(block, &length, frameLengthBytes);
            std::memcpy(block + frameLengthBytes, scratch.data(), frame);
            block_ = block;
            form_ = text.size() | compressedFlag | (dictionary ? dictionaryFlag : 0);
            return;
        }
    }
    // Never null, even for an empty text: null is absent.
    char* block = new char[text.size()];
    std::memcpy(block, text.data(), text.size());
    block_ = block;
    form_ = text.size();
}

std::string_view CompactText::stored() const noexcept
{
    if (!block_ || isInSource()) {
        return {};
    }
    if (heldAsString()) {
        return *static_cast<const std::string*>(block_);
    }
    const auto* block = static_cast<const char*>(block_);
    if (!isCompressed()) {
        return { block, size() };
    }
    std::uint32_t length = 0;
    std::memcpy(&length, block, frameLengthBytes);
    return { block + frameLengthBytes, length };
}

std::string CompactText::value() const
{
    if (!block_) {
        throw std::bad_optional_access();
    }
    if (isInSource()) {
        std::string text;
        view(text);
        return text;
    }
    if (!isCompressed()) {
        return std::string(stored());
    }
    std::string text;
    text.resize_and_overwrite(size(), [&](char* into, std::size_t) {
        decompress(stored(), into, size(), usesDictionary());
        return size();
    });
    return text;
}

std::string CompactText::value_or(std::string_view fallback) const
{
    return block_ ? value() : std::string(fallback);
}

std::optional<std::string> CompactText::optional() const
{
    return block_ ? std::optional<std::string>(value()) : std::nullopt;
}

std::string_view CompactText::view(std::string& buffer) const
{
    if (isInSource()) {
        buffer.clear();
        buffer.reserve(size());
        const bool read = source()->read([&](std::string_view piece) {
            buffer.append(piece);
            return true;
        });
        if (!read || buffer.size() != size()) {
            // Half a text would be pasted or shown as if it were the whole.
            buffer.clear();
            std::string().swap(buffer);
        }
        return buffer;
    }
    if (!isCompressed()) {
        return stored();
    }
    // The length the operation is handed may be the grown capacity, not the length asked
    // for (libstdc++ 12, when a reused buffer grows): the text's own length is what counts.
    buffer.resize_and_overwrite(size(), [&](char* into, std::size_t) {
        decompress(stored(), into, size(), usesDictionary());
        return size();
    });
    return buffer;
}

std::string_view CompactText::prefix(std::string& buffer, std::size_t bytes) const
{
    if (!isInSource()) {
        return view(buffer).substr(0, bytes);
    }
    const TextSource& from = *source();
    if (from.start().size() >= std::min(bytes, size())) {
        return from.start().substr(0, bytes);
    }
    buffer.clear();
    const bool read = from.read([&](std::string_view piece) {
        buffer.append(piece.substr(0, bytes - buffer.size()));
        return buffer.size() < bytes;
    });
    if (!read) {
        buffer.clear();
    }
    return buffer;
}

bool operator==(const CompactText& left, const CompactText& right)
{
    if (left.has_value() != right.has_value() || left.size() != right.size()) {
        return false;
    }
    if (left.isInSource() && right.isInSource() && left.source()->sameAs(*right.source())) {
        return true;
    }
    if (!left.isInSource() && left.form_ == right.form_ && left.stored() == right.stored()) {
        return true;
    }
    // Different stored forms of one length: compare the texts themselves rather than rely on
    // the compressor making one frame of one text.
    std::string leftBuffer;
    std::string rightBuffer;
    return left.view(leftBuffer) == right.view(rightBuffer);
}

void PrintTo(const CompactText& text, std::ostream* stream)
{
    if (!text) {
        *stream << "(absent)";
        return;
    }
    if (text.isInSource()) {
        *stream << "(" << text.size() << " bytes in a source)";
        return;
    }
    std::string buffer;
    *stream << '"' << text.view(buffer) << '"' << (text.isCompressed() ? " (compressed)" : "");
}

} // namespace quillarbor::base
