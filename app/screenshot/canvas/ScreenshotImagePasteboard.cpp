#include "app/screenshot/canvas/ScreenshotImagePasteboard.h"

#include "app/localization/Localization.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "base/Files.h"
#include "base/SerialQueue.h"
#include "base/TypeIdentifiers.h"
#include "base/Url.h"
#include "platform/MainThread.h"
#include "platform/Pasteboard.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <map>
#include <variant>

namespace quillarbor {

namespace {

using Paste = ScreenshotImagePasteboard;

constexpr std::string_view fileUrlType = "public.file-url";
constexpr std::string_view pngType = "public.png";
constexpr std::string_view tiffType = "public.tiff";

// The item's image types, PNG first, then TIFF, then the rest in the item's order.
std::vector<std::string> imageDataTypes(const std::vector<std::string>& types)
{
    std::vector<std::string> images;
    for (const std::string& type : types) {
        if (type != fileUrlType && base::conformsToImage(type)) {
            images.push_back(type);
        }
    }
    auto rank = [](const std::string& type) { return type == pngType ? 0 : type == tiffType ? 1 : 2; };
    std::stable_sort(images.begin(), images.end(),
        [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return images;
}

// A local file URL whose extension names an image type; anything else names no image file.
std::optional<std::filesystem::path> imageFileOfUrl(std::string_view urlText)
{
    auto url = base::UrlComponents::parse(urlText);
    if (!url || url->scheme.value_or("") != "file"
        || (url->host && !url->host->empty() && *url->host != "localhost")) {
        return std::nullopt;
    }
    auto path = url->decodedPath();
    if (!path || path->empty() || path->front() != '/') {
        return std::nullopt;
    }
    std::filesystem::path file(*path);
    std::string extension = file.extension().string();
    if (extension.size() < 2) {
        return std::nullopt;
    }
    const base::TypeIdentifierInfo* type = base::typeIdentifierForFileExtension(extension.substr(1));
    if (type == nullptr || !base::conformsToImage(type->identifier)) {
        return std::nullopt;
    }
    return file;
}

// The image files an item's file URL names. Another X client offers every copied file in one
// URI list (one URL a line, "#" lines are comments), so one item can name several; each image
// file among them is one image to paste, in the list's order.
std::vector<std::filesystem::path> imageFilesOf(const std::optional<std::string>& text)
{
    std::vector<std::filesystem::path> files;
    if (!text) {
        return files;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (auto file = imageFileOfUrl(line)) {
            files.push_back(std::move(*file));
        }
    }
    return files;
}

Paste::Error repositoryError(const ScreenshotRepository::Error& error)
{
    if (const ShotError* shot = std::get_if<ShotError>(&error)) {
        return Paste::Error::shot(*shot);
    }
    return Paste::Error::system(describe(error));
}

// Checks the header only: a crafted file costs nothing before its size is known.
Paste::Result<void> checkImage(const std::string& bytes)
{
    QByteArray view = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    if (!reader.canRead()) {
        return std::unexpected(Paste::Error::shot(ShotError::unsupported));
    }
    const QSize size = reader.size();
    const double pixels = double(std::max(0, size.width())) * double(std::max(0, size.height()));
    if (size.width() <= 0 || size.height() <= 0 || pixels > shotMaximumPixelCount) {
        return std::unexpected(Paste::Error::shot(ShotError::tooLarge));
    }
    return {};
}

// One import, carried from step to step between the worker and the main thread.
struct ImportRun : std::enable_shared_from_this<ImportRun> {
    Paste::Snapshot snapshot;
    Paste::ImportContext context;
    std::stop_token stop;
    std::function<void(Paste::Result<std::vector<ShotImage>>)> done;
    std::vector<ShotImage> images;
    std::vector<ScreenshotRepository::StoredAsset> created;
    std::uint64_t budget = 0;
    std::size_t next = 0;

    ImportRun(Paste::Snapshot snapshot, Paste::ImportContext context, std::stop_token stop,
        std::function<void(Paste::Result<std::vector<ShotImage>>)> done)
        : snapshot(std::move(snapshot)), context(std::move(context)), stop(std::move(stop)),
          done(std::move(done))
    { }

    void readNext()
    {
        if (stop.stop_requested()) {
            return finish(std::unexpected(Paste::Error::cancellation()));
        }
        if (next >= snapshot.items.size()) {
            return finish(std::move(images));
        }
        context.worker.async([run = shared_from_this()] {
            auto bytes = Paste::readItem(run->snapshot.items[run->next], run->budget, run->stop);
            run->context.mainThread.post(
                [run, bytes = std::move(bytes)]() mutable { run->store(std::move(bytes)); });
        });
    }

    void store(Paste::Result<std::string> bytes)
    {
        if (stop.stop_requested()) {
            return finish(std::unexpected(Paste::Error::cancellation()));
        }
        if (!bytes) {
            return finish(std::unexpected(bytes.error()));
        }
        context.repository.storeAsset(std::move(*bytes),
            [run = shared_from_this()](
                ScreenshotRepository::Result<ScreenshotRepository::StoredAsset> stored) {
                if (stored && stored->created) {
                    run->created.push_back(*stored);
                }
                if (!stored) {
                    return run->finish(std::unexpected(repositoryError(stored.error())));
                }
                run->load(*stored);
            });
    }

    void load(ScreenshotRepository::StoredAsset stored)
    {
        if (stop.stop_requested()) {
            return finish(std::unexpected(Paste::Error::cancellation()));
        }
        context.worker.async([run = shared_from_this(), stored = std::move(stored)] {
            std::expected<QSize, ShotError> size = std::unexpected(ShotError::interrupted);
            if (!run->stop.stop_requested()) {
                auto image
                    = loadScreenshotThumbnail(QString::fromStdString(stored.path.string()), std::nullopt);
                size
                    = image ? std::expected<QSize, ShotError>(image->size()) : std::unexpected(image.error());
            }
            run->context.mainThread.post([run, stored, size] { run->append(stored, size); });
        });
    }

    void append(const ScreenshotRepository::StoredAsset& stored, std::expected<QSize, ShotError> size)
    {
        if (stop.stop_requested()) {
            return finish(std::unexpected(Paste::Error::cancellation()));
        }
        if (!size) {
            return finish(std::unexpected(Paste::Error::shot(size.error())));
        }
        ShotImage image;
        image.assetPath = QString::fromStdString(stored.path.string());
        image.sha256 = QString::fromStdString(stored.sha256);
        image.frame = QRectF(0, 0, size->width(), size->height());
        image.source = snapshot.source;
        images.push_back(std::move(image));
        ++next;
        readNext();
    }

    void finish(Paste::Result<std::vector<ShotImage>> result)
    {
        if (!result) {
            removeCreated();
        }
        if (done) {
            auto callback = std::move(done);
            done = nullptr;
            callback(std::move(result));
        }
    }

    // What this import created and nothing names goes again, on the repository's own queue
    // so it follows the stores in order.
    void removeCreated()
    {
        std::vector<ScreenshotRepository::StoredAsset> unused;
        for (const auto& asset : created) {
            if (!context.isNamed || !context.isNamed(asset.sha256)) {
                unused.push_back(asset);
            }
        }
        created.clear();
        if (unused.empty()) {
            return;
        }
        context.repository.perform(
            [unused = std::move(unused)](ScreenshotRepository& repository) {
                for (const auto& asset : unused) {
                    (void)repository.removeAsset(asset);
                }
                return 0;
            },
            std::function<void(int)>());
    }
};

} // namespace

std::string ScreenshotImagePasteboard::Error::localizedDescription() const
{
    if (shotError) {
        return quillarbor::localizedDescription(*shotError);
    }
    if (failure) {
        return localized("Image paste was interrupted. Please try again.");
    }
    return systemMessage;
}

bool ScreenshotImagePasteboard::hasImages(const platform::Pasteboard& pasteboard)
{
    auto count = pasteboard.itemCount();
    if (!count) {
        return false;
    }
    for (std::size_t index = 0; index < *count; ++index) {
        std::vector<std::string> types = pasteboard.itemTypes(index);
        if (!imageDataTypes(types).empty()) {
            return true;
        }
        if (std::find(types.begin(), types.end(), fileUrlType) != types.end()
            && !imageFilesOf(pasteboard.itemString(index, fileUrlType)).empty()) {
            return true;
        }
    }
    return false;
}

ScreenshotImagePasteboard::Result<ScreenshotImagePasteboard::Snapshot> ScreenshotImagePasteboard::snapshot(
    const platform::Pasteboard& pasteboard, const std::function<std::optional<SourceApplication>()>& source)
{
    const std::int64_t changeCount = pasteboard.changeCount();
    Snapshot snapshot;
    const std::size_t count = pasteboard.itemCount().value_or(0);
    std::uint64_t total = 0;
    for (std::size_t index = 0; index < count; ++index) {
        std::vector<std::string> types = pasteboard.itemTypes(index);
        std::vector<std::string> dataTypes = imageDataTypes(types);
        std::vector<std::filesystem::path> files;
        if (std::find(types.begin(), types.end(), fileUrlType) != types.end()) {
            files = imageFilesOf(pasteboard.itemString(index, fileUrlType));
        }
        if (dataTypes.empty() && files.empty()) {
            continue;
        }
        if (snapshot.items.size() >= maximumItems) {
            return std::unexpected(Error::shot(ShotError::tooLarge));
        }
        Item item;
        if (!files.empty()) {
            item.file = files.front();
        }
        for (const std::string& type : dataTypes) {
            if (pasteboard.readsInBackground(index, type)) {
                // Started now, so the bytes are those of this change; the import waits for
                // them off the main thread.
                platform::PasteboardPendingData pending = pasteboard.itemDataInBackground(index, type);
                if (pending.ready) {
                    if (*pending.ready && !(*pending.ready)->empty()) {
                        item.data = std::move(**pending.ready);
                    }
                } else if (pending.wait) {
                    item.pendingData = std::move(pending.wait);
                }
            } else if (auto bytes = pasteboard.itemData(index, type); bytes && !bytes->empty()) {
                item.data = std::move(*bytes);
            }
            if (item.data) {
                if (item.data->size() > maximumItemBytes) {
                    return std::unexpected(Error::shot(ShotError::tooLarge));
                }
                total += item.data->size();
                if (total > maximumSnapshotBytes) {
                    return std::unexpected(Error::shot(ShotError::tooLarge));
                }
            }
            if (item.hasData()) {
                break;
            }
        }
        if (!item.file && !item.hasData()) {
            return std::unexpected(Error::shot(ShotError::imageUnavailable));
        }
        snapshot.items.push_back(std::move(item));
        for (std::size_t extra = 1; extra < files.size(); ++extra) {
            if (snapshot.items.size() >= maximumItems) {
                return std::unexpected(Error::shot(ShotError::tooLarge));
            }
            snapshot.items.push_back(Item { files[extra], std::nullopt, {} });
        }
    }
    if (source) {
        snapshot.source = source();
    }
    if (pasteboard.changeCount() != changeCount) {
        return std::unexpected(Error::interrupted());
    }
    return snapshot;
}

ScreenshotImagePasteboard::Result<std::string> ScreenshotImagePasteboard::readItem(
    const Item& item, std::uint64_t& budget, std::stop_token stop)
{
    if (stop.stop_requested()) {
        return std::unexpected(Error::cancellation());
    }
    // Bytes the snapshot did not count yet are counted against what is left of its 512 MiB.
    auto counted = [&budget](const std::string& bytes) -> Result<void> {
        if (bytes.size() > maximumItemBytes || bytes.size() > budget) {
            return std::unexpected(Error::shot(ShotError::tooLarge));
        }
        budget -= bytes.size();
        return {};
    };
    std::optional<std::string> bytes = item.data;
    if (!bytes && item.pendingData) {
        bytes = item.pendingData();
        if (bytes) {
            if (auto fits = counted(*bytes); !fits) {
                return std::unexpected(fits.error());
            }
        }
    }
    if (item.file) {
        auto read = base::readFileBounded(*item.file, maximumItemBytes);
        if (read) {
            if (auto fits = counted(*read); !fits && !bytes) {
                return std::unexpected(fits.error());
            } else if (fits) {
                bytes = std::move(*read);
            }
        } else if (!bytes) {
            if (read.error().code == base::Error::Code::tooLarge) {
                return std::unexpected(Error::shot(ShotError::tooLarge));
            }
            return std::unexpected(Error::system(read.error().message));
        }
    }
    if (!bytes || bytes->empty()) {
        return std::unexpected(Error::shot(ShotError::imageUnavailable));
    }
    if (bytes->size() > maximumItemBytes) {
        return std::unexpected(Error::shot(ShotError::tooLarge));
    }
    if (auto image = checkImage(*bytes); !image) {
        return std::unexpected(image.error());
    }
    if (stop.stop_requested()) {
        return std::unexpected(Error::cancellation());
    }
    return std::move(*bytes);
}

void ScreenshotImagePasteboard::importImages(Snapshot snapshot, ImportContext context, std::stop_token stop,
    std::function<void(Result<std::vector<ShotImage>>)> done)
{
    auto run = std::make_shared<ImportRun>(
        std::move(snapshot), std::move(context), std::move(stop), std::move(done));
    run->budget = maximumSnapshotBytes;
    for (const Item& item : run->snapshot.items) {
        if (item.data) {
            run->budget -= std::min<std::uint64_t>(run->budget, item.data->size());
        }
    }
    run->readNext();
}

} // namespace quillarbor
