#include "app/entry/EntryPresentation.h"

#include "app/entry/LibraryFilter.h"
#include "app/entry/Link.h"
#include "app/localization/Localization.h"
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

namespace quillarbor {

namespace {

// Every representation, item after item, in the order of ClipboardEntry::representations(), read in
// place: that list would be made afresh for an entry of 100,000 files at every repaint.
class AllRepresentations {
public:
    explicit AllRepresentations(const ClipboardEntry& entry) : items_(entry.items) { }

    class iterator {
    public:
        iterator(const ClipboardItems& items, std::size_t item) : items_(&items), item_(item)
        {
            skipEmptyItems();
        }
        const ClipboardRepresentation* operator*() const
        {
            return &(*items_)[item_].representations[representation_];
        }
        iterator& operator++()
        {
            ++representation_;
            skipEmptyItems();
            return *this;
        }
        bool operator==(const iterator& other) const
        {
            return item_ == other.item_ && representation_ == other.representation_;
        }

    private:
        void skipEmptyItems()
        {
            while (item_ < items_->size() && representation_ >= (*items_)[item_].representations.size()) {
                ++item_;
                representation_ = 0;
            }
        }

        const ClipboardItems* items_;
        std::size_t item_;
        std::size_t representation_ = 0;
    };

    iterator begin() const { return iterator(items_, 0); }
    iterator end() const { return iterator(items_, items_.size()); }

private:
    const ClipboardItems& items_;
};

constexpr std::array<std::string_view, 9> preferenceOrder = {
    "public.png",
    "public.jpeg",
    "public.heic",
    "public.heif",
    "public.tiff",
    "com.adobe.pdf",
    "public.utf8-plain-text",
    "public.rtf",
    "public.html",
};

std::size_t rankOf(std::string_view uti)
{
    for (std::size_t i = 0; i < preferenceOrder.size(); ++i) {
        if (preferenceOrder[i] == uti) {
            return i;
        }
    }
    return preferenceOrder.size();
}

const ClipboardRepresentation* currentScreenshotImage(const ClipboardEntry& entry)
{
    if (entry.screenshot && entry.screenshot->currentImage) {
        return &*entry.screenshot->currentImage;
    }
    return nullptr;
}

std::string_view lastPathComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string decodedOrRaw(std::string_view text)
{
    return base::percentDecode(text).value_or(std::string(text));
}

std::string pathOf(const base::UrlComponents& url)
{
    return decodedOrRaw(url.path);
}

std::string abbreviatingHome(std::string path)
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return path;
    }
    std::string_view homePath = home;
    while (homePath.size() > 1 && homePath.back() == '/') {
        homePath.remove_suffix(1);
    }
    if (path == homePath) {
        return "~";
    }
    if (path.starts_with(homePath) && path.size() > homePath.size() && path[homePath.size()] == '/') {
        return "~" + path.substr(homePath.size());
    }
    return path;
}

// What every row and card of an entry asks of all its representations, worked out in one
// walk and kept for the lists long enough to make that walk felt: a list of 100,000 files was
// walked four times over each time its row or card was drawn, tens of milliseconds each.
constexpr std::size_t summarizedItemCount = 256;
// A few lists of that size are all a history holds at once; a row and the inspector may each
// hold their own copy of one.
constexpr std::size_t summariesKept = 32;

struct RepresentationPosition {
    std::size_t item = 0;
    std::size_t representation = 0;
};

struct EntrySummary {
    Uuid id;
    // The summary holds for these items only: a copy of the entry has its own.
    const ClipboardItem* items = nullptr;
    std::size_t itemCount = 0;
    std::optional<RepresentationPosition> preferred;
    std::optional<RepresentationPosition> firstImageMetadata;
    std::optional<RepresentationPosition> firstThumbnail;
    std::size_t fileReferences = 0;
    std::size_t fileURLs = 0;
    std::int64_t totalBytes = 0;
};

