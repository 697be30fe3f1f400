#include "app/history/StoredPayloadText.h"

#include "base/Log.h"
#include "base/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace quillarbor {

namespace {

constexpr std::size_t chunkBytes = 1024 * 1024;
constexpr std::size_t pieceBytes = 1024 * 1024;

// The payload of one row, read a chunk at a time as a JSON text is walked.
class PayloadCursor {
public:
    explicit PayloadCursor(sqlite3_blob* blob)
        : blob_(blob), total_(static_cast<std::size_t>(sqlite3_blob_bytes(blob)))
    { }

    bool failed() const { return failed_; }
    int peek()
    {
        if (at_ == chunk_.size() && !fill()) {
            return -1;
        }
        return static_cast<unsigned char>(chunk_[at_]);
    }
    int next()
    {
        const int c = peek();
        if (c >= 0) {
            ++at_;
        }
        return c;
    }
    void skipSpace()
    {
        for (int c = peek(); c == ' ' || c == '\n' || c == '\r' || c == '\t'; c = peek()) {
            ++at_;
        }
    }
    bool expect(char wanted)
    {
        skipSpace();
        return next() == wanted;
    }
    // The rest of the current chunk, for a caller that takes many bytes at once.
    std::string_view available()
    {
        if (at_ == chunk_.size() && !fill()) {
            return {};
        }
        return std::string_view(chunk_).substr(at_);
    }
    void advance(std::size_t bytes) { at_ += bytes; }

    // After the opening quote: up to the closing one.
    bool skipString()
    {
        while (true) {
            const std::string_view rest = available();
            if (rest.empty()) {
                return false;
            }
            const std::size_t stop = rest.find_first_of("\"\\");
            if (stop == std::string_view::npos) {
                advance(rest.size());
                continue;
            }
            advance(stop + 1);
            if (rest[stop] == '"') {
                return true;
            }
            if (next() < 0) {
                return false;
            }
        }
    }
    // After the opening quote: a member's name, which the payload's coder writes plainly.
    std::optional<std::string> readName()
    {
        std::string name;
        for (int c = next(); c != '"'; c = next()) {
            if (c < 0 || name.size() > 64) {
                return std::nullopt;
            }
            if (c == '\\') {
                c = next();
            }
            name += static_cast<char>(c);
        }
        return name;
    }
    bool skipValue()
    {
        skipSpace();
        const int first = peek();
        if (first == '"') {
            ++at_;
            return skipString();
        }
        if (first == '{' || first == '[') {
            int depth = 0;
            do {
                const int c = next();
                if (c < 0) {
                    return false;
                }
                if (c == '"' && !skipString()) {
                    return false;
                }
                depth += c == '{' || c == '[' ? 1 : c == '}' || c == ']' ? -1 : 0;
            } while (depth > 0);
            return true;
        }
        for (int c = peek(); c >= 0 && c != ',' && c != '}' && c != ']'; c = peek()) {
            ++at_;
        }
        return peek() >= 0;
    }
    // At an object: into the value of its member `name`.
    bool enterMember(std::string_view name)
    {
        if (!expect('{')) {
            return false;
        }
        skipSpace();
        if (peek() == '}') {
            return false;
        }
        while (true) {
            if (!expect('"')) {
                return false;
            }
            std::optional<std::string> key = readName();
            if (!key || !expect(':')) {
                return false;
            }
            if (*key == name) {
                skipSpace();
                return true;
            }
            if (!skipValue() || !expect(',')) {
                return false;
            }
        }
    }
    // At an array: into its element `index`.
    bool enterElement(std::size_t index)
    {
        if (!expect('[')) {
            return false;
        }
        for (std::size_t k = 0; k < index; ++k) {
            if (!skipValue() || !expect(',')) {
                return false;
            }
        }
        skipSpace();
        return peek() >= 0 && peek() != ']';
    }

private:
    bool fill()
    {
        if (offset_ >= total_) {
            return false;
        }
        const std::size_t bytes = std::min(chunkBytes, total_ - offset_);
        chunk_.resize(bytes);
        if (sqlite3_blob_read(blob_, chunk_.data(), static_cast<int>(bytes), static_cast<int>(offset_))
            != SQLITE_OK) {
            failed_ = true;
            chunk_.clear();
            return false;
        }
        offset_ += bytes;
        at_ = 0;
        return true;
    }

