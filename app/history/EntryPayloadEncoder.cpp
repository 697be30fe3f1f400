#include "app/history/EntryPayloadEncoder.h"

#include "app/entry/TextFolding.h"
#include "app/history/HistoryDatabase_p.h"
#include "app/history/HistorySearchIndex.h"
#include "app/history/StoredPayloadText.h"
#include "base/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarbor {

using namespace historydb;

namespace {

// From this length on, an inline text is streamed into its row rather than copied into the
// payload; it is escaped this much at a time.
constexpr std::size_t splicedTextBytes = 1024 * 1024;
constexpr std::size_t escapedPieceBytes = 1024 * 1024;
// A payload is held up to this length; the items that would take it further are written into
// the row as it is written.
constexpr std::size_t heldPayloadBytes = 1024 * 1024;
// A spliced text is read in place, which a compressed one could not be.
static_assert(splicedTextBytes >= base::CompactText::keptWholeFromBytes);
// A text read back from its row is always spliced, never copied into the payload.
static_assert(textsReadBackFromBytes >= splicedTextBytes);

void appendEscaped(std::string& out, std::string_view text)
{
    constexpr char digits[] = "0123456789abcdef";
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // Whether any of the eight bytes is below `limit` (at most 128), or is zero.
    auto hasBelow = [](std::uint64_t word, std::uint64_t limit) {
        return ((word - ones * limit) & ~word & highs) != 0;
    };
    std::size_t plainFrom = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Eight plain bytes at a time: a copy of hundreds of megabytes is escaped on its way in.
        for (std::uint64_t word = 0; at + sizeof word <= text.size(); at += sizeof word) {
            std::memcpy(&word, text.data() + at, sizeof word);
            if (hasBelow(word, 0x20) || hasBelow(word ^ (ones * '"'), 1)
                || hasBelow(word ^ (ones * '\\'), 1)) {
                break;
            }
        }
        if (at == text.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') {
            continue;
        }
        out.append(text.substr(plainFrom, at - plainFrom));
        plainFrom = at + 1;
        out += '\\';
        switch (byte) {
        case '"':
        case '\\':
            out += static_cast<char>(byte);
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += "u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
            break;
        }
    }
    out.append(text.substr(plainFrom));
}

// Hands `write` the text as the body of a JSON string, escaped exactly as the payload's coder
// escapes it, a piece at a time, without the quotes. The coder's own escaping took seconds for
// a copy of hundreds of megabytes, on each of the two passes (measuring, writing).
template<typename Write> HistoryDatabaseResult<void> forEachEscapedPiece(std::string_view text, Write write)
{
    if (!base::isValidUtf8(text)) {
        // Refused as the coder refuses it, with its message.
        HistoryDatabaseResult<std::string> escaped = encodedPayload(base::Json(std::string(text)));
        return escaped ? HistoryDatabaseResult<void>() : std::unexpected(escaped.error());
    }
    std::string piece;
    for (std::size_t at = 0; at < text.size(); at += escapedPieceBytes) {
        piece.clear();
        appendEscaped(piece, text.substr(at, escapedPieceBytes));
        if (auto written = write(std::string_view(piece)); !written) {
            return written;
        }
    }
    return {};
}

// The text a splice of `encoded` stands for, when the entry still holds it.
const base::CompactText* splicedText(const ClipboardEntry& entry, const EncodedEntry::Splice& splice)
{
    if (splice.item >= entry.items.size()
        || splice.representation >= entry.items[splice.item].representations.size()) {
        return nullptr;
    }
    const base::CompactText& text
        = entry.items[splice.item].representations[splice.representation].inlineText;
    if (!text || text.size() != splice.textBytes) {
        return nullptr;
    }
    return &text;
}

// A text read back from a row is written into the new row as that row holds it, escaped
// already: decoding and escaping it again would only cost time.
const StoredPayloadText* storedForm(const base::CompactText& text)
{
    return dynamic_cast<const StoredPayloadText*>(text.source());
}

