#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/pasteboard/PasteboardPayload.h"
#include "app/pasteboard/PasteboardSelfWriteTracker.h"

#include <expected>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor::platform {
class Pasteboard;
}

namespace quillarbor {

// What one write will put on the pasteboard, read from the stored originals beforehand so
// the main thread only assembles items.
struct PreparedPasteboardWrite {
    struct Representation {
        PasteboardPayload::Representation payload;
        // SHA-256 text that stands for the value in the expected fingerprint.
        std::string hash;

        bool operator==(const Representation&) const = default;
    };

    // One inner list per pasteboard item; neither the list nor any inner list is empty.
    std::vector<std::vector<Representation>> items;
    Uuid operationID;
    // The bundle identifier all entries declared, or empty.
    std::string declaredSource;

    bool operator==(const PreparedPasteboardWrite&) const = default;
};

// Why a preparation gave nothing to write.
enum class PasteboardWriteFailure {
    // The task asking for the write was cancelled.
    cancelled,
    // A large text of an entry no longer reads back from the history as it was recorded (its
    // row was deleted or changed): the caller writes nothing, so the pasteboard keeps what it
    // holds, and says textNoLongerInHistory.
    textNoLongerInHistory,
};

// Puts the application's copies on the pasteboard. Every item carries the write's operation
// identifier in upper case, and every write returns the result the caller records in the
// watcher's self-write tracker at once. A write that returns nothing is reported by the
// caller as "The item could not be placed on the clipboard."; the pasteboard then still holds
// what it held before.
class PasteboardWriter {
public:
    // Re-encodes image bytes as PNG, for the Quick Panel's paste of an image the entry only
    // holds in another format. Unset: no PNG is added.
    using PngConverter = std::function<std::optional<std::string>(std::string_view bytes)>;

    explicit PasteboardWriter(PngConverter convertToPng = encodePng) : convertToPng_(std::move(convertToPng))
    { }

    // The full-size picture as a PNG: upright, in sRGB and without metadata, so a paste target
    // shows it as the original looks. Nothing for bytes that are no image we decode, or a PNG
    // over the flavour limit.
    static std::optional<std::string> encodePng(std::string_view bytes);

    // Decides what goes on the pasteboard and reads the stored originals; any thread.
    // Nothing for no entries or when no entry has a readable original flavour.
    std::expected<std::optional<PreparedPasteboardWrite>, PasteboardWriteFailure> prepareWrite(
        const std::vector<ClipboardEntry>& entries, bool asPlainText, bool includeImageData,
        std::stop_token stop = {}) const;

    // The writes themselves; main thread.
    std::optional<PasteboardWriteResult> write(
        platform::Pasteboard& pasteboard, const PreparedPasteboardWrite& prepared, Date now) const;
    std::optional<PasteboardWriteResult> writeString(std::string_view text, const Uuid& operationID,
        bool internalHandoff, platform::Pasteboard& pasteboard, Date now) const;
    std::optional<PasteboardWriteResult> writeFileURL(std::string_view absoluteURL, const Uuid& operationID,
        platform::Pasteboard& pasteboard, Date now) const;
    // Takes the pasteboard for a PNG that is still being made: one item with "public.png",
    // whose bytes `provide` gives the first time a reader asks for them, the declared source and
    // the operation identifier, as write() puts them. The PNG's part of the expected fingerprint
    // cannot be known yet; the operation identifier tells the write as ours.
    std::optional<PasteboardWriteResult> writePromisedPng(platform::Pasteboard& pasteboard,
        std::function<std::optional<std::string>()> provide, std::string_view declaredSource,
        const Uuid& operationID, Date now) const;

private:
    PngConverter convertToPng_;
};

} // namespace quillarbor
