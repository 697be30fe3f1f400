#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ScreenshotRepository.h"
#include "app/screenshot/document/ShotPreset.h"
#include "tests/app/screenshot/workspace/WorkspaceFixture.h"

#include <filesystem>

namespace quillarbor::testing {
namespace {

namespace fs = std::filesystem;

std::vector<QString> ownPresetNames(const ScreenshotEditorState& state)
{
    std::vector<QString> names;
    for (const ShotPreset& preset : state.presets()) {
        if (!ScreenshotPresetStore::isBuiltIn(preset.id)) {
            names.push_back(preset.name);
        }
    }
    return names;
}

ScreenshotDocument plainCapture()
{
    ScreenshotDocument document;
    document.isCapture = true;
    document.title = QStringLiteral("Plain");
    document.canvasSize = QSizeF(40, 30);
    document.background.padding = 0;
    return document;
}

// The workspace's operations as the editor calls them, over the real repository and history.
class WorkspaceOperationsTest : public WorkspaceFixture {
protected:
    WorkspaceOperationsTest()
    {
        archiveChooser = [this](QWidget*, bool saving, std::function<void(fs::path)> chosen) {
            archiveRequests.push_back(saving);
            if (archive) {
                chosen(*archive);
            }
        };
    }

    void makeOperationsWorkspace()
    {
        ScreenshotWorkspace::Services made = services();
        made.choosePresetArchive = archiveChooser;
        workspace = std::make_unique<ScreenshotWorkspace>(std::move(made));
    }

    fs::path presetsFile() const { return workspace->repository().root() / "presets.json"; }

    std::function<void(QWidget*, bool, std::function<void(fs::path)>)> archiveChooser;
    std::optional<fs::path> archive;
    std::vector<bool> archiveRequests;
};

// Presets are one list for every editor: a preset saved in one shows in the other and in the
// file, and the next run's editors read it back; the archive commands write and read through
// the chosen file, and importing what was exported adds nothing twice.
TEST_F(WorkspaceOperationsTest, PresetsAreSharedByEveryEditorAndKeptAcrossRuns)
{
    makeOperationsWorkspace();
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::savePreset));
    EXPECT_TRUE(workspace->supports(ShotWorkspaceOperation::presetFiles));
    ScreenshotEditorState& first = workspace->makeEditorState(plainCapture());
    ScreenshotEditorState& second = workspace->makeEditorState(plainCapture());
    settle();
    EXPECT_EQ(first.presets().size(), builtInPresets().size());

    first.adjustDocument([](ScreenshotDocument& document) { document.background.padding = 12; });
    workspace->savePreset(QStringLiteral("Tight"), first);
    settle();
    EXPECT_EQ(ownPresetNames(first), (std::vector<QString> { QStringLiteral("Tight") }));
    EXPECT_EQ(ownPresetNames(second), ownPresetNames(first)) << "the other editor sees it at once";
    ASSERT_TRUE(fs::exists(presetsFile()));

    archive = env.folder / "Exchanged.json";
    workspace->exportPresets(second);
    settle();
    EXPECT_TRUE(fs::exists(*archive));
    workspace->importPresets(first);
    settle();
    EXPECT_EQ(ownPresetNames(second), (std::vector<QString> { QStringLiteral("Tight") }))
        << "an archive of what is listed adds nothing";
    EXPECT_EQ(archiveRequests, (std::vector<bool> { true, false }));

    archive = env.folder / "missing.json";
    workspace->importPresets(second);
    settle();
    EXPECT_TRUE(second.error().has_value()) << "an unreadable archive says why";
    EXPECT_FALSE(first.error().has_value());

    workspace.reset();
    makeOperationsWorkspace();
    ScreenshotEditorState& later = workspace->makeEditorState(plainCapture());
    settle();
    ASSERT_EQ(ownPresetNames(later), (std::vector<QString> { QStringLiteral("Tight") }));
    EXPECT_EQ(later.presets().back().background.padding, 12);
}

// A delete the file cannot take keeps the preset in every editor and shows the error in the one
// that asked; a delete that works removes it everywhere and from the file.
TEST_F(WorkspaceOperationsTest, AFailedPresetDeleteKeepsThePreset)
{
    makeOperationsWorkspace();
    ScreenshotEditorState& first = workspace->makeEditorState(plainCapture());
    ScreenshotEditorState& second = workspace->makeEditorState(plainCapture());
    workspace->savePreset(QStringLiteral("Kept"), first);
    settle();
    const base::Uuid kept = first.presets().back().id;

    const fs::path aside = env.folder / "aside.json";
    fs::rename(presetsFile(), aside);
    fs::create_directory(presetsFile()); // the atomic replacement fails, for root too
    std::optional<std::expected<void, QString>> answer;
    workspace->deletePreset(kept, first, [&answer](std::expected<void, QString> result) { answer = result; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_TRUE(first.error().has_value());
    EXPECT_FALSE(second.error().has_value());
    EXPECT_EQ(ownPresetNames(first), (std::vector<QString> { QStringLiteral("Kept") }));
    EXPECT_EQ(ownPresetNames(second), (std::vector<QString> { QStringLiteral("Kept") }));

    fs::remove(presetsFile());
    fs::rename(aside, presetsFile());
    answer.reset();
    workspace->deletePreset(
        kept, second, [&answer](std::expected<void, QString> result) { answer = result; });
    settle();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->has_value());
    EXPECT_TRUE(ownPresetNames(first).empty());
    ScreenshotRepository fresh(workspace->repository().root());
    EXPECT_TRUE(fresh.loadPresets().value_or(std::vector<ShotPreset> { {} }).empty());
}

// The preset new captures get may be one of the user's own, read from the file.
TEST_F(WorkspaceOperationsTest, CapturesGetTheUsersOwnAutomaticPreset)
{
    ShotPreset own { base::Uuid::random(), QStringLiteral("Mine"), ShotBackground() };
    own.background.padding = 21;
    {
        ScreenshotRepository seeded(model->baseURL() / "Screenshots");
        ASSERT_TRUE(seeded.savePresets({ own }));
    }
    ASSERT_TRUE(env.settings.setText(RememberedBackgrounds::autoApplyPresetKey, own.id.upperString()));
    ASSERT_TRUE(env.settings.setInteger(afterCaptureActionsKey, 0));
    makeOperationsWorkspace();
    captureRegion();
    settle();
    ASSERT_EQ(workspace->recentIDs().size(), 1u);
    const ScreenshotEditorState* captured = workspace->editor(workspace->recentIDs().front());
    EXPECT_EQ(captured->document().background, own.background);
    EXPECT_EQ(ownPresetNames(*captured), (std::vector<QString> { QStringLiteral("Mine") }));
}

} // namespace
} // namespace quillarbor::testing