// Hands `write` the text as the body of its JSON string, a piece at a time.
template<typename Write>
HistoryDatabaseResult<void> forEachEscapedPiece(const base::CompactText& text, Write write)
{
    if (const StoredPayloadText* stored = storedForm(text)) {
        HistoryDatabaseResult<void> result;
        const bool read = stored->readEscaped([&](std::string_view piece) {
            result = write(piece);
            return result.has_value();
        });
        if (!result) {
            return result;
        }
        if (!read) {
            return std::unexpected(
                HistoryDatabaseError { Kind::execute, "A large text could not be read back." });
        }
        return {};
    }
    std::string buffer;
    return forEachEscapedPiece(text.view(buffer), write);
}

} // namespace

HistoryDatabaseError EntryPayloadEncoder::changedWhileWritten()
{
    return HistoryDatabaseError { Kind::encoding, "The entry changed while it was written." };
}

bool EntryPayloadEncoder::fits(const ClipboardEntry& entry, const EncodedEntry& encoded)
{
    return encoded.id == entry.id
        && (!encoded.streamedItems || encoded.streamedItems->itemCount == entry.items.size())
        && std::ranges::all_of(encoded.splices,
            [&](const EncodedEntry::Splice& splice) { return splicedText(entry, splice) != nullptr; });
}

std::size_t EncodedEntry::payloadBytes() const
{
    std::size_t bytes = payload.size();
    for (const Splice& splice : splices) {
        bytes += splice.escapedBytes + splice.following.size();
    }
    if (streamedItems) {
        bytes += streamedItems->bytes + streamedItems->following.size();
    }
    return bytes;
}

HistoryDatabaseResult<EncodedEntry> EntryPayloadEncoder::encode(const ClipboardEntry& entry)
{
    const bool splices = std::ranges::any_of(entry.representations(),
        [](const ClipboardRepresentation* r) { return r->inlineText.size() >= splicedTextBytes; });
    if (!splices) {
        return encodeHoldingPart(entry);
    }

    // Each huge text is written as a marker no text of the entry can hold by chance; the
    // payload is cut at the markers.
    const std::string stem = "quillarbor-spliced-" + Uuid::random().upperString() + "-";
    std::vector<std::pair<std::string, EncodedEntry::Splice>> marked;
    ClipboardEntry shell
        = withTexts(entry, [&](std::size_t item, std::size_t representation, const base::CompactText& text) {
              if (text.size() < splicedTextBytes) {
                  return text;
              }
              std::string marker = stem + std::to_string(marked.size());
              marked.push_back({ marker, EncodedEntry::Splice { item, representation, text.size(), 0, {} } });
              return base::CompactText(marker);
          });
    HistoryDatabaseResult<std::string> payload = encodedPayload(shell);
    if (!payload) {
        return std::unexpected(payload.error());
    }
    std::vector<std::pair<std::size_t, std::size_t>> places; // (position in payload, index in marked)
    for (std::size_t index = 0; index < marked.size(); ++index) {
        const std::string& marker = marked[index].first;
        const std::size_t at = payload->find(marker);
        if (at == std::string::npos || payload->find(marker, at + 1) != std::string::npos) {
            return std::unexpected(
                HistoryDatabaseError { Kind::encoding, "The entry could not be laid out for writing." });
        }
        places.emplace_back(at, index);
    }
    std::ranges::sort(places);

    EncodedEntry encoded { entry.id, payload->substr(0, places.front().first), {}, {}, {} };
    for (std::size_t k = 0; k < places.size(); ++k) {
        auto& [marker, splice] = marked[places[k].second];
        const std::size_t from = places[k].first + marker.size();
        const std::size_t to = k + 1 < places.size() ? places[k + 1].first : payload->size();
        splice.following = payload->substr(from, to - from);
        const base::CompactText& text = *splicedText(entry, splice);
        if (const StoredPayloadText* stored = storedForm(text)) {
            std::optional<std::size_t> bytes = stored->escapedBytes();
            if (!bytes) {
                return std::unexpected(
                    HistoryDatabaseError { Kind::execute, "A large text could not be read back." });
            }
            splice.escapedBytes = *bytes;
        } else {
            std::string buffer;
            const std::string_view whole = text.view(buffer);
            if (!base::isValidUtf8(whole)) {
                HistoryDatabaseResult<void> refused = forEachEscapedPiece(
                    whole, [](std::string_view) { return HistoryDatabaseResult<void>(); });
                return std::unexpected(refused.error());
            }
            splice.escapedBytes = base::jsonEscapedSize(whole);
        }
        encoded.splices.push_back(std::move(splice));
    }
    encoded.foldedSearchContent = foldForSearch(HistorySearchIndex::searchContent(entry));
    return encoded;
}

