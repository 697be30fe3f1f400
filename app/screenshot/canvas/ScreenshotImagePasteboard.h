#pragma once

#include "app/entry/ClipboardEntry.h"
#include "app/screenshot/document/ScreenshotRepository.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/document/ShotImage.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace quillarbor {

namespace base {
class SerialQueue;
}
namespace platform {
class MainThread;
class Pasteboard;
} // namespace platform
class ScreenshotRepositoryActor;

// Reading images from a pasteboard into a document: whether it holds any, a snapshot of its
// image items taken at once, and the import of a snapshot into the repository's materials,
// off the main thread. Nothing is read without a bound: an item's bytes at most 100 MiB, a
// whole snapshot at most 512 MiB, files only when they are regular files (a FIFO or a device
// is refused unread).
class ScreenshotImagePasteboard {
public:
    static constexpr std::size_t maximumItems = 100;
    static constexpr std::uint64_t maximumItemBytes = 104'857'600;
    static constexpr std::uint64_t maximumSnapshotBytes = 512ULL * 1024 * 1024;

    struct Item {
        // A local image file the item names; read at import.
        std::optional<std::filesystem::path> file;
        // The item's bytes in its first usable image type, when read at the snapshot.
        std::optional<std::string> data;
        // A large flavour still on its way from the program that offers it: called once, off
        // the main thread, at import.
        std::function<std::optional<std::string>()> pendingData;

        bool hasData() const { return data.has_value() || static_cast<bool>(pendingData); }
    };

    struct Snapshot {
        std::vector<Item> items;
        std::optional<SourceApplication> source;
    };

    enum class Failure { interrupted };

    // Why a paste ended: one of the screenshot errors, the pasteboard changing under the
    // snapshot, the system's error reading a file or storing a material, or a cancellation
    // (which is shown nowhere).
    struct Error {
        std::optional<ShotError> shotError;
        std::optional<Failure> failure;
        std::string systemMessage;
        bool cancelled = false;

        static Error shot(ShotError error) { return { error, std::nullopt, {}, false }; }
        static Error interrupted() { return { std::nullopt, Failure::interrupted, {}, false }; }
        static Error system(std::string message)
        {
            return { std::nullopt, std::nullopt, std::move(message), false };
        }
        static Error cancellation() { return { std::nullopt, std::nullopt, {}, true }; }
        std::string localizedDescription() const;
    };

    template<typename T> using Result = std::expected<T, Error>;

    // Reads type lists and file-URL strings only; stops at the first item that qualifies.
    static bool hasImages(const platform::Pasteboard& pasteboard);

    // The image items in pasteboard order, with their bytes where the pasteboard holds them
    // (transfers that run in the background are left pending). `source` resolves the
    // application the content came from. Fails with `tooLarge` (over 100 items, an item over
    // 100 MiB, over 512 MiB in all), `imageUnavailable` (image types with no bytes and no
    // file) or `interrupted` (the pasteboard changed meanwhile).
    static Result<Snapshot> snapshot(const platform::Pasteboard& pasteboard,
        const std::function<std::optional<SourceApplication>()>& source = {});

    // Where the import does its work and what it needs to know.
    struct ImportContext {
        ScreenshotRepositoryActor& repository;
        // Reading, checking and decoding run here, one item after the other.
        base::SerialQueue& worker;
        platform::MainThread& mainThread;
        // Whether a document or a preset names the material with this SHA-256 now; such a
        // material is kept even when the import that created it fails. Main thread.
        std::function<bool(const std::string& sha256)> isNamed;
    };

    // Imports the items in order and answers on the main thread with the new images (frame
    // at (0, 0) with the pixel size, the snapshot's source) or the first error. A failed or
    // stopped import removes the materials it created that nothing names; a stopped one
    // answers with a cancellation.
    static void importImages(Snapshot snapshot, ImportContext context, std::stop_token stop,
        std::function<void(Result<std::vector<ShotImage>>)> done);

    // The bytes of one item, checked to be an image of at most 160,000,000 pixels. Any
    // thread; `budget` is what is left of the snapshot's 512 MiB and is reduced by the bytes
    // read here when they were not counted in the snapshot.
    static Result<std::string> readItem(const Item& item, std::uint64_t& budget, std::stop_token stop);
};

} // namespace quillarbor
