#pragma once

#include "app/history/AssetStore.h"
#include "app/model/AppModel.h"
#include "tests/app/entry/EntryFixtures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace quillarbor::testing {

inline SourceApplication sourceApplication(std::string name, std::string identifier)
{
    return SourceApplication { std::move(name), std::move(identifier), std::nullopt, std::nullopt };
}

// A real PNG of one colour with a darker band, so screenshots show where it landed.
inline std::string pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    for (int y = height / 3; y < height * 2 / 3; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixelColor(x, y, color.darker(140));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Builds entries as capture stores them: originals and thumbnails in the model's asset store,
// everything saved in its history database, newest last so the history lists it first.
class HistoryBuilder {
public:
    explicit HistoryBuilder(AppModel& model) : model_(model) { }

    ClipboardEntry text(const std::string& text, std::optional<SourceApplication> source = std::nullopt)
    {
        ClipboardEntry entry = capturedTextEntry(text, next());
        entry.sourceApplication = std::move(source);
        return save(std::move(entry));
    }

    ClipboardEntry image(
        int width, int height, QColor color, std::optional<SourceApplication> source = std::nullopt)
    {
        std::string bytes = pngBytes(width, height, color);
        auto stored = model_.assetStore().store(bytes, "public.png");
        EXPECT_TRUE(stored.has_value());
        ClipboardRepresentation representation;
        representation.id = Uuid::random();
        representation.uti = "public.png";
        representation.byteCount = stored->byteCount;
        representation.sha256 = stored->sha256;
        representation.setStoragePath(stored->url.string());
        representation.setImageMetadata(model_.assetStore().imageMetadata(bytes, "public.png", false));
        if (std::optional<std::filesystem::path> thumbnail
            = model_.assetStore().thumbnail(bytes, stored->sha256)) {
            representation.setThumbnailPath(thumbnail->string());
        }
        ClipboardEntry entry = entryWithItems(ClipboardKind::image, { { representation } });
        entry.createdAt = next();
        entry.fingerprint = stored->sha256;
        entry.sourceApplication = std::move(source);
        return save(std::move(entry));
    }

    ClipboardEntry file(const std::string& path, std::optional<SourceApplication> source = std::nullopt)
    {
        ClipboardEntry entry
            = entryWithItems(ClipboardKind::file, { { fileUrlRepresentation("file://" + path) } });
        entry.createdAt = next();
        entry.fingerprint = base::sha256HexString(path);
        entry.sourceApplication = std::move(source);
        return save(std::move(entry));
    }

    ClipboardEntry save(ClipboardEntry entry)
    {
        EXPECT_TRUE(model_.history().save(entry));
        return entry;
    }

private:
    // Recent times, a few seconds apart, so that no retention rule takes them.
    Date next()
    {
        clock_ += std::chrono::seconds(1);
        return start_ + clock_;
    }

    AppModel& model_;
    Date start_ = std::chrono::time_point_cast<Date::duration>(
        std::chrono::system_clock::now() - std::chrono::hours(12));
    std::chrono::seconds clock_ { 0 };
};

} // namespace quillarbor::testing
