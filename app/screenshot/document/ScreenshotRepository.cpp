#include "app/screenshot/document/ScreenshotRepository.h"

#include "app/screenshot/document/DocumentValidation.h"
#include "app/screenshot/document/ShotImageCache.h"
#include "app/screenshot/document/ShotJson.h"
#include "base/Base64.h"
#include "base/Files.h"
#include "base/Sha256.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <system_error>

namespace quillarbor {

namespace fs = std::filesystem;
using base::Json;

namespace {

constexpr auto retention = std::chrono::seconds(604'800);
// A stored document is read whole; this bounds what a corrupt or hostile file can cost.
constexpr std::uint64_t maximumDocumentBytes = 256 * 1024 * 1024;

template<typename T> std::unexpected<ScreenshotRepository::Error> fail(T error)
{
    return std::unexpected(ScreenshotRepository::Error(std::move(error)));
}

base::Error fileError(std::string_view what, const std::error_code& error)
{
    return base::Error { base::Error::Code::io, std::string(what) + ": " + error.message(), error.value() };
}

// The stored JSON form: compact, "/" escaped as "\/".
base::JsonResult<std::string> storedText(const ShotJson& value)
{
    base::JsonResult<std::string> text = serializeShotJson(value);
    if (!text) {
        return text;
    }
    std::string escaped;
    escaped.reserve(text->size() + 16);
    for (char c : *text) {
        if (c == '/') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

std::optional<base::Date> modificationDate(const fs::path& path, std::error_code& error)
{
    // The caller's code may still hold an earlier call's answer (a missing preset list).
    error.clear();
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    return base::Date(std::chrono::duration_cast<base::Date::duration>(
        std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

// Every run of exactly 64 lower-case hexadecimal digits: the material names an unreadable
// document may still refer to.
void collectMaterialNames(std::string_view bytes, std::unordered_set<std::string>& names)
{
    std::size_t run = 0;
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && isHex(bytes[i])) {
            ++run;
            continue;
        }
        if (run == 64) {
            names.insert(std::string(bytes.substr(i - 64, 64)));
        }
        run = 0;
    }
}

void addName(const QString& reference, std::unordered_set<std::string>& names)
{
    if (std::optional<std::string> name = ShotMaterials::materialName(reference)) {
        names.insert(*name);
    }
}

} // namespace

std::string describe(const ScreenshotRepository::Error& error)
{
    if (const ShotError* shot = std::get_if<ShotError>(&error)) {
        return localizedDescription(*shot);
    }
    if (const base::Error* system = std::get_if<base::Error>(&error)) {
        return system->message;
    }
    const base::JsonError& json = std::get<base::JsonError>(error);
    return json.field.empty() ? json.message : json.field + ": " + json.message;
}

ScreenshotRepository::ScreenshotRepository(fs::path root, Clock clock)
    : root_(std::move(root)), clock_(std::move(clock)), materials_(root_ / "Materials")
{ }

base::Date ScreenshotRepository::now() const
{
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

fs::path ScreenshotRepository::documentPath(const base::Uuid& id) const
{
    return root_ / (id.upperString() + ".json");
}

std::optional<base::Uuid> ScreenshotRepository::documentIdOfFileName(const std::string& name)
{
    if (name.size() != 41 || !name.ends_with(".json")) {
        return std::nullopt;
    }
    return base::Uuid::parse(std::string_view(name).substr(0, 36));
}

ScreenshotRepository::Result<void> ScreenshotRepository::save(const ScreenshotDocument& document)
{
    if (!validateDocument(document)) {
        return fail(ShotError::invalidDocument);
    }
    if (base::Result<void> created = base::createDirectories(root_); !created) {
        return fail(created.error());
    }
    const fs::path target = documentPath(document.id);
    if (base::Result<std::string> stored = base::readFileBounded(target, maximumDocumentBytes)) {
        base::JsonResult<ScreenshotDocument> old = screenshotDocumentFromJson(*stored);
        if (old && old->revision > document.revision) {
            return {};
        }
    }
    base::JsonResult<std::string> text = storedText(toJson(document));
    if (!text) {
        return fail(text.error());
    }
    if (base::Result<void> written = base::atomicWrite(target, *text); !written) {
        return fail(written.error());
    }
    return {};
}

ScreenshotRepository::Result<ScreenshotDocument> ScreenshotRepository::document(const base::Uuid& id) const
{
    base::Result<std::string> bytes = base::readFileBounded(documentPath(id), maximumDocumentBytes);
    if (!bytes) {
        return fail(bytes.error());
    }
    base::JsonResult<ScreenshotDocument> document = screenshotDocumentFromJson(*bytes);
    if (!document) {
        return fail(document.error());
    }
    // A file named for one document that holds another is as damaged as bad JSON.
    if (document->id != id || !validateDocument(*document)) {
        return fail(ShotError::invalidDocument);
    }
    return std::move(*document);
}

ScreenshotRepository::Result<std::vector<ScreenshotDocument>> ScreenshotRepository::recentCaptures() const
{
    std::error_code error;
    if (!fs::exists(root_, error)) {
        return std::vector<ScreenshotDocument> {};
    }
    std::vector<base::Uuid> ids;
    fs::directory_iterator entries(root_, error);
    if (error) {
        return fail(fileError("The screenshots folder cannot be listed", error));
    }
    for (const fs::directory_entry& entry : entries) {
        if (std::optional<base::Uuid> id = documentIdOfFileName(entry.path().filename().string())) {
            ids.push_back(*id);
        }
    }
    const base::Date cutoff = now() - retention;
    std::vector<ScreenshotDocument> captures;
    for (const base::Uuid& id : ids) {
        base::Result<std::string> bytes = base::readFileBounded(documentPath(id), maximumDocumentBytes);
        if (!bytes) {
            continue;
        }
        base::JsonResult<ScreenshotDocument> document = screenshotDocumentFromJson(*bytes);
        if (!document || !validateDocument(*document)) {
            continue;
        }
        if (document->isCapture && document->createdAt > cutoff) {
            captures.push_back(std::move(*document));
        }
    }
    std::stable_sort(captures.begin(), captures.end(),
        [](const ScreenshotDocument& a, const ScreenshotDocument& b) { return a.createdAt > b.createdAt; });
    if (captures.size() > 100) {
        captures.resize(100);
    }
    return captures;
}

ScreenshotRepository::Result<ScreenshotRepository::StoredAsset> ScreenshotRepository::storeAsset(
    std::string_view bytes)
{
    if (bytes.size() > maximumAssetBytes) {
        return fail(ShotError::tooLarge);
    }
    const std::string name = base::sha256HexString(bytes);
    if (base::Result<void> created = base::createDirectories(materialsFolder()); !created) {
        return fail(created.error());
    }
    const fs::path path = materialsFolder() / name;
    std::error_code error;
    bool created = false;
    if (!fs::exists(fs::symlink_status(path, error))) {
        if (base::Result<void> written = base::atomicWrite(path, bytes); !written) {
            return fail(written.error());
        }
        created = true;
    }
    return StoredAsset { path, name, created };
}

ScreenshotRepository::Result<void> ScreenshotRepository::removeAsset(const StoredAsset& asset)
{
    if (!ShotMaterials::isMaterialName(asset.sha256) || asset.path != materialsFolder() / asset.sha256) {
        return fail(ShotError::invalidDocument);
    }
    std::error_code error;
    fs::remove(asset.path, error);
    if (error) {
        return fail(base::systemError("Could not remove " + asset.path.string(), error.value()));
    }
    return {};
}

ScreenshotRepository::Result<void> ScreenshotRepository::savePresets(const std::vector<ShotPreset>& presets)
{
    if (base::Result<void> created = base::createDirectories(root_); !created) {
        return fail(created.error());
    }
    ShotJson array = ShotJson::array();
    for (const ShotPreset& preset : presets) {
        array.push_back(toJson(preset));
    }
    base::JsonResult<std::string> text = storedText(array);
    if (!text) {
        return fail(text.error());
    }
    if (base::Result<void> written = base::atomicWrite(root_ / "presets.json", *text); !written) {
        return fail(written.error());
    }
    return {};
}

ScreenshotRepository::Result<std::vector<ShotPreset>> ScreenshotRepository::loadPresets() const
{
    const fs::path file = root_ / "presets.json";
    std::error_code error;
    if (!fs::exists(fs::symlink_status(file, error))) {
        return std::vector<ShotPreset>();
    }
    // As large as an archive may be; an archive's presets all end up here.
    base::Result<std::string> bytes = base::readFileBounded(file, maximumArchiveBytes);
    if (!bytes) {
        if (bytes.error().code == base::Error::Code::tooLarge) {
            return fail(ShotError::tooLarge);
        }
        return fail(bytes.error());
    }
    base::JsonResult<std::vector<ShotPreset>> presets = shotPresetsFromJson(*bytes);
    if (!presets) {
        return fail(presets.error());
    }
    return *std::move(presets);
}

ScreenshotRepository::Result<void> ScreenshotRepository::prune(const std::unordered_set<base::Uuid>& keeping)
{
    std::error_code error;
    if (!fs::exists(root_, error)) {
        return {};
    }
    const base::Date current = now();
    const base::Date cutoff = current - retention;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    if (error) {
        return fail(fileError("The screenshots folder cannot be listed", error));
    }
    // Materials are protected by name, so a moved base folder still protects them.
    std::unordered_set<std::string> referenced;
    for (const fs::path& path : entries) {
        std::optional<base::Uuid> id = documentIdOfFileName(path.filename().string());
        if (!id) {
            continue;
        }
        std::optional<base::Date> modified = modificationDate(path, error);
        if (error) {
            return fail(fileError("A screenshot's date cannot be read", error));
        }
        if (!keeping.contains(*id) && modified.value_or(current) < cutoff) {
            if (!fs::remove(path, error) && error) {
                return fail(fileError("An old screenshot cannot be deleted", error));
            }
            continue;
        }
        base::Result<std::string> bytes = base::readFileBounded(documentPath(*id), maximumDocumentBytes);
        if (!bytes) {
            continue;
        }
        base::JsonResult<ScreenshotDocument> document = screenshotDocumentFromJson(*bytes);
        if (!document || !validateDocument(*document)) {
            // Perhaps a newer version's document: it stays, and keeps whatever it names.
            collectMaterialNames(*bytes, referenced);
            continue;
        }
        for (const ShotImage& image : document->images) {
            addName(image.assetPath, referenced);
        }
        if (document->background.imagePath) {
            addName(*document->background.imagePath, referenced);
        }
    }
    const fs::path presetsFile = root_ / "presets.json";
    if (fs::exists(fs::symlink_status(presetsFile, error))) {
        base::Result<std::string> bytes = base::readFileBounded(presetsFile, maximumArchiveBytes * 4);
        if (!bytes) {
            return fail(bytes.error());
        }
        base::JsonResult<std::vector<ShotPreset>> presets = shotPresetsFromJson(*bytes);
        if (!presets) {
            return fail(presets.error());
        }
        for (const ShotPreset& preset : *presets) {
            if (preset.background.imagePath) {
                addName(*preset.background.imagePath, referenced);
            }
        }
    }
    std::error_code listing;
    fs::directory_iterator materials(materialsFolder(), listing);
    if (listing) {
        return {};
    }
    for (const fs::directory_entry& entry : materials) {
        if (referenced.contains(entry.path().filename().string())) {
            continue;
        }
        std::optional<base::Date> modified = modificationDate(entry.path(), error);
        if (error) {
            return fail(fileError("A material's date cannot be read", error));
        }
        if (modified && *modified < cutoff) {
            if (!fs::remove(entry.path(), error) && error) {
                return fail(fileError("An old material cannot be deleted", error));
            }
        }
    }
    return {};
}

ScreenshotRepository::Result<fs::path> ScreenshotRepository::packageMaterialPath(
    const QString& relative, const fs::path& package)
{
    if (!relative.startsWith(QStringLiteral("Materials/")) || relative.contains(QStringLiteral(".."))
        || relative.startsWith(QLatin1Char('/'))) {
        return fail(ShotError::invalidDocument);
    }
    std::error_code error;
    const fs::path candidate = fs::weakly_canonical(package / relative.toStdString(), error);
    if (error) {
        return fail(ShotError::invalidDocument);
    }
    const fs::path base = fs::canonical(package, error);
    if (error) {
        return fail(fileError("The project cannot be opened", error));
    }
    const std::string prefix = base.string() + "/Materials/";
    if (!candidate.string().starts_with(prefix)) {
        return fail(ShotError::invalidDocument);
    }
    return candidate;
}

ScreenshotRepository::Result<void> ScreenshotRepository::exportProject(
    const ScreenshotDocument& original, const fs::path& destination)
{
    if (!validateDocument(original)) {
        return fail(ShotError::invalidDocument);
    }
    ScreenshotDocument document = original;
    const fs::path temporary
        = destination.parent_path() / ("." + base::Uuid::random().upperString() + ".quillarborshot");
    if (base::Result<void> created = base::createDirectories(temporary / "Materials", 0755); !created) {
        return fail(created.error());
    }
    auto abandon = [&](Error error) -> Result<void> {
        base::removeTemporaryItem(temporary);
        return std::unexpected(std::move(error));
    };
    for (ShotImage& image : document.images) {
        // The recorded digest names the copy: it must be a material name, or it could place
        // the copy anywhere.
        const std::string name = image.sha256.toStdString();
        if (!ShotMaterials::isMaterialName(name)) {
            return abandon(ShotError::invalidDocument);
        }
        const fs::path copy = temporary / "Materials" / name;
        if (!fs::exists(copy)) {
            std::optional<fs::path> source = materials_.resolve(image.assetPath);
            if (!source) {
                return abandon(ShotError::imageUnavailable);
            }
            base::Result<std::string> bytes = base::readFileBounded(*source, maximumAssetBytes);
            if (!bytes) {
                return abandon(bytes.error());
            }
            if (base::Result<void> written = base::atomicWrite(copy, *bytes, 0644); !written) {
                return abandon(written.error());
            }
        }
        image.assetPath = QStringLiteral("Materials/") + QString::fromStdString(name);
    }
    if (document.background.imagePath) {
        std::optional<fs::path> source = materials_.resolve(*document.background.imagePath);
        if (!source) {
            return abandon(ShotError::imageUnavailable);
        }
        base::Result<std::string> bytes = base::readFileBounded(*source, maximumAssetBytes);
        if (!bytes) {
            return abandon(bytes.error());
        }
        const std::string name = base::sha256HexString(*bytes);
        if (base::Result<void> written = base::atomicWrite(temporary / "Materials" / name, *bytes, 0644);
            !written) {
            return abandon(written.error());
        }
        document.background.imagePath = QStringLiteral("Materials/") + QString::fromStdString(name);
    }
    document.historyEntryID.reset();
    base::JsonResult<std::string> text = storedText(toJson(document));
    if (!text) {
        return abandon(text.error());
    }
    if (base::Result<void> written = base::atomicWrite(temporary / "document.json", *text, 0644); !written) {
        return abandon(written.error());
    }
    std::error_code error;
    Result<void> result;
    if (fs::exists(fs::symlink_status(destination, error))) {
        // Swap the folders in one step, so the destination is never half written; where the
        // file system cannot exchange, move the old one aside first.
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) != 0) {
            const fs::path aside
                = destination.parent_path() / ("." + base::Uuid::random().upperString() + ".quillarborshot");
            fs::rename(destination, aside, error);
            if (!error) {
                fs::rename(temporary, destination, error);
                if (error) {
                    std::error_code ignored;
                    fs::rename(aside, destination, ignored);
                    result = fail(fileError("The project cannot be written", error));
                } else {
                    base::removeTemporaryItem(aside);
                }
            } else {
                result = fail(fileError("The project cannot be replaced", error));
            }
        }
    } else {
        fs::rename(temporary, destination, error);
        if (error) {
            result = fail(fileError("The project cannot be written", error));
        }
    }
    // After an exchange this holds the old package; after a move, nothing.
    base::removeTemporaryItem(temporary);
    return result;
}

ScreenshotRepository::Result<ScreenshotDocument> ScreenshotRepository::importProject(const fs::path& package)
{
    base::Result<std::string> bytes
        = base::readFileBounded(package / "document.json", maximumPackageDocumentBytes - 1);
    if (!bytes) {
        if (bytes.error().code == base::Error::Code::tooLarge) {
            return fail(ShotError::invalidDocument);
        }
        return fail(bytes.error());
    }
    base::JsonResult<ScreenshotDocument> decoded = screenshotDocumentFromJson(*bytes);
    if (!decoded) {
        return fail(decoded.error());
    }
    ScreenshotDocument document = std::move(*decoded);
    if (!validateDocument(document)) {
        return fail(ShotError::invalidDocument);
    }
    auto storeFromPackage = [&](const QString& relative) -> Result<StoredAsset> {
        Result<fs::path> path = packageMaterialPath(relative, package);
        if (!path) {
            return std::unexpected(path.error());
        }
        base::Result<std::string> material = base::readFileBounded(*path, maximumAssetBytes);
        if (!material) {
            if (material.error().code == base::Error::Code::tooLarge) {
                return fail(ShotError::tooLarge);
            }
            return fail(material.error());
        }
        return storeAsset(*material);
    };
    for (ShotImage& image : document.images) {
        Result<StoredAsset> stored = storeFromPackage(image.assetPath);
        if (!stored) {
            return std::unexpected(stored.error());
        }
        if (QString::fromStdString(stored->sha256) != image.sha256) {
            return fail(ShotError::invalidDocument);
        }
        image.assetPath = QString::fromStdString(stored->path.string());
    }
    if (document.background.imagePath) {
        Result<StoredAsset> stored = storeFromPackage(*document.background.imagePath);
        if (!stored) {
            return std::unexpected(stored.error());
        }
        document.background.imagePath = QString::fromStdString(stored->path.string());
    }
    document.id = base::Uuid::random();
    document.historyEntryID.reset();
    document.revision = 0;
    return document;
}

ScreenshotRepository::Result<void> ScreenshotRepository::exportPresets(
    const std::vector<ShotPreset>& presets, const fs::path& destination)
{
    std::vector<ShotPreset> copies = presets;
    std::map<std::string, std::string> images;
    for (ShotPreset& preset : copies) {
        if (!preset.background.imagePath) {
            continue;
        }
        std::optional<fs::path> source = materials_.resolve(*preset.background.imagePath);
        if (!source) {
            return fail(ShotError::imageUnavailable);
        }
        base::Result<std::string> bytes = base::readFileBounded(*source, maximumArchiveImageBytes - 1);
        if (!bytes) {
            if (bytes.error().code == base::Error::Code::tooLarge) {
                return fail(ShotError::tooLarge);
            }
            return fail(bytes.error());
        }
        const std::string name = base::sha256HexString(*bytes);
        images.emplace(name, std::move(*bytes));
        preset.background.imagePath = QString::fromStdString(name);
    }
    ShotJson archive = ShotJson::object();
    archive["version"] = 1;
    ShotJson list = ShotJson::array();
    for (const ShotPreset& preset : copies) {
        list.push_back(toJson(preset));
    }
    archive["presets"] = std::move(list);
    ShotJson table = ShotJson::object();
    for (const auto& [name, bytes] : images) {
        table[name] = base::base64Encode(bytes);
    }
    archive["images"] = std::move(table);
    base::JsonResult<std::string> text = storedText(archive);
    if (!text) {
        return fail(text.error());
    }
    if (text->size() >= maximumArchiveBytes) {
        return fail(ShotError::tooLarge);
    }
    if (base::Result<void> written = base::atomicWrite(destination, *text, 0644); !written) {
        return fail(written.error());
    }
    return {};
}

ScreenshotRepository::Result<std::vector<ShotPreset>> ScreenshotRepository::importPresets(
    const fs::path& file)
{
    base::Result<std::string> bytes = base::readFileBounded(file, maximumArchiveBytes - 1);
    if (!bytes) {
        if (bytes.error().code == base::Error::Code::tooLarge) {
            return fail(ShotError::tooLarge);
        }
        return fail(bytes.error());
    }
    base::JsonResult<PresetArchive> archive
        = base::decodeJson(std::string_view(*bytes), shotJsonCoding, [](const base::JsonReader& json) {
              PresetArchive result;
              result.version = json.integer("version");
              result.presets = json.list<ShotPreset>("presets", decodeShotPreset);
              {
                  const base::JsonReader images = json.object("images");
                  for (const auto& [name, value] : images.json().items()) {
                      if (!value.is_string()) {
                          images.fail(name, "should hold Base64 text");
                      }
                      std::optional<std::string> decoded = base::base64Decode(value.get<std::string>());
                      if (!decoded) {
                          images.fail(name, "is not Base64");
                      }
                      result.images.emplace(name, std::move(*decoded));
                  }
              }
              return result;
          });
    if (!archive) {
        return fail(archive.error());
    }
    if (archive->version != 1 || archive->presets.size() > 100) {
        return fail(ShotError::invalidDocument);
    }
    if (base::Result<void> created = base::createDirectories(materialsFolder()); !created) {
        return fail(created.error());
    }
    for (ShotPreset& preset : archive->presets) {
        preset.id = base::Uuid::random();
        if (preset.background.imagePath) {
            const std::string name = preset.background.imagePath->toStdString();
            auto found = archive->images.find(name);
            if (!ShotMaterials::isMaterialName(name) || found == archive->images.end()
                || base::sha256HexString(found->second) != name) {
                return fail(ShotError::invalidDocument);
            }
            const fs::path path = materialsFolder() / name;
            if (base::Result<void> written = base::atomicWrite(path, found->second); !written) {
                return fail(written.error());
            }
            std::expected<QImage, ShotError> decoded
                = loadScreenshotThumbnail(QString::fromStdString(path.string()), 200);
            if (!decoded) {
                return fail(decoded.error());
            }
            preset.background.imagePath = QString::fromStdString(path.string());
        }
        ScreenshotDocument probe;
        probe.title = QStringLiteral("Screenshot");
        probe.canvasSize = QSizeF(100, 100);
        probe.background = preset.background;
        probe.captureTool = QStringLiteral("Quillarbor");
        if (!validateDocument(probe)) {
            return fail(ShotError::invalidDocument);
        }
    }
    return std::move(archive->presets);
}

} // namespace quillarbor
