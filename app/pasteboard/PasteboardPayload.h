#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/entry/DuplicateIdentity.h"
#include "base/ImageAnalysis.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillarbor {

class AssetStore;

// Each byte flavour read from the pasteboard, and each file read from a file URL, is limited
// to this size; larger ones are left out.
inline constexpr std::int64_t maximumFlavourBytes = 104'857'600;

// Why an entry could not be built.
struct EntryBuildError {
    enum class Kind {
        storage, // the asset store could not store a flavour or file
        remoteFilePending, // a remote-clipboard file is not complete yet; try again later
    };
    Kind kind = Kind::storage;
    std::string message;
    // With `storage`: the system's error number behind it (ENOSPC for a full disk), or 0.
    int errorNumber = 0;

    static EntryBuildError pending()
    {
        return { Kind::remoteFilePending, "The remote clipboard file is not ready yet.", 0 };
    }
    bool operator==(const EntryBuildError&) const = default;
};

// What a caller that holds a picture's pixels already knows of it: the facts its bytes would
// give when decoded, and a thumbnail encoded as PNG.
struct KnownImageFacts {
    base::ImageProperties properties;
    std::string thumbnailPng;
};

// What entry building needs besides the payload; the defaults suit the application.
struct EntryBuildOptions {
    // True when a text is exactly an image-reference block as the application writes it for
    // agents; such a single-item copy is never recorded. Unset: no text is one.
    std::function<bool(std::string_view text)> isImageReferenceBlock;
    // The time a remote-clipboard file's modification is judged against.
    std::function<Date()> now = [] { return std::chrono::system_clock::now(); };
    // Files a file list names, and PDF data, are stored and fingerprinted but not read as
    // images: reading one crafted file can take minutes, and the copy is recorded first.
    // pendingImageAnalyses() then names what is left to read. Remote-clipboard files are
    // always read at once, since whether they are complete depends on it.
    bool deferImageAnalysis = false;
    // For a payload of one picture made from pixels in memory (a capture): its facts, asked
    // once for the image flavour instead of decoding the bytes again. Nothing from it, or an
    // unset function, means the bytes are read as usual.
    std::function<std::optional<KnownImageFacts>()> knownImage = nullptr;
};

// An image representation of a built entry whose facts and thumbnail are still to be read.
struct PendingImageAnalysis {
    Uuid representationID;
    std::filesystem::path original;
    std::string uti;
    bool isOriginalFile = false;
    std::string thumbnailName;
    // The copied file's own name where there is one, for the log.
    std::string name;

    bool operator==(const PendingImageAnalysis&) const = default;
};
std::vector<PendingImageAnalysis> pendingImageAnalyses(const ClipboardEntry& entry);

// One raw read of the pasteboard: every flavour of every item, as text or bytes, nothing on
// disk yet. A plain value, copied freely between threads.
struct PasteboardPayload {
    struct Representation {
        enum class Form { text, data };
        Form form = Form::data;
        std::string uti;
        std::string value; // the text, or the bytes

        static Representation text(std::string uti, std::string value)
        {
            return { Form::text, std::move(uti), std::move(value) };
        }
        static Representation data(std::string uti, std::string bytes)
        {
            return { Form::data, std::move(uti), std::move(bytes) };
        }
        bool isText() const { return form == Form::text; }
        bool operator==(const Representation&) const = default;
    };

    struct Item {
        // Position on the pasteboard; items that yielded nothing are left out, so indexes may
        // have gaps.
        std::int64_t index = 0;
        std::vector<Representation> representations;

        bool operator==(const Item&) const = default;
    };

    Date capturedAt;
    std::optional<SourceApplication> source;
    std::vector<Item> items;
    // Every value found under the operation-identifier type.
    std::set<std::string> operationIDs;

    bool operator==(const PasteboardPayload&) const = default;

    // Stores every byte flavour (and every file a file URL names) in the asset store and
    // returns the entry, or nothing for a single-item image-reference block. A storage failure
    // or an unfinished remote-clipboard file ends the build; files stored before it stay.
    std::expected<std::optional<ClipboardEntry>, EntryBuildError> makeEntry(
        const AssetStore& assetStore, const EntryBuildOptions& options = {}) const&;
    // As above, taking the texts over rather than copying them; the payload's texts are
    // empty afterwards.
    std::expected<std::optional<ClipboardEntry>, EntryBuildError> makeEntry(
        const AssetStore& assetStore, const EntryBuildOptions& options = {}) &&;

private:
    std::expected<std::optional<ClipboardEntry>, EntryBuildError> buildEntry(
        PasteboardPayload* consumed, const AssetStore& assetStore, const EntryBuildOptions& options) const;
};

// The entry's kind from the types of all its representations: file, image (or PDF), link,
// rich text, text, else other, first that applies.
ClipboardKind primaryKind(const std::vector<ClipboardItem>& items);

// Image or PDF.
bool isImageType(std::string_view uti);
// The image format the bytes announce, as an image decoder would name it; nothing for bytes
// that start like no image we read.
std::optional<std::string_view> sniffedImageType(std::string_view bytes);
// The bytes are an image that decodes completely.
bool isDecodableImage(std::string_view bytes);

// The text of a file-URL flavour given as bytes: UTF-8 with NUL characters trimmed from both
// ends; nothing when not UTF-8.
std::optional<std::string> fileURLText(std::string_view bytes);

} // namespace quillarbor
