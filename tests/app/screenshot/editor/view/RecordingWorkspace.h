#pragma once

#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/editor/view/ScreenshotWorkspaceOperations.h"

#include <QStringList>

#include <set>

namespace quillarbor::testing {

// Stands in for the workspace: writes one line per call ("upload default", "open a.png b.png")
// and supports what the test says, every operation unless told otherwise.
class RecordingWorkspace final : public ScreenshotWorkspaceOperations {
public:
    bool supports(ShotWorkspaceOperation operation) const override
    {
        return !unsupported.contains(operation);
    }

    void copy(ScreenshotEditorState&) override { calls << QStringLiteral("copy"); }
    void saveAs(ScreenshotEditorState&, bool project) override
    {
        calls << (project ? QStringLiteral("save project") : QStringLiteral("save image"));
    }
    void upload(ScreenshotEditorState&, std::optional<QUuid> profileID) override
    {
        calls << QStringLiteral("upload ")
                + (profileID ? profileID->toString(QUuid::WithoutBraces) : QStringLiteral("default"));
    }
    void shareImage(ScreenshotEditorState&) override { calls << QStringLiteral("share"); }
    void printImage(ScreenshotEditorState&) override { calls << QStringLiteral("print"); }
    void pin(ScreenshotEditorState&) override { calls << QStringLiteral("pin"); }
    void copyImageReference(ScreenshotEditorState&) override { calls << QStringLiteral("copy reference"); }
    void copyOriginal(ScreenshotEditorState&) override { calls << QStringLiteral("copy original"); }
    void makeIndependentCopy(ScreenshotEditorState&) override { calls << QStringLiteral("independent copy"); }
    void open(const std::vector<std::filesystem::path>& files, ScreenshotEditorState&) override
    {
        QStringList names;
        for (const std::filesystem::path& file : files) {
            names << QString::fromStdString(file.filename().string());
        }
        calls << QStringLiteral("open ") + names.join(QLatin1Char(' '));
    }
    std::vector<ClipboardEntry> recentImageEntries() override { return {}; }
    void insertImage(const ClipboardEntry&, ScreenshotEditorState&, Completion completion) override
    {
        calls << QStringLiteral("insert");
        completion({});
    }
    void savePreset(const QString& name, ScreenshotEditorState& from) override
    {
        calls << QStringLiteral("save preset ") + name;
        if (sharesPresets) {
            presetStore.push_back(ShotPreset { base::Uuid::random(), name, from.document().background });
            showPresetStore();
        }
    }
    void deletePreset(const base::Uuid& id, ScreenshotEditorState&, Completion completion) override
    {
        calls << QStringLiteral("delete preset ") + QString::fromStdString(id.lowerString());
        if (deleteFailure) {
            completion(std::unexpected(*deleteFailure));
            return;
        }
        if (sharesPresets) {
            std::erase_if(presetStore, [&id](const ShotPreset& preset) { return preset.id == id; });
            showPresetStore();
        }
        completion({});
    }
    void importPresets(ScreenshotEditorState&) override { calls << QStringLiteral("import presets"); }
    void exportPresets(ScreenshotEditorState&) override { calls << QStringLiteral("export presets"); }

    // Plays the workspace's one preset store: every editor listed shows its list.
    void showPresetStore()
    {
        for (ScreenshotEditorState* editor : editors) {
            editor->setPresets(presetStore);
        }
    }
    void setBackgroundImage(const std::filesystem::path&, ScreenshotEditorState&) override
    {
        calls << QStringLiteral("background image");
    }
    void openImageHostingSettings() override { calls << QStringLiteral("image hosting settings"); }

    std::set<ShotWorkspaceOperation> unsupported;
    QStringList calls;
    bool sharesPresets = false;
    std::vector<ShotPreset> presetStore;
    std::vector<ScreenshotEditorState*> editors;
    std::optional<QString> deleteFailure;
};

} // namespace quillarbor::testing
