#include "app/screenshot/document/ScreenshotRepository.h"
#include "app/screenshot/document/ShotJson.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "tests/app/screenshot/document/CaptureDocuments.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <filesystem>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::captureDocument;

const base::Date clockNow = base::decodeDate(800'000'000, base::DateEncoding::secondsSince2001);

void setModified(const fs::path& path, base::Date date)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    timeval times[2] = { { seconds, 0 }, { seconds, 0 } };
    ASSERT_EQ(lutimes(path.c_str(), times), 0) << path;
}

template<typename T> bool holdsShotError(const ScreenshotRepository::Result<T>& result, ShotError error)
{
    return !result && std::holds_alternative<ShotError>(result.error())
        && std::get<ShotError>(result.error()) == error;
}

class ScreenshotRepositoryTest : public ::testing::Test {
protected:
    testing::TemporaryDirectory folder;
    fs::path root = folder.path() / "Screenshots";
    ScreenshotRepository repository { root, [] { return clockNow; } };
    const std::string png = testing::encodeImage(
        testing::solidPixels(6, 4, { 10, 200, 30, 255 }), testing::TestImageFormat::png);

    ScreenshotDocument documentWithMaterial(const ScreenshotRepository::StoredAsset& asset)
    {
        ScreenshotDocument document = captureDocument(clockNow - 1h);
        ShotImage image;
        image.assetPath = QString::fromStdString(asset.path.string());
        image.sha256 = QString::fromStdString(asset.sha256);
        image.frame = QRectF(0, 0, 100, 50);
        document.images = { image, image };
        document.historyEntryID = base::Uuid::random();
        document.revision = 5;
        return document;
    }
};

TEST_F(ScreenshotRepositoryTest, SavingFollowsTheRevision)
{
    ScreenshotDocument invalid = captureDocument(clockNow);
    invalid.schemaVersion = 2;
    EXPECT_TRUE(holdsShotError(repository.save(invalid), ShotError::invalidDocument));
    EXPECT_FALSE(fs::exists(root)) << "nothing is created for an invalid document";

    ScreenshotDocument document = captureDocument(clockNow);
    document.revision = 3;
    ASSERT_TRUE(repository.save(document));
    const fs::path file = root / (document.id.upperString() + ".json");
    const std::string stored = *base::readFileBounded(file, 1 << 20);
    EXPECT_NE(stored.find("\"canvasSize\":[100.0,50.0]"), std::string::npos) << stored;

    ScreenshotDocument older = document;
    older.revision = 2;
    older.title = QStringLiteral("older");
    ASSERT_TRUE(repository.save(older));
    EXPECT_EQ(*base::readFileBounded(file, 1 << 20), stored) << "a lower revision leaves the file";
    older.revision = 3;
    ASSERT_TRUE(repository.save(older));
    EXPECT_NE(*base::readFileBounded(file, 1 << 20), stored) << "an equal revision rewrites it";
    ASSERT_TRUE(base::atomicWrite(file, "{corrupt"));
    ASSERT_TRUE(repository.save(document));
    EXPECT_EQ(*base::readFileBounded(file, 1 << 20), stored);
}