EntrySummary summarize(const ClipboardEntry& entry)
{
    EntrySummary summary;
    summary.id = entry.id;
    summary.items = entry.items.data();
    summary.itemCount = entry.items.size();
    std::size_t bestRank = preferenceOrder.size() + 1;
    std::string buffer;
    for (std::size_t item = 0; item < entry.items.size(); ++item) {
        const ClipboardRepresentations& representations = entry.items[item].representations;
        for (std::size_t index = 0; index < representations.size(); ++index) {
            const ClipboardRepresentation& representation = representations[index];
            const RepresentationPosition position { item, index };
            if (std::size_t rank = rankOf(representation.uti); rank < bestRank) {
                summary.preferred = position;
                bestRank = rank;
            }
            if (!summary.firstImageMetadata && representation.imageMetadata()) {
                summary.firstImageMetadata = position;
            }
            if (!summary.firstThumbnail && representation.thumbnailPath()) {
                summary.firstThumbnail = position;
            }
            if (representation.uti == "public.file-url" && representation.inlineText) {
                ++summary.fileReferences;
                if (base::UrlComponents::parse(representation.inlineText.view(buffer))) {
                    ++summary.fileURLs;
                }
            }
            summary.totalBytes += representation.byteCount;
        }
    }
    return summary;
}

class EntrySummaries {
public:
    static EntrySummaries& shared()
    {
        static EntrySummaries summaries;
        return summaries;
    }

    // The entry's summary, worked out now unless it is kept. Rows are painted on the main
    // thread and searches run on their own, so the list is shared under a lock; the walk is
    // made outside it.
    EntrySummary of(const ClipboardEntry& entry)
    {
        {
            std::scoped_lock lock(mutex_);
            auto kept = std::ranges::find_if(kept_, [&](const EntrySummary& summary) {
                return summary.id == entry.id && summary.items == entry.items.data()
                    && summary.itemCount == entry.items.size();
            });
            if (kept != kept_.end()) {
                return *kept;
            }
        }
        EntrySummary summary = summarize(entry);
        keep(summary);
        return summary;
    }

    void keep(const EntrySummary& summary)
    {
        std::scoped_lock lock(mutex_);
        std::erase_if(kept_,
            [&](const EntrySummary& each) { return each.id == summary.id && each.items == summary.items; });
        kept_.push_front(summary);
        if (kept_.size() > summariesKept) {
            kept_.pop_back();
        }
    }

    void forget(const Uuid& id)
    {
        std::scoped_lock lock(mutex_);
        std::erase_if(kept_, [&](const EntrySummary& summary) { return summary.id == id; });
    }

    void forgetOthers(const ClipboardEntry& entry)
    {
        std::scoped_lock lock(mutex_);
        std::erase_if(kept_, [&](const EntrySummary& summary) {
            return summary.id == entry.id
                && (summary.items != entry.items.data() || summary.itemCount != entry.items.size());
        });
    }

private:
    std::mutex mutex_;
    std::deque<EntrySummary> kept_;
};

bool isSummarized(const ClipboardEntry& entry)
{
    return entry.items.size() >= summarizedItemCount;
}

const ClipboardRepresentation* at(
    const ClipboardEntry& entry, const std::optional<RepresentationPosition>& position)
{
    // Checked all the same: an entry's items are never changed in place once shown, but a
    // slip there must not read past them.
    if (!position || position->item >= entry.items.size()
        || position->representation >= entry.items[position->item].representations.size()) {
        return nullptr;
    }
    return &entry.items[position->item].representations[position->representation];
}

std::string firstInlineTextOrKindTitle(const ClipboardEntry& entry, ClipboardKind kind)
{
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        if (representation->inlineText) {
            std::string buffer;
            // A text too large to keep in memory is titled by the start it keeps.
            std::string_view trimmed
                = base::trimWhitespaceAndNewlines(representation->inlineText.glimpse(buffer));
            if (!trimmed.empty()) {
                return std::string(trimmed);
            }
        }
    }
    return title(kind);
}

} // namespace

