#include "app/screenshot/previews/ShotDragPayload.h"

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/screenshot/document/ShotMaterials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string_view>

namespace quillarbor {

namespace {

constexpr std::string_view dragFileName = "Screenshot.png";
// A drag file is one rendered screenshot; anything larger than this is not ours.
constexpr std::uint64_t largestDragFile = 1ULL << 30;

bool isCompletePng(const std::string& bytes)
{
    static constexpr std::string_view signature { "\x89PNG\r\n\x1a\n", 8 };
    static constexpr std::string_view trailer { "IEND\xae\x42\x60\x82", 8 };
    return bytes.size() > signature.size() + trailer.size() && bytes.starts_with(signature)
        && bytes.ends_with(trailer);
}

// A folder of ours that no one else can enter or swap: not a link, owned by this user, 0700.
bool isPrivateFolder(const std::filesystem::path& folder)
{
    struct stat info { };
    if (::lstat(folder.c_str(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 07777) == base::ownerOnlyFolderMode;
}

std::optional<std::chrono::system_clock::time_point> createdAt(const std::filesystem::path& entry)
{
    struct statx info { };
    if (::statx(AT_FDCWD, entry.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::nullopt;
    }
    const statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    if ((info.stx_mask & (STATX_BTIME | STATX_MTIME)) == 0) {
        return std::nullopt;
    }
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

} // namespace

std::string shotRevisionKey(const ScreenshotDocument& document)
{
    return document.id.upperString() + "-" + std::to_string(document.revision);
}

ShotPngRenderer shotDocumentPngRenderer(std::shared_ptr<const ShotMaterials> materials)
{
    return [materials = std::move(materials)](const ScreenshotDocument& document,
               std::stop_token stop) -> std::expected<QByteArray, ShotPayloadFailure> {
        ShotRenderOptions options;
        options.materials = materials.get();
        options.stopToken = stop;
        auto image = renderScreenshotDocument(document, std::nullopt, true, options);
        if (!image) {
            if (image.error().cancelled) {
                return std::unexpected(
                    ShotPayloadFailure { ShotPayloadFailure::Kind::cancelled, "cancelled" });
            }
            return std::unexpected(ShotPayloadFailure {
                ShotPayloadFailure::Kind::render, "the document could not be rendered" });
        }
        auto png = encodeScreenshotImage(*image, QStringLiteral("image/png"), 0.9);
        if (!png) {
            return std::unexpected(ShotPayloadFailure {
                ShotPayloadFailure::Kind::render, "the image could not be encoded as PNG" });
        }
        return *png;
    };
}

ShotDragFolder::ShotDragFolder(std::filesystem::path temporaryRoot, Clock clock)
    : shared_(std::move(temporaryRoot) / ("Quillarbor-Image-Drag-" + std::to_string(::geteuid()))),
      clock_(std::move(clock))
{ }

void ShotDragFolder::holdForDrag(const std::string& key, bool dragging)
{
    std::lock_guard lock(mutex_);
    held_[key] = dragging ? std::chrono::steady_clock::time_point::max() : clock_() + dragGrace;
}

ShotDragFolder::~ShotDragFolder() = default;

base::Result<std::filesystem::path> ShotDragFolder::current()
{
    std::lock_guard lock(mutex_);
    if (fallback_) {
        return fallback_->path();
    }
    if (::mkdir(shared_.c_str(), base::ownerOnlyFolderMode) == 0) {
        // The umask may have narrowed it; the check below wants exactly owner-only.
        ::chmod(shared_.c_str(), base::ownerOnlyFolderMode);
    }
    if (isPrivateFolder(shared_)) {
        return shared_;
    }
    auto fresh = base::TemporaryFolder::create("Image-Drag");
    if (!fresh) {
        return std::unexpected(fresh.error());
    }
    fallback_.emplace(std::move(*fresh));
    return fallback_->path();
}

std::expected<ShotDragPayload, ShotPayloadFailure> ShotDragFolder::preparePayload(
    const ScreenshotDocument& document, const ShotPngRenderer& render, std::stop_token stop)
{
    auto folder = current();
    if (!folder) {
        return std::unexpected(
            ShotPayloadFailure { ShotPayloadFailure::Kind::folder, folder.error().message });
    }
    const std::filesystem::path revisionFolder = *folder / shotRevisionKey(document);
    if (auto made = base::createDirectories(revisionFolder); !made) {
        return std::unexpected(ShotPayloadFailure { ShotPayloadFailure::Kind::folder, made.error().message });
    }
    const std::filesystem::path file = revisionFolder / dragFileName;
    if (auto cached = base::readFileBounded(file, largestDragFile); cached && isCompletePng(*cached)) {
        return ShotDragPayload { file, QByteArray(cached->data(), static_cast<qsizetype>(cached->size())) };
    }
    auto png = render(document, stop);
    if (!png) {
        return std::unexpected(png.error());
    }
    if (stop.stop_requested()) {
        return std::unexpected(ShotPayloadFailure { ShotPayloadFailure::Kind::cancelled, "cancelled" });
    }
    if (auto written
        = base::atomicWrite(file, std::string_view(png->constData(), static_cast<std::size_t>(png->size())),
            base::ownerOnlyFileMode, nullptr, base::Durability::unflushed);
        !written) {
        return std::unexpected(
            ShotPayloadFailure { ShotPayloadFailure::Kind::write, written.error().message });
    }
    return ShotDragPayload { file, *png };
}

void ShotDragFolder::removeOtherRevisions(const base::Uuid& document, const std::string& keep)
{
    auto folder = current();
    if (!folder) {
        return;
    }
    const std::string prefix = document.upperString() + "-";
    std::set<std::string> held;
    {
        std::lock_guard lock(mutex_);
        const auto now = clock_();
        std::erase_if(held_, [now](const auto& entry) { return entry.second <= now; });
        for (const auto& entry : held_) {
            held.insert(entry.first);
        }
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entries(*folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with(prefix) && name != keep && !held.contains(name)) {
            base::removeTemporaryItem(entries->path());
        }
    }
}

void ShotDragFolder::purgeStale(std::chrono::system_clock::time_point now)
{
    auto folder = current();
    if (!folder) {
        return;
    }
    std::error_code error;
    for (std::filesystem::directory_iterator entries(*folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto created = createdAt(entries->path());
        if (created && *created < now - shotDragFileLifetime) {
            // Removing a link removes the link, never what it points at.
            base::removeTemporaryItem(entries->path());
        }
    }
}

} // namespace quillarbor