TEST_F(ScreenshotRepositoryTest, RecentCaptures)
{
    EXPECT_TRUE(repository.recentCaptures()->empty());
    EXPECT_FALSE(fs::exists(root));
    for (int i = 0; i < 150; ++i) {
        ASSERT_TRUE(repository.save(captureDocument(clockNow - std::chrono::minutes(i))));
    }
    ScreenshotDocument notCapture = captureDocument(clockNow + 1s);
    notCapture.isCapture = false;
    ASSERT_TRUE(repository.save(notCapture));
    ASSERT_TRUE(repository.save(captureDocument(clockNow - 604'801s)));
    ScreenshotDocument edge = captureDocument(clockNow - 604'800s);
    ASSERT_TRUE(repository.save(edge));
    ScreenshotDocument upper = captureDocument(clockNow + 2s);
    ASSERT_TRUE(
        base::atomicWrite(root / (upper.id.upperString() + ".JSON"), *screenshotDocumentToJson(upper)));
    ASSERT_TRUE(base::atomicWrite(root / (base::Uuid::random().upperString() + ".json"), "not json"));
    ASSERT_TRUE(base::atomicWrite(root / "notes.json", *screenshotDocumentToJson(upper)));
    ASSERT_TRUE(repository.savePresets(builtInPresets()));

    std::vector<ScreenshotDocument> recent = *repository.recentCaptures();
    ASSERT_EQ(recent.size(), 100u);
    EXPECT_EQ(recent.front().createdAt, clockNow);
    EXPECT_EQ(recent.back().createdAt, clockNow - 99min);
    for (const ScreenshotDocument& document : recent) {
        EXPECT_TRUE(document.isCapture);
    }
}

TEST_F(ScreenshotRepositoryTest, MaterialsAreStoredOnceAndBounded)
{
    ScreenshotRepository::StoredAsset first = *repository.storeAsset(png);
    ScreenshotRepository::StoredAsset second = *repository.storeAsset(png);
    EXPECT_EQ(first.path, second.path);
    EXPECT_EQ(first.sha256, base::sha256HexString(png));
    EXPECT_EQ(first.path, root / "Materials" / first.sha256);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Materials"), fs::directory_iterator()), 1);

    testing::TemporaryDirectory other;
    ScreenshotRepository fresh(other.path() / "Screenshots");
    std::string big(ScreenshotRepository::maximumAssetBytes + 1, '\0');
    EXPECT_TRUE(holdsShotError(fresh.storeAsset(big), ShotError::tooLarge));
    EXPECT_FALSE(fs::exists(other.path() / "Screenshots"));
    big.pop_back();
    EXPECT_TRUE(fresh.storeAsset(big));
}

TEST_F(ScreenshotRepositoryTest, PruneKeepsWhatIsReferencedByName)
{
    ScreenshotRepository::StoredAsset kept = *repository.storeAsset(png);
    ScreenshotRepository::StoredAsset presetImage = *repository.storeAsset(png + "preset");
    ScreenshotRepository::StoredAsset aged = *repository.storeAsset(png + "aged");
    ScreenshotRepository::StoredAsset young = *repository.storeAsset(png + "young");
    ScreenshotRepository::StoredAsset unknownOnly = *repository.storeAsset(png + "future");

    ScreenshotDocument keptDocument = documentWithMaterial(kept);
    // Saved from another base folder: the path text differs, the name does not.
    keptDocument.images[0].assetPath
        = QStringLiteral("/old/base/Screenshots/Materials/") + QString::fromStdString(kept.sha256);
    ASSERT_TRUE(repository.save(keptDocument));
    ScreenshotDocument oldDocument = captureDocument(clockNow - 10 * 24h);
    ASSERT_TRUE(repository.save(oldDocument));
    const std::string future
        = "{\"schemaVersion\":2,\"tool\":\"laser\",\"asset\":\"Materials/" + unknownOnly.sha256 + "\"}";
    const fs::path futureFile = root / (base::Uuid::random().upperString() + ".json");
    ASSERT_TRUE(base::atomicWrite(futureFile, future));
    ShotPreset preset;
    preset.background.kind = ShotBackground::Kind::image;
    preset.background.imagePath = QString::fromStdString(presetImage.path.string());
    ASSERT_TRUE(repository.savePresets({ preset }));

    const base::Date eightDaysAgo = clockNow - 8 * 24h;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "Materials")) {
        setModified(entry.path(), eightDaysAgo);
    }
    setModified(young.path, clockNow - 6 * 24h);
    setModified(root / (keptDocument.id.upperString() + ".json"), eightDaysAgo);
    setModified(root / (oldDocument.id.upperString() + ".json"), eightDaysAgo);
    setModified(futureFile, clockNow - 1h);

    // A corrupt preset list stops the run after the documents, before any material.
    ASSERT_TRUE(base::atomicWrite(root / "presets.json", "[{"));
    EXPECT_FALSE(repository.prune({ keptDocument.id }));
    EXPECT_FALSE(fs::exists(root / (oldDocument.id.upperString() + ".json")));
    EXPECT_TRUE(fs::exists(aged.path));

    ASSERT_TRUE(repository.savePresets({ preset }));
    ASSERT_TRUE(repository.prune({ keptDocument.id }));
    EXPECT_TRUE(fs::exists(root / (keptDocument.id.upperString() + ".json")));
    EXPECT_TRUE(fs::exists(kept.path));
    EXPECT_TRUE(fs::exists(presetImage.path));
    EXPECT_TRUE(fs::exists(young.path));
    EXPECT_TRUE(fs::exists(futureFile));
    EXPECT_TRUE(fs::exists(unknownOnly.path)) << "named in a document this version cannot read";
    EXPECT_FALSE(fs::exists(aged.path));

    // Without a preset list (a first run's folder) the old materials still go.
    fs::remove(root / "presets.json");
    ScreenshotRepository::StoredAsset unlisted = *repository.storeAsset("unlisted material");
    setModified(unlisted.path, eightDaysAgo);
    ASSERT_TRUE(repository.prune({ keptDocument.id }));
    EXPECT_FALSE(fs::exists(unlisted.path));
    EXPECT_TRUE(fs::exists(kept.path));

    fs::remove_all(root / "Materials");
    EXPECT_TRUE(repository.prune({}));
}

TEST_F(ScreenshotRepositoryTest, ProjectsRoundTrip)
{
    ScreenshotRepository::StoredAsset asset = *repository.storeAsset(png);
    ScreenshotDocument document = documentWithMaterial(asset);
    document.background.kind = ShotBackground::Kind::image;
    document.background.imagePath = QString::fromStdString(asset.path.string());
    const fs::path package = folder.path() / "Shot.quillarborshot";
    ASSERT_TRUE(repository.exportProject(document, package));
    EXPECT_EQ(std::distance(fs::directory_iterator(package / "Materials"), fs::directory_iterator()), 1);
    ScreenshotDocument stored
        = *screenshotDocumentFromJson(*base::readFileBounded(package / "document.json", 1 << 20));
    EXPECT_EQ(
        stored.images[0].assetPath, QStringLiteral("Materials/") + QString::fromStdString(asset.sha256));
    EXPECT_EQ(stored.images[1].assetPath, stored.images[0].assetPath);
    EXPECT_FALSE(stored.historyEntryID.has_value());
    EXPECT_EQ(stored.id, document.id);
    EXPECT_EQ(stored.revision, 5);

    ScreenshotDocument opened = *repository.importProject(package);
    ScreenshotDocument again = *repository.importProject(package);
    EXPECT_NE(opened.id, document.id);
    EXPECT_NE(opened.id, again.id);
    EXPECT_EQ(opened.revision, 0);
    EXPECT_EQ(opened.images[0].assetPath, QString::fromStdString(asset.path.string()));
    EXPECT_EQ(*opened.background.imagePath, QString::fromStdString(asset.path.string()));
}

TEST_F(ScreenshotRepositoryTest, ExportOverAnOldPackageWithAMissingSource)
{
    ScreenshotRepository::StoredAsset asset = *repository.storeAsset(png);
    const fs::path package = folder.path() / "Shot.quillarborshot";
    ASSERT_TRUE(repository.exportProject(documentWithMaterial(asset), package));
    const std::string before = *base::readFileBounded(package / "document.json", 1 << 20);
    fs::remove(asset.path);
    ScreenshotDocument changed = documentWithMaterial(asset);
    EXPECT_FALSE(repository.exportProject(changed, package));
    EXPECT_EQ(*base::readFileBounded(package / "document.json", 1 << 20), before);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "hidden folder left: " << entry.path();
    }
    // A replacing export leaves nothing of the old package.
    ScreenshotRepository::StoredAsset other = *repository.storeAsset(png + "2");
    ASSERT_TRUE(repository.exportProject(documentWithMaterial(other), package));
    EXPECT_FALSE(fs::exists(package / "Materials" / asset.sha256));
    EXPECT_TRUE(fs::exists(package / "Materials" / other.sha256));
}

TEST_F(ScreenshotRepositoryTest, PackagesCannotNameFilesOutsideTheirMaterials)
{
    ScreenshotRepository::StoredAsset asset = *repository.storeAsset(png);
    const fs::path package = folder.path() / "Shot.quillarborshot";
    ASSERT_TRUE(repository.exportProject(documentWithMaterial(asset), package));
    const std::string original = *base::readFileBounded(package / "document.json", 1 << 20);
    const std::string name = asset.sha256;
    const fs::path secret = folder.path() / "secret.png";
    ASSERT_TRUE(base::atomicWrite(secret, png));
    fs::create_directories(package / "Other");
    ASSERT_TRUE(base::atomicWrite(package / "Other" / name, png));

    struct Case {
        const char* name;
        std::string replacement;
    };
    const Case cases[] = {
        { "dots", "Materials/../../secret.png" },
        { "absolute", secret.string() },
        { "other folder", "Other/" + name },
        { "not materials", "document.json" },
    };
    for (const Case& c : cases) {
        std::string text = original;
        std::string from = "Materials\\/" + name;
        std::string to = c.replacement;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        ASSERT_TRUE(base::atomicWrite(package / "document.json", text));
        EXPECT_TRUE(holdsShotError(repository.importProject(package), ShotError::invalidDocument)) << c.name;
    }
    ASSERT_TRUE(base::atomicWrite(package / "document.json", original));

    // A material that is a symbolic link out of the package, or a FIFO.
    fs::remove(package / "Materials" / name);
    fs::create_symlink(secret, package / "Materials" / name);
    EXPECT_TRUE(holdsShotError(repository.importProject(package), ShotError::invalidDocument));
    fs::remove(package / "Materials" / name);
    ASSERT_EQ(mkfifo((package / "Materials" / name).c_str(), 0600), 0);
    EXPECT_FALSE(repository.importProject(package));
    fs::remove(package / "Materials" / name);
    // Bytes that do not hash to the recorded digest.
    ASSERT_TRUE(base::atomicWrite(package / "Materials" / name, png + "tampered"));
    EXPECT_TRUE(holdsShotError(repository.importProject(package), ShotError::invalidDocument));
}

TEST_F(ScreenshotRepositoryTest, PackageDocumentSizeEdge)
{
    ScreenshotRepository::StoredAsset asset = *repository.storeAsset(png);
    const fs::path package = folder.path() / "Shot.quillarborshot";
    ASSERT_TRUE(repository.exportProject(documentWithMaterial(asset), package));
    std::string text = *base::readFileBounded(package / "document.json", 1 << 20);
    // Pad with spaces inside the object (JSON ignores them) to the exact sizes.
    text.insert(1, ScreenshotRepository::maximumPackageDocumentBytes - 1 - text.size(), ' ');
    ASSERT_TRUE(base::atomicWrite(package / "document.json", text));
    EXPECT_TRUE(repository.importProject(package));
    text.insert(1, " ");
    ASSERT_TRUE(base::atomicWrite(package / "document.json", text));
    EXPECT_TRUE(holdsShotError(repository.importProject(package), ShotError::invalidDocument));
}

TEST_F(ScreenshotRepositoryTest, PresetArchives)
{
    ScreenshotRepository::StoredAsset asset = *repository.storeAsset(png);
    std::vector<ShotPreset> presets = builtInPresets();
    presets.resize(3);
    presets[1].background.kind = ShotBackground::Kind::image;
    presets[1].background.imagePath = QString::fromStdString(asset.path.string());
    presets[2].background = presets[1].background;
    const fs::path archive = folder.path() / "presets.quillarborpresets";
    ASSERT_TRUE(repository.exportPresets(presets, archive));
    base::Json json = *base::parseJson(*base::readFileBounded(archive, 1 << 20));
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["images"].size(), 1u);
    EXPECT_EQ(json["presets"][1]["background"]["imagePath"], asset.sha256);
    EXPECT_EQ(*presets[1].background.imagePath, QString::fromStdString(asset.path.string()))
        << "caller's copy unchanged";

    std::vector<ShotPreset> first = *repository.importPresets(archive);
    std::vector<ShotPreset> second = *repository.importPresets(archive);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NE(first[0].id, presets[0].id);
    EXPECT_NE(first[0].id, second[0].id);
    EXPECT_EQ(*first[1].background.imagePath, QString::fromStdString(asset.path.string()));

    struct Case {
        const char* name;
        std::function<void(base::Json&)> change;
    };
    const Case cases[] = {
        { "version 2", [](base::Json& j) { j["version"] = 2; } },
        { "101 presets",
            [](base::Json& j) {
                while (j["presets"].size() < 101) {
                    j["presets"].push_back(j["presets"][0]);
                }
            } },
        { "upper-case name",
            [&](base::Json& j) {
                std::string upper = asset.sha256;
                std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
                j["presets"][1]["background"]["imagePath"] = upper;
                j["images"][upper] = j["images"][asset.sha256];
            } },
        { "missing image", [&](base::Json& j) { j["images"].erase(asset.sha256); } },
        { "other digest", [&](base::Json& j) { j["images"][asset.sha256] = base::Json("aGVsbG8="); } },
        { "a path instead of a name",
            [&](base::Json& j) { j["presets"][1]["background"]["imagePath"] = asset.path.string(); } },
    };
    for (const Case& c : cases) {
        base::Json changed = json;
        c.change(changed);
        ASSERT_TRUE(base::atomicWrite(archive, changed.dump()));
        EXPECT_TRUE(holdsShotError(repository.importPresets(archive), ShotError::invalidDocument)) << c.name;
    }
    base::Json hundred = json;
    while (hundred["presets"].size() < 100) {
        hundred["presets"].push_back(hundred["presets"][0]);
    }
    ASSERT_TRUE(base::atomicWrite(archive, hundred.dump()));
    EXPECT_EQ(repository.importPresets(archive)->size(), 100u);
    ASSERT_TRUE(base::atomicWrite(archive, std::string(ScreenshotRepository::maximumArchiveBytes, ' ')));
    EXPECT_TRUE(holdsShotError(repository.importPresets(archive), ShotError::tooLarge));
}

} // namespace
} // namespace quillarbor
