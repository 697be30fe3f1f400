#include "app/screenshot/document/ScreenshotRepositoryActor.h"

namespace quillarbor {

ScreenshotRepositoryActor::ScreenshotRepositoryActor(
    std::filesystem::path root, platform::MainThread& mainThread, ScreenshotRepository::Clock clock)
    : repository_(std::move(root), std::move(clock)), mainThread_(mainThread)
{ }

ScreenshotRepositoryActor::~ScreenshotRepositoryActor()
{
    // Replies already posted find the token gone; the queue then finishes its jobs.
    alive_.reset();
}

void ScreenshotRepositoryActor::save(ScreenshotDocument document, Reply<void> reply)
{
    save(std::make_shared<const ScreenshotDocument>(std::move(document)), std::move(reply));
}

void ScreenshotRepositoryActor::save(std::shared_ptr<const ScreenshotDocument> document, Reply<void> reply)
{
    perform([document = std::move(document)](
                ScreenshotRepository& repository) { return repository.save(*document); },
        std::move(reply));
}

void ScreenshotRepositoryActor::recentCaptures(Reply<std::vector<ScreenshotDocument>> reply)
{
    perform([](ScreenshotRepository& repository) { return repository.recentCaptures(); }, std::move(reply));
}

void ScreenshotRepositoryActor::storeAsset(std::string bytes, Reply<ScreenshotRepository::StoredAsset> reply)
{
    perform(
        [bytes = std::move(bytes)](ScreenshotRepository& repository) { return repository.storeAsset(bytes); },
        std::move(reply));
}

void ScreenshotRepositoryActor::savePresets(std::vector<ShotPreset> presets, Reply<void> reply)
{
    perform([presets = std::move(presets)](
                ScreenshotRepository& repository) { return repository.savePresets(presets); },
        std::move(reply));
}

void ScreenshotRepositoryActor::document(base::Uuid id, Reply<ScreenshotDocument> reply)
{
    perform([id](ScreenshotRepository& repository) { return repository.document(id); }, std::move(reply));
}

void ScreenshotRepositoryActor::loadPresets(Reply<std::vector<ShotPreset>> reply)
{
    perform([](ScreenshotRepository& repository) { return repository.loadPresets(); }, std::move(reply));
}

void ScreenshotRepositoryActor::prune(std::unordered_set<base::Uuid> keeping, Reply<void> reply)
{
    perform([keeping = std::move(keeping)](
                ScreenshotRepository& repository) { return repository.prune(keeping); },
        std::move(reply));
}

void ScreenshotRepositoryActor::exportProject(
    ScreenshotDocument document, std::filesystem::path destination, Reply<void> reply)
{
    perform([document = std::move(document), destination = std::move(destination)](
                ScreenshotRepository& repository) { return repository.exportProject(document, destination); },
        std::move(reply));
}

void ScreenshotRepositoryActor::importProject(std::filesystem::path package, Reply<ScreenshotDocument> reply)
{
    perform([package = std::move(package)](
                ScreenshotRepository& repository) { return repository.importProject(package); },
        std::move(reply));
}

void ScreenshotRepositoryActor::exportPresets(
    std::vector<ShotPreset> presets, std::filesystem::path destination, Reply<void> reply)
{
    perform([presets = std::move(presets), destination = std::move(destination)](
                ScreenshotRepository& repository) { return repository.exportPresets(presets, destination); },
        std::move(reply));
}

void ScreenshotRepositoryActor::importPresets(
    std::filesystem::path archive, Reply<std::vector<ShotPreset>> reply)
{
    perform([archive = std::move(archive)](
                ScreenshotRepository& repository) { return repository.importPresets(archive); },
        std::move(reply));
}

} // namespace quillarbor
