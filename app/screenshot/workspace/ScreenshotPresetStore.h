#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#ifndef Q_MOC_RUN
#include "app/screenshot/document/ShotPreset.h"
#include "base/Uuid.h"

#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#endif

namespace quillarbor::base {
class Settings;
}

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotRepositoryActor;

// The one keeper of the user's own background presets for every editor: "presets.json" in the
// screenshot repository and the preset new captures get ("screenshot.background.autoApplyPreset").
// Every attached editor state lists the built-in presets, then the user's, and sees each change
// at once; two editors never disagree. A change reaches the editors only once the file holds
// it: a failed write changes nothing, and its message goes to the error of the editor that
// asked. Changes are written one after the other, each on the list the one before left.
// Main thread; file work on the repository's worker.
class ScreenshotPresetStore final : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(std::expected<void, QString>)>;

    // Where presets are exchanged, as the export proposes it.
    static constexpr const char* archiveFileName = "Quillarbor-presets.json";
    // Beside "presets.json": a file that could not be read, kept before the first write replaces it.
    static constexpr const char* unreadableFileName = "presets.unreadable.json";

    ScreenshotPresetStore(
        ScreenshotRepositoryActor& repository, base::Settings& settings, QObject* parent = nullptr);
    ~ScreenshotPresetStore() override;

    // Reads "presets.json" once; changes asked for before it answers wait for it.
    void load();
    bool isLoaded() const { return loaded_; }
    // Runs `done` once the file has been read (at once when it has), loading it if nobody has.
    void whenLoaded(std::function<void()> done);

    // The user's own presets, in their order.
    const std::vector<ShotPreset>& ownPresets() const { return own_; }
    // The built-in presets, then the user's: what every editor lists.
    std::vector<ShotPreset> presets() const;
    static bool isBuiltIn(const base::Uuid& id);

    // The state lists presets() from now on, for as long as it exists.
    void attach(ScreenshotEditorState& state);

    // The current background of the editor's document under `name`, after the others.
    void savePreset(const QString& name, ScreenshotEditorState& from, Completion completion = {});
    // One of the user's presets; a built-in one cannot be deleted. Deleting the preset new
    // captures get also stops that.
    void deletePreset(const base::Uuid& id, ScreenshotEditorState& from, Completion completion = {});
    // A preset archive's presets after the user's; those already listed (the same name and
    // background) are left out, so an archive imported twice adds its presets once.
    void importPresets(
        std::filesystem::path archive, ScreenshotEditorState& into, Completion completion = {});
    // The user's own presets into an archive at `destination`.
    void exportPresets(
        std::filesystem::path destination, ScreenshotEditorState& from, Completion completion = {});

    // The preset applied to new captures: the setting's preset while it is still listed.
    std::optional<ShotPreset> autoApplyPreset() const;
    std::optional<base::Uuid> autoApplyPresetID() const;
    void setAutoApplyPresetID(const std::optional<base::Uuid>& id);

Q_SIGNALS:
    void presetsChanged();
    void autoApplyPresetChanged();

private:
    // A change: the user's new list from the current one, or an error text to refuse it.
    using Change
        = std::function<std::expected<std::vector<ShotPreset>, QString>(const std::vector<ShotPreset>&)>;
    struct Pending {
        Change change;
        QPointer<ScreenshotEditorState> asker;
        Completion completion;
        // Runs once the change is written, before the editors hear of it.
        std::function<void()> afterWrite;
    };

    void enqueue(Pending pending);
    void writeNext();
    void finish(const Pending& pending, std::expected<void, QString> result);
    void publish();

    ScreenshotRepositoryActor& repository_;
    base::Settings& settings_;
    std::vector<ShotPreset> own_;
    std::vector<QPointer<ScreenshotEditorState>> states_;
    std::deque<Pending> pending_;
    std::vector<std::function<void()>> loadWaiters_;
    bool loading_ = false;
    bool loaded_ = false;
    bool writing_ = false;
    bool keepUnreadableAside_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace quillarbor