    sqlite3_blob* blob_;
    std::size_t total_;
    std::size_t offset_ = 0;
    std::string chunk_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

int hexValue(int c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::uint32_t> readHex4(PayloadCursor& cursor)
{
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = hexValue(cursor.next());
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// After the opening quote: the string's body to `piece`, as stored or decoded.
bool streamBody(PayloadCursor& cursor, bool escaped, const std::function<bool(std::string_view)>& piece)
{
    std::string out;
    auto flush = [&] {
        if (out.empty()) {
            return true;
        }
        const bool more = piece(out);
        out.clear();
        return more;
    };
    while (true) {
        const std::string_view rest = cursor.available();
        if (rest.empty()) {
            return false;
        }
        const std::size_t stop = rest.find_first_of("\"\\");
        const std::string_view plain = rest.substr(0, std::min(stop, rest.size()));
        out += plain;
        cursor.advance(plain.size());
        if (out.size() >= pieceBytes && !flush()) {
            return true;
        }
        if (stop == std::string_view::npos) {
            continue;
        }
        cursor.advance(1);
        if (rest[stop] == '"') {
            flush();
            return true;
        }
        const int kind = cursor.next();
        if (kind < 0) {
            return false;
        }
        if (escaped) {
            out += '\\';
            out += static_cast<char>(kind);
            continue;
        }
        switch (kind) {
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::optional<std::uint32_t> code = readHex4(cursor);
            if (!code) {
                return false;
            }
            if (*code >= 0xD800 && *code < 0xDC00) {
                if (cursor.next() != '\\' || cursor.next() != 'u') {
                    return false;
                }
                std::optional<std::uint32_t> low = readHex4(cursor);
                if (!low || *low < 0xDC00 || *low >= 0xE000) {
                    return false;
                }
                *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
            }
            base::appendUtf8(out, *code);
            break;
        }
        default:
            out += static_cast<char>(kind);
            break;
        }
    }
}

struct ConnectionClose {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
struct BlobClose {
    void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};

} // namespace

StoredPayloadText::StoredPayloadText(std::filesystem::path file, base::Uuid entry, std::size_t item,
    std::size_t representation, std::string start)
    : file_(std::move(file)), entry_(entry), item_(item), representation_(representation),
      start_(std::move(start))
{ }

bool StoredPayloadText::sameAs(const base::TextSource& other) const
{
    const auto* stored = dynamic_cast<const StoredPayloadText*>(&other);
    return stored != nullptr && stored->entry_ == entry_ && stored->item_ == item_
        && stored->representation_ == representation_ && stored->file_ == file_;
}

bool StoredPayloadText::read(const std::function<bool(std::string_view)>& piece) const
{
    return readBody(false, piece);
}

bool StoredPayloadText::readEscaped(const std::function<bool(std::string_view)>& piece) const
{
    return readBody(true, piece);
}

std::optional<std::size_t> StoredPayloadText::escapedBytes() const
{
    std::size_t bytes = 0;
    if (!readBody(true, [&](std::string_view body) {
            bytes += body.size();
            return true;
        })) {
        return std::nullopt;
    }
    return bytes;
}

bool StoredPayloadText::readBody(bool escaped, const std::function<bool(std::string_view)>& piece) const
{
    sqlite3* opened = nullptr;
    const int status
        = sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, ConnectionClose> connection(opened);
    if (status != SQLITE_OK) {
        base::log::error(base::LogCategory::Capture, "A large text could not be read back: {}",
            opened != nullptr ? sqlite3_errmsg(opened) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(opened, 2000);
    sqlite3_int64 rowid = 0;
    {
        sqlite3_stmt* found = nullptr;
        const std::string id = entry_.upperString();
        if (sqlite3_prepare_v2(
                opened, "SELECT rowid FROM clipboard_entries WHERE id = ?;", -1, &found, nullptr)
                != SQLITE_OK
            || sqlite3_bind_text(found, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT)
                != SQLITE_OK
            || sqlite3_step(found) != SQLITE_ROW) {
            sqlite3_finalize(found);
            base::log::error(
                base::LogCategory::Capture, "A large text could not be read back: its entry is gone");
            return false;
        }
        rowid = sqlite3_column_int64(found, 0);
        sqlite3_finalize(found);
    }
    sqlite3_blob* handle = nullptr;
    if (sqlite3_blob_open(opened, "main", "clipboard_entries", "payload", rowid, 0, &handle) != SQLITE_OK) {
        sqlite3_blob_close(handle);
        base::log::error(
            base::LogCategory::Capture, "A large text could not be read back: {}", sqlite3_errmsg(opened));
        return false;
    }
    std::unique_ptr<sqlite3_blob, BlobClose> blob(handle);
    PayloadCursor cursor(handle);
    const bool found = cursor.enterMember("items") && cursor.enterElement(item_)
        && cursor.enterMember("representations") && cursor.enterElement(representation_)
        && cursor.enterMember("inlineText") && cursor.next() == '"';
    if (!found || !streamBody(cursor, escaped, piece) || cursor.failed()) {
        base::log::error(
            base::LogCategory::Capture, "A large text could not be read back from its entry's row");
        return false;
    }
    return true;
}

bool holdsLargeTexts(const ClipboardEntry& entry)
{
    for (const ClipboardItem& item : entry.items) {
        for (const ClipboardRepresentation& representation : item.representations) {
            if (representation.inlineText.size() >= textsReadBackFromBytes
                && !representation.inlineText.isInSource()) {
                return true;
            }
        }
    }
    return false;
}

void readLargeTextsFromRow(ClipboardEntry& entry, const std::filesystem::path& file)
{
    if (file.empty()) {
        return;
    }
    for (std::size_t i = 0; i < entry.items.size(); ++i) {
        ClipboardRepresentations& representations = entry.items[i].representations;
        for (std::size_t j = 0; j < representations.size(); ++j) {
            base::CompactText& text = representations[j].inlineText;
            if (text.size() < textsReadBackFromBytes || text.isInSource()) {
                continue;
            }
            std::string buffer;
            const std::string_view whole = text.view(buffer);
            std::string start(whole.substr(0, StoredPayloadText::keptStartBytes));
            text = base::CompactText::fromSource(text.size(),
                std::make_shared<const StoredPayloadText>(file, entry.id, i, j, std::move(start)));
        }
    }
}

} // namespace quillarbor
