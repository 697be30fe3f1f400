#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "base/Uuid.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

// What the editor remembers about backgrounds across documents and windows, kept in the
// user settings: recently chosen fills, the last frame style and the preset applied to new
// captures. Missing or unreadable values read as nothing; a value that cannot be encoded
// removes its key rather than leave a stale one. The editor state owns one and calls it on
// the main thread.
class RememberedBackgrounds {
public:
    static constexpr std::string_view recentKey = "screenshot.background.recent";
    static constexpr std::string_view lastStyleKey = "screenshot.background.lastStyle";
    static constexpr std::string_view autoApplyPresetKey = "screenshot.background.autoApplyPreset";
    static constexpr std::size_t recentLimit = 8;

    explicit RememberedBackgrounds(base::Settings& settings);

    // Newest first.
    std::vector<ShotBackground> recentBackgrounds() const;
    // Keeps the first eight.
    void saveRecentBackgrounds(const std::vector<ShotBackground>& backgrounds);
    // Puts the fill of a chosen background at the front of the recent list, replacing an
    // entry with the same fill. Choosing no background is not remembered.
    void rememberChosenBackground(const ShotBackground& chosen);

    // The style record of the last committed background that was not transparent.
    std::optional<ShotBackground> lastBackgroundStyle() const;
    void saveLastBackgroundStyle(const std::optional<ShotBackground>& background);

    std::optional<base::Uuid> autoApplyPresetID() const;
    void setAutoApplyPresetID(const std::optional<base::Uuid>& id);

    // The background without its inset band: what the last style keeps.
    static ShotBackground styleRecord(const ShotBackground& background);
    // The chosen fill on the default frame.
    static ShotBackground recentEntry(const ShotBackground& chosen);

    // The edit of choosing `chosen`: a document without a background gets the remembered
    // frame (when there is one) with its own alignment; otherwise it keeps its frame.
    static void applyLastBackgroundStyle(ScreenshotDocument& document, const ShotBackground& chosen,
        const std::optional<ShotBackground>& lastStyle);

    // What follows a commit from `previous` to `current`.
    struct CommitEffects {
        // The background to save as the last style, when it changed.
        std::optional<ShotBackground> styleToSave;
        // Whether the automatic inset colour must be worked out again.
        bool refreshInsetColor = false;
    };
    static CommitEffects commitEffects(const ScreenshotDocument& previous, const ScreenshotDocument& current);

    // Puts a computed automatic inset colour on the document in place (no commit), unless the
    // document has moved on from `snapshotRevision` or already has that colour. Returns
    // whether it changed the document.
    static bool applyAutomaticInsetColor(
        ScreenshotDocument& document, std::int64_t snapshotRevision, const ShotColor& color);

private:
    base::Settings& settings_;
};

} // namespace quillarbor
