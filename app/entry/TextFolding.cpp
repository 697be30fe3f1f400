#include "app/entry/TextFolding.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace quillarbor {

namespace {

// ICU counts in 32-bit offsets; texts longer than that (far beyond any pasteboard flavour
// the capture keeps) are handled by their first 2 GiB.
std::int32_t icuLength(std::string_view text)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

icu::UnicodeString withoutNonspacingMarks(const icu::UnicodeString& text)
{
    // Room for the whole text up front: growing one character at a time reallocates over
    // and over, which made folding most of the cost of rebuilding the search tables.
    icu::UnicodeString kept(text.length(), 0, 0);
    for (std::int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            kept.append(c);
        }
        i += U16_LENGTH(c);
    }
    return kept;
}

// Character boundaries of one thread; creating a break iterator loads rules and costs far
// more than using one, and searches run one at a time on the main thread.
icu::BreakIterator* characterBreaks()
{
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            made.reset();
        }
        return made;
    }();
    return iterator.get();
}

// Calls `visit` with the UTF-8 offset of each character end until it returns false.
template<typename Visit> void forEachCharacterEnd(std::string_view text, Visit visit)
{
    icu::BreakIterator* breaks = characterBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), icuLength(text), &status);
    if (breaks == nullptr || U_FAILURE(status)) {
        utext_close(utext);
        // Without ICU's rules, each code point counts as a character.
        for (std::int32_t i = 0; i < icuLength(text);) {
            UChar32 c;
            U8_NEXT(text.data(), i, icuLength(text), c);
            if (!visit(static_cast<std::size_t>(i))) {
                return;
            }
        }
        return;
    }
    breaks->setText(utext, status);
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next()) {
        if (!visit(static_cast<std::size_t>(end))) {
            break;
        }
    }
    // Leave no pointer to the caller's text behind in the thread's iterator.
    icu::UnicodeString empty;
    breaks->setText(empty);
    utext_close(utext);
}

} // namespace

namespace {

void appendAsciiFolded(std::string& folded, std::string_view text)
{
    // Copied whole, then lowered in place: a loop the compiler can vectorise.
    const std::size_t start = folded.size();
    folded += text;
    char* out = folded.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = out[i];
        out[i] = static_cast<char>(c + ((c >= 'A' && c <= 'Z') ? 'a' - 'A' : 0));
    }
}

// Folds a piece that holds non-ASCII characters through ICU; false when ICU fails.
bool appendUnicodeFolded(std::string& folded, std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* compatibility = icu::Normalizer2::getNFKDInstance(status);
    const icu::Normalizer2* composition = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return false;
    }
    icu::UnicodeString value = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), icuLength(text)));
    value = withoutNonspacingMarks(compatibility->normalize(value, status));
    value.foldCase(U_FOLD_CASE_DEFAULT);
    // Case folding can yield letters with compatibility forms or marks of their own; a
    // second pass keeps folding idempotent, so stored content folded again stays the same.
    value = withoutNonspacingMarks(compatibility->normalize(value, status));
    value = composition->normalize(value, status);
    if (U_FAILURE(status)) {
        return false;
    }
    value.toUTF8String(folded);
    return true;
}

// Short non-ASCII pieces repeat a great deal (accented letters, the words of one script,
// emoji), and each costs four ICU passes; rebuilding the search tables folds tens of
// megabytes of them. Folding is a pure function, so each thread remembers the pieces it
// folded, up to a bound.
bool appendFoldedPiece(std::string& folded, std::string_view piece)
{
    constexpr std::size_t longestRemembered = 48;
    constexpr std::size_t piecesRemembered = 8192;
    if (piece.size() > longestRemembered) {
        return appendUnicodeFolded(folded, piece);
    }
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    thread_local std::unordered_map<std::string, std::string, Hash, std::equal_to<>> remembered;
    if (auto found = remembered.find(piece); found != remembered.end()) {
        folded += found->second;
        return true;
    }
    std::string own;
    if (!appendUnicodeFolded(own, piece)) {
        return false;
    }
    folded += own;
    if (remembered.size() >= piecesRemembered) {
        remembered.clear();
    }
    remembered.emplace(piece, std::move(own));
    return true;
}

} // namespace

std::string foldForSearch(std::string_view text)
{
    // Most history text is ASCII with a few other characters here and there, and going
    // through ICU's UTF-16 strings made folding most of the cost of rebuilding the search
    // tables. So only the non-ASCII runs go through ICU, each with the ASCII character
    // before it. Cutting just before an ASCII character changes nothing: no ASCII character
    // composes with what precedes it, its combining class stops reordering, and case
    // folding and mark removal look at one character at a time. A mark after an ASCII
    // letter stays with that letter.
    std::string folded;
    folded.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t nonAscii = position;
        while (nonAscii < text.size() && static_cast<unsigned char>(text[nonAscii]) < 0x80) {
            ++nonAscii;
        }
        if (nonAscii == text.size()) {
            appendAsciiFolded(folded, text.substr(position));
            break;
        }
        std::size_t pieceStart = nonAscii > position ? nonAscii - 1 : nonAscii;
        appendAsciiFolded(folded, text.substr(position, pieceStart - position));
        std::size_t pieceEnd = nonAscii;
        while (pieceEnd < text.size() && static_cast<unsigned char>(text[pieceEnd]) >= 0x80) {
            ++pieceEnd;
        }
        if (!appendFoldedPiece(folded, text.substr(pieceStart, pieceEnd - pieceStart))) {
            return std::string(text);
        }
        position = pieceEnd;
    }
    return folded;
}

std::size_t graphemeCount(std::string_view text)
{
    std::size_t count = 0;
    forEachCharacterEnd(text, [&count](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::size_t graphemeCount(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    if (limit == 0) {
        return 0;
    }
    forEachCharacterEnd(text, [&count, limit](std::size_t) { return ++count < limit; });
    return count;
}

std::string graphemePrefix(std::string_view text, std::size_t count)
{
    if (count == 0) {
        return {};
    }
    std::size_t seen = 0;
    std::size_t prefixEnd = text.size();
    forEachCharacterEnd(text, [&](std::size_t end) {
        if (++seen == count) {
            prefixEnd = end;
            return false;
        }
        return true;
    });
    return std::string(text.substr(0, prefixEnd));
}

// Unicode's White_Space, which the standard keeps stable. Asked of ICU's property tables, the
// first card's excerpt brought those tables' pages into memory for this alone.
constexpr bool isWhiteSpace(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

std::string trimWhiteSpace(std::string_view text)
{
    auto length = icuLength(text);
    const char* bytes = text.data();

    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !isWhiteSpace(c)) {
            break;
        }
        start = next;
    }

    std::int32_t end = length;
    while (end > start) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !isWhiteSpace(c)) {
            break;
        }
        end = previous;
    }
    return std::string(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

} // namespace quillarbor