std::vector<ClipboardItem> pasteboardItems(const ClipboardEntry& entry)
{
    if (!entry.screenshot) {
        return { entry.items.begin(), entry.items.end() };
    }
    const ScreenshotRecord& screenshot = *entry.screenshot;
    if (screenshot.currentImage) {
        if (screenshot.currentRevision != screenshot.documentRevision) {
            return {};
        }
        return { ClipboardItem { Uuid::random(), 0, { *screenshot.currentImage } } };
    }
    if (screenshot.documentRevision == 0 && entry.items.size() == 1) {
        return { entry.items.begin(), entry.items.end() };
    }
    return {};
}

std::optional<std::string> originalFilePath(const ClipboardEntry& entry)
{
    if (entry.screenshot) {
        const ClipboardRepresentation* image = currentScreenshotImage(entry);
        return image ? image->storagePath() : std::nullopt;
    }
    if (const ClipboardRepresentation* preferred = preferredRepresentation(entry);
        preferred && preferred->storagePath()) {
        return preferred->storagePath();
    }
    return firstFilePath(entry);
}

const ClipboardRepresentation* preferredRepresentation(const ClipboardEntry& entry)
{
    if (const ClipboardRepresentation* image = currentScreenshotImage(entry)) {
        return image;
    }
    if (isSummarized(entry)) {
        return at(entry, EntrySummaries::shared().of(entry).preferred);
    }
    const ClipboardRepresentation* best = nullptr;
    std::size_t bestRank = preferenceOrder.size() + 1;
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        std::size_t rank = rankOf(representation->uti);
        if (rank < bestRank) {
            best = representation;
            bestRank = rank;
        }
    }
    return best;
}

std::vector<base::UrlComponents> fileURLs(const ClipboardEntry& entry)
{
    return fileURLs(entry, std::numeric_limits<std::size_t>::max());
}

std::vector<base::UrlComponents> fileURLs(const ClipboardEntry& entry, std::size_t limit)
{
    std::vector<base::UrlComponents> urls;
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        if (urls.size() >= limit) {
            break;
        }
        if (representation->uti == "public.file-url" && representation->inlineText) {
            std::string buffer;
            if (auto url = base::UrlComponents::parse(representation->inlineText.view(buffer))) {
                urls.push_back(std::move(*url));
            }
        }
    }
    return urls;
}

std::size_t fileReferenceCount(const ClipboardEntry& entry)
{
    if (isSummarized(entry)) {
        return EntrySummaries::shared().of(entry).fileReferences;
    }
    std::size_t count = 0;
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        if (representation->uti == "public.file-url" && representation->inlineText) {
            ++count;
        }
    }
    return count;
}

std::size_t fileURLCount(const ClipboardEntry& entry)
{
    if (isSummarized(entry)) {
        return EntrySummaries::shared().of(entry).fileURLs;
    }
    return fileURLs(entry).size();
}

std::vector<std::string> entryFilePaths(const ClipboardEntry& entry)
{
    std::vector<std::string> paths;
    for (const base::UrlComponents& url : fileURLs(entry)) {
        paths.push_back(pathOf(url));
    }
    return paths;
}

std::optional<std::string> firstFilePath(const ClipboardEntry& entry)
{
    std::vector<base::UrlComponents> first = fileURLs(entry, 1);
    return first.empty() ? std::nullopt : std::optional(pathOf(first.front()));
}

const ImageMetadata* imageMetadata(const ClipboardEntry& entry)
{
    if (const ClipboardRepresentation* image = currentScreenshotImage(entry);
        image && image->imageMetadata()) {
        return &*image->imageMetadata();
    }
    if (isSummarized(entry)) {
        const ClipboardRepresentation* first
            = at(entry, EntrySummaries::shared().of(entry).firstImageMetadata);
        return first ? &*first->imageMetadata() : nullptr;
    }
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        if (representation->imageMetadata()) {
            return &*representation->imageMetadata();
        }
    }
    return nullptr;
}