HistoryDatabaseResult<EncodedEntry> EntryPayloadEncoder::encodeHoldingPart(const ClipboardEntry& entry)
{
    auto failed = [](const base::JsonError& error) {
        return std::unexpected(HistoryDatabaseError { Kind::encoding, error.message });
    };
    base::JsonResult<ClipboardEntryTextFrame> frame
        = clipboardEntryTextFrame(entry, base::JsonCoding::history());
    if (!frame) {
        return failed(frame.error());
    }
    EncodedEntry encoded { entry.id, std::move(frame->head), {}, {}, {} };
    for (std::size_t index = 0; index < entry.items.size(); ++index) {
        // Each item is coded here only to be measured when it goes beyond what is held: the
        // write codes it once more, a piece at a time, rather than this holding them all.
        base::JsonResult<std::string> item
            = clipboardItemText(entry.items[index], base::JsonCoding::history());
        if (!item) {
            return failed(item.error());
        }
        const std::size_t bytes = item->size() + (index > 0 ? 1 : 0);
        if (!encoded.streamedItems && encoded.payload.size() + bytes > heldPayloadBytes) {
            encoded.streamedItems = EncodedEntry::StreamedItems { index, entry.items.size(), 0, {} };
        }
        if (encoded.streamedItems) {
            encoded.streamedItems->bytes += bytes;
            continue;
        }
        if (index > 0) {
            encoded.payload += ',';
        }
        encoded.payload += *item;
    }
    if (encoded.streamedItems) {
        encoded.streamedItems->following = std::move(frame->tail);
    } else {
        encoded.payload += frame->tail;
    }
    encoded.foldedSearchContent = foldForSearch(HistorySearchIndex::searchContent(entry));
    return encoded;
}

HistoryDatabaseResult<void> EntryPayloadEncoder::stream(const ClipboardEntry& entry,
    const EncodedEntry& encoded, const std::function<HistoryDatabaseResult<void>(std::string_view)>& write)
{
    if (auto written = write(encoded.payload); !written) {
        return written;
    }
    for (const EncodedEntry::Splice& splice : encoded.splices) {
        const base::CompactText* text = splicedText(entry, splice);
        if (text == nullptr) {
            return std::unexpected(changedWhileWritten());
        }
        if (auto written = forEachEscapedPiece(*text, write); !written) {
            return written;
        }
        if (auto written = write(splice.following); !written) {
            return written;
        }
    }
    if (const std::optional<EncodedEntry::StreamedItems>& streamed = encoded.streamedItems) {
        if (streamed->itemCount != entry.items.size()) {
            return std::unexpected(changedWhileWritten());
        }
        std::string piece;
        for (std::size_t index = streamed->firstItem; index < entry.items.size(); ++index) {
            base::JsonResult<std::string> item
                = clipboardItemText(entry.items[index], base::JsonCoding::history());
            if (!item) {
                return std::unexpected(HistoryDatabaseError { Kind::encoding, item.error().message });
            }
            if (index > 0) {
                piece += ',';
            }
            piece += *item;
            if (piece.size() >= escapedPieceBytes) {
                if (auto written = write(piece); !written) {
                    return written;
                }
                piece.clear();
            }
        }
        if (auto written = write(piece); !written) {
            return written;
        }
        if (auto written = write(streamed->following); !written) {
            return written;
        }
    }
    return {};
}

} // namespace quillarbor