std::optional<std::string> linkString(const ClipboardEntry& entry)
{
    if (entry.items.size() != 1) {
        return std::nullopt;
    }
    for (const ClipboardRepresentation& representation : entry.items.front().representations) {
        bool textual = representation.uti == "public.url" || representation.uti == "public.utf8-plain-text"
            || representation.uti == "public.plain-text";
        if (!textual || !representation.inlineText) {
            continue;
        }
        std::string buffer;
        std::string_view trimmed = base::trimWhitespaceAndNewlines(representation.inlineText.glimpse(buffer));
        if (parseLink(trimmed)) {
            return std::string(trimmed);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string entryTitle(const ClipboardEntry& entry)
{
    if (entry.screenshot) {
        return entry.screenshot->title;
    }
    ClipboardKind kind = effectiveKind(entry);
    switch (kind) {
    case ClipboardKind::link:
        if (auto link = linkString(entry)) {
            return *link;
        }
        break;
    case ClipboardKind::file: {
        std::vector<base::UrlComponents> urls = fileURLs(entry);
        if (urls.empty()) {
            return title(kind);
        }
        std::string joined;
        for (const base::UrlComponents& url : urls) {
            if (!joined.empty()) {
                joined += ", ";
            }
            joined += decodedOrRaw(lastPathComponent(url.path));
        }
        return joined;
    }
    case ClipboardKind::image: {
        for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
            if (representation->originalFilename()) {
                return decodedOrRaw(*representation->originalFilename());
            }
        }
        std::vector<base::UrlComponents> urls = fileURLs(entry, 1);
        if (!urls.empty()) {
            std::string_view component = lastPathComponent(urls.front().path);
            if (!component.empty()) {
                return decodedOrRaw(component);
            }
        }
        if (const ImageMetadata* metadata = imageMetadata(entry)) {
            return localizedFormat("Image %lld x %lld", { metadata->pixelWidth, metadata->pixelHeight });
        }
        return title(kind);
    }
    default:
        break;
    }
    return firstInlineTextOrKindTitle(entry, kind);
}

namespace {

std::string_view cutAtCharacter(std::string_view text, std::size_t maximumBytes)
{
    if (text.size() <= maximumBytes) {
        return text;
    }
    std::size_t end = maximumBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace

std::string entryTitle(const ClipboardEntry& entry, std::size_t maximumBytes)
{
    if (!entry.screenshot) {
        ClipboardKind kind = effectiveKind(entry);
        if (kind == ClipboardKind::file) {
            std::string joined;
            for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
                if (joined.size() > maximumBytes) {
                    break;
                }
                if (representation->uti != "public.file-url" || !representation->inlineText) {
                    continue;
                }
                std::string buffer;
                if (auto url = base::UrlComponents::parse(representation->inlineText.view(buffer))) {
                    if (!joined.empty()) {
                        joined += ", ";
                    }
                    joined += decodedOrRaw(lastPathComponent(url->path));
                }
            }
            if (joined.empty()) {
                return title(kind);
            }
            return std::string(cutAtCharacter(joined, maximumBytes));
        }
        if (kind != ClipboardKind::link && kind != ClipboardKind::image) {
            for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
                if (representation->inlineText) {
                    std::string buffer;
                    std::string_view trimmed
                        = base::trimWhitespaceAndNewlines(representation->inlineText.glimpse(buffer));
                    if (!trimmed.empty()) {
                        return std::string(cutAtCharacter(trimmed, maximumBytes));
                    }
                }
            }
            return title(kind);
        }
    }
    std::string whole = entryTitle(entry);
    whole.resize(cutAtCharacter(whole, maximumBytes).size());
    return whole;
}

std::string entryDetail(const ClipboardEntry& entry)
{
    ClipboardKind kind = effectiveKind(entry);
    if (kind == ClipboardKind::file) {
        std::vector<base::UrlComponents> urls = fileURLs(entry, 2);
        if (urls.size() == 1) {
            return containingFolderPath(entry).value_or(std::string());
        }
        return localizedFormat(
            "%lld files", { static_cast<std::int64_t>(urls.empty() ? 0 : fileReferenceCount(entry)) });
    }
    const ClipboardRepresentation* preferred = preferredRepresentation(entry);
    if (kind == ClipboardKind::image) {
        const ImageMetadata* metadata = imageMetadata(entry);
        if (metadata == nullptr) {
            return formattedSize(entry);
        }
        std::string format = preferred ? formatName(preferred->uti) : localized("Image");
        return std::to_string(metadata->pixelWidth) + " x " + std::to_string(metadata->pixelHeight)
            + " \u00b7 " + format + " \u00b7 " + formattedSize(entry);
    }
    return preferred ? formatName(preferred->uti) : title(kind);
}

std::string formattedSize(const ClipboardEntry& entry)
{
    if (isSummarized(entry)) {
        return formattedByteCount(EntrySummaries::shared().of(entry).totalBytes);
    }
    std::int64_t total = 0;
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        total += representation->byteCount;
    }
    return formattedByteCount(total);
}

std::optional<std::string> containingFolderPath(const ClipboardEntry& entry)
{
    std::vector<base::UrlComponents> urls = fileURLs(entry, 1);
    if (urls.empty()) {
        return std::nullopt;
    }
    std::string path = pathOf(urls.front());
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string()
        : slash == 0                                ? std::string("/")
                                                    : path.substr(0, slash);
    return abbreviatingHome(std::move(folder));
}

std::optional<std::string> thumbnailPath(const ClipboardEntry& entry)
{
    if (const ClipboardRepresentation* image = currentScreenshotImage(entry);
        image && image->thumbnailPath()) {
        return image->thumbnailPath();
    }
    if (isSummarized(entry)) {
        const ClipboardRepresentation* first = at(entry, EntrySummaries::shared().of(entry).firstThumbnail);
        return first ? first->thumbnailPath() : std::nullopt;
    }
    for (const ClipboardRepresentation* representation : AllRepresentations(entry)) {
        if (representation->thumbnailPath()) {
            return representation->thumbnailPath();
        }
    }
    return std::nullopt;
}

std::string formatName(std::string_view uti)
{
    if (uti == "public.utf8-plain-text" || uti == "public.plain-text") {
        return localized("Plain Text");
    }
    if (uti == "public.file-url") {
        return localized("File");
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> names { {
        { "public.rtf", "RTF" },
        { "public.html", "HTML" },
        { "public.url", "URL" },
        { "public.png", "PNG" },
        { "public.jpeg", "JPEG" },
        { "public.tiff", "TIFF" },
        { "public.heic", "HEIF" },
        { "public.heif", "HEIF" },
    } };
    for (const auto& [identifier, name] : names) {
        if (identifier == uti) {
            return std::string(name);
        }
    }
    if (uti == "com.adobe.pdf") {
        return "PDF";
    }
    std::size_t dot = uti.rfind('.');
    return base::asciiUppercase(dot == std::string_view::npos ? uti : uti.substr(dot + 1));
}

void summarizeEntry(const ClipboardEntry& entry)
{
    if (isSummarized(entry)) {
        EntrySummaries::shared().keep(summarize(entry));
    }
}

void forgetEntrySummaries(const Uuid& id)
{
    EntrySummaries::shared().forget(id);
}

void forgetOtherEntrySummaries(const ClipboardEntry& entry)
{
    EntrySummaries::shared().forgetOthers(entry);
}

std::string_view kindSymbol(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text:
        return "text.alignleft";
    case ClipboardKind::richText:
        return "textformat";
    case ClipboardKind::link:
        return "link";
    case ClipboardKind::image:
        return "photo";
    case ClipboardKind::file:
        return "doc";
    case ClipboardKind::other:
        return "square.stack.3d.up";
    }
    return "doc";
}

} // namespace quillarbor
