#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "app/screenshot/workspace/ScreenshotStyleFiles.h"

#include "app/screenshot/document/RememberedBackgrounds.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotJson.h"
#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

std::vector<QString> namesOf(const std::vector<ShotPreset>& presets)
{
    std::vector<QString> names;
    for (const ShotPreset& preset : presets) {
        if (!ScreenshotPresetStore::isBuiltIn(preset.id)) {
            names.push_back(preset.name);
        }
    }
    return names;
}

class ScreenshotPresetStoreTest : public testing::EditorFixture {
protected:
    // Lets the repository's worker and the replies it posts run until both are quiet.
    void settleRepository()
    {
        do {
            repository.waitUntilIdle();
        } while (mainThread.runPending() > 0);
    }

    // What "presets.json" holds, read as the next launch reads it.
    std::vector<QString> storedNames()
    {
        ScreenshotRepository fresh(folder / "Screenshots");
        ScreenshotRepository::Result<std::vector<ShotPreset>> stored = fresh.loadPresets();
        EXPECT_TRUE(stored.has_value());
        std::vector<QString> names;
        for (const ShotPreset& preset : stored.value_or(std::vector<ShotPreset>())) {
            names.push_back(preset.name);
        }
        return names;
    }

    std::unique_ptr<ScreenshotEditorState> editorWithPadding(double padding)
    {
        ScreenshotDocument document = testing::plainDocument();
        document.background.padding = padding;
        return makeState(document);
    }

    testing::TemporaryDirectory folder;
    ScreenshotRepositoryActor repository { folder / "Screenshots", mainThread };
    ScreenshotPresetStore store { repository, settings };
};

// Two editors list the built-in presets and then the user's, and see each saved or deleted
// preset alike; the file holds the user's presets alone, in their order.
TEST_F(ScreenshotPresetStoreTest, EveryEditorSeesTheSameList)
{
    std::unique_ptr<ScreenshotEditorState> first = makeState();
    std::unique_ptr<ScreenshotEditorState> second = makeState();
    store.load();
    store.attach(*first);
    settleRepository();
    store.attach(*second);
    const std::size_t builtIn = builtInPresets().size();
    EXPECT_EQ(first->presets().size(), builtIn);

    store.savePreset(QStringLiteral("Ocean"), *first);
    // Asked before the first is written: written after it, on the list it left.
    store.savePreset(QStringLiteral("Dusk"), *second);
    settleRepository();
    for (const ScreenshotEditorState* state : { first.get(), second.get() }) {
        ASSERT_EQ(state->presets().size(), builtIn + 2);
        EXPECT_EQ(namesOf(state->presets()),
            (std::vector<QString> { QStringLiteral("Ocean"), QStringLiteral("Dusk") }));
        EXPECT_FALSE(state->error().has_value());
    }
    EXPECT_EQ(storedNames(), (std::vector<QString> { QStringLiteral("Ocean"), QStringLiteral("Dusk") }));

    const base::Uuid ocean = store.ownPresets().front().id;
    store.setAutoApplyPresetID(ocean);
    ASSERT_TRUE(store.autoApplyPreset().has_value());
    EXPECT_EQ(store.autoApplyPreset()->name, QStringLiteral("Ocean"));
    store.deletePreset(ocean, *second);
    settleRepository();
    EXPECT_EQ(namesOf(first->presets()), (std::vector<QString> { QStringLiteral("Dusk") }));
    EXPECT_EQ(namesOf(second->presets()), (std::vector<QString> { QStringLiteral("Dusk") }));
    EXPECT_EQ(storedNames(), (std::vector<QString> { QStringLiteral("Dusk") }));
    EXPECT_EQ(store.autoApplyPresetID(), std::nullopt) << "new captures no longer get a deleted preset";
    EXPECT_EQ(settings.text(RememberedBackgrounds::autoApplyPresetKey, "absent"), "absent");

    // A later editor starts with the same list, also in a new run.
    ScreenshotPresetStore nextRun(repository, settings);
    std::unique_ptr<ScreenshotEditorState> third = makeState();
    nextRun.load();
    nextRun.attach(*third);
    settleRepository();
    EXPECT_EQ(namesOf(third->presets()), (std::vector<QString> { QStringLiteral("Dusk") }));
}

// A delete that cannot be written leaves the preset in every editor and the file, keeps it
// applied to new captures, and says why in the editor that asked; a built-in preset is refused.
TEST_F(ScreenshotPresetStoreTest, AFailedDeleteKeepsThePresetAndSaysWhy)
{
    std::unique_ptr<ScreenshotEditorState> first = makeState();
    std::unique_ptr<ScreenshotEditorState> second = makeState();
    store.load();
    store.attach(*first);
    store.attach(*second);
    store.savePreset(QStringLiteral("Ocean"), *first);
    settleRepository();
    const base::Uuid ocean = store.ownPresets().front().id;
    store.setAutoApplyPresetID(ocean);

    struct Case {
        const char* name;
        base::Uuid id;
        bool breakTheFile;
    };
    const Case cases[] = {
        { "the file cannot be replaced", ocean, true },
        { "a built-in preset", builtInPresets().front().id, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->setError(std::nullopt);
        const fs::path file = folder / "Screenshots" / "presets.json";
        const fs::path kept = folder / "kept.json";
        if (c.breakTheFile) {
            // A folder where the file goes: the atomic replacement fails, for root too.
            fs::rename(file, kept);
            fs::create_directory(file);
        }
        std::optional<std::expected<void, QString>> answer;
        store.deletePreset(c.id, *first, [&answer](std::expected<void, QString> result) { answer = result; });
        settleRepository();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->has_value());
        ASSERT_TRUE(first->error().has_value());
        EXPECT_FALSE(first->error()->isEmpty());
        EXPECT_FALSE(second->error().has_value()) << "only the editor that asked is told";
        EXPECT_EQ(namesOf(first->presets()), (std::vector<QString> { QStringLiteral("Ocean") }));
        EXPECT_EQ(namesOf(second->presets()), (std::vector<QString> { QStringLiteral("Ocean") }));
        EXPECT_EQ(first->presets().size(), builtInPresets().size() + 1);
        EXPECT_EQ(store.autoApplyPresetID(), ocean);
        if (c.breakTheFile) {
            fs::remove(file);
            fs::rename(kept, file);
        }
        EXPECT_EQ(storedNames(), (std::vector<QString> { QStringLiteral("Ocean") }));
    }
}

// Exported presets come back in another repository; an archive imported twice adds its presets
// once, built-in ones are never doubled, and an archive that cannot be read changes nothing.
TEST_F(ScreenshotPresetStoreTest, ArchivesCarryPresetsBetweenRepositories)
{
    std::unique_ptr<ScreenshotEditorState> editor = editorWithPadding(12);
    store.load();
    store.attach(*editor);
    store.savePreset(QStringLiteral("Ocean"), *editor);
    store.savePreset(QStringLiteral("Dusk"), *editor);
    settleRepository();
    const fs::path archive = folder / ScreenshotPresetStore::archiveFileName;
    std::optional<std::expected<void, QString>> exported;
    store.exportPresets(
        archive, *editor, [&exported](std::expected<void, QString> result) { exported = result; });
    settleRepository();
    ASSERT_TRUE(exported.has_value() && exported->has_value());

    testing::TemporaryDirectory otherFolder;
    ScreenshotRepositoryActor otherRepository(otherFolder / "Screenshots", mainThread);
    base::Settings otherSettings;
    ScreenshotPresetStore other(otherRepository, otherSettings);
    std::unique_ptr<ScreenshotEditorState> receiving = makeState();
    other.load();
    other.attach(*receiving);
    const auto settleBoth = [&] {
        do {
            otherRepository.waitUntilIdle();
            repository.waitUntilIdle();
        } while (mainThread.runPending() > 0);
    };
    testing::writeFile(otherFolder / "broken.json", "{ \"version\": 1, \"presets\": [ { \"id\": 3 } ] }");
    struct Case {
        const char* name;
        fs::path archive;
        bool succeeds;
    };
    const Case cases[] = {
        { "an archive", archive, true },
        { "the same archive again", archive, true },
        { "an archive that is not one", otherFolder / "broken.json", false },
        { "no archive at all", otherFolder / "missing.json", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        receiving->setError(std::nullopt);
        std::optional<std::expected<void, QString>> imported;
        other.importPresets(
            c.archive, *receiving, [&imported](std::expected<void, QString> result) { imported = result; });
        settleBoth();
        ASSERT_TRUE(imported.has_value());
        EXPECT_EQ(imported->has_value(), c.succeeds);
        EXPECT_EQ(receiving->error().has_value(), !c.succeeds);
        EXPECT_EQ(namesOf(receiving->presets()),
            (std::vector<QString> { QStringLiteral("Ocean"), QStringLiteral("Dusk") }));
        EXPECT_EQ(receiving->presets().size(), builtInPresets().size() + 2);
    }
    ASSERT_EQ(other.ownPresets().size(), 2u);
    EXPECT_EQ(other.ownPresets().front().background.padding, 12);
}

// A presets file that cannot be read lists no presets of the user's, and the first save keeps
// it beside the new one instead of replacing it unseen.
TEST_F(ScreenshotPresetStoreTest, AnUnreadableFileIsKeptAsideByTheFirstSave)
{
    fs::create_directories(folder / "Screenshots");
    testing::writeFile(folder / "Screenshots" / "presets.json", "[ not json");
    std::unique_ptr<ScreenshotEditorState> editor = makeState();
    store.attach(*editor);
    store.savePreset(QStringLiteral("Ocean"), *editor);
    settleRepository();
    EXPECT_EQ(namesOf(editor->presets()), (std::vector<QString> { QStringLiteral("Ocean") }));
    EXPECT_EQ(storedNames(), (std::vector<QString> { QStringLiteral("Ocean") }));
    EXPECT_EQ(
        testing::readFile(folder / "Screenshots" / ScreenshotPresetStore::unreadableFileName), "[ not json");
}

// A preset archive is read once it is chosen, into the store every editor shares; a choice
// that ends after its editor closed, or after the style files went, changes nothing. Asked
// to save, the chooser is told so, and the archive is written from the editor's list.
TEST_F(ScreenshotPresetStoreTest, AChoiceMadeAfterItsEditorOrItsOwnerWentDoesNothing)
{
    const fs::path archive = folder / "Exchanged.json";
    {
        std::unique_ptr<ScreenshotEditorState> source = makeState();
        store.load();
        store.attach(*source);
        store.savePreset(QStringLiteral("Ocean"), *source);
        settleRepository();
        std::vector<bool> asked;
        ScreenshotStyleFiles files({ .presets = store,
            .repository = repository,
            .chooseArchive =
                [&](QWidget*, bool saving, std::function<void(fs::path)> chosen) {
                    asked.push_back(saving);
                    chosen(archive);
                },
            .window = [](const base::Uuid&) { return nullptr; } });
        files.exportPresets(*source);
        settleRepository();
        EXPECT_EQ(asked, (std::vector<bool> { true }));
        ASSERT_TRUE(fs::exists(archive));
    }

    struct Case {
        const char* name;
        bool editorCloses;
        bool filesGo;
        bool imported;
    };
    const Case cases[] = {
        { "both are there", false, false, true },
        { "the editor closed meanwhile", true, false, false },
        { "the style files went meanwhile", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TemporaryDirectory otherFolder;
        ScreenshotRepositoryActor otherRepository(otherFolder / "Screenshots", mainThread);
        base::Settings otherSettings;
        ScreenshotPresetStore other(otherRepository, otherSettings);
        std::unique_ptr<ScreenshotEditorState> receiving = makeState();
        other.load();
        other.attach(*receiving);
        std::function<void(fs::path)> pending;
        auto files = std::make_unique<ScreenshotStyleFiles>(ScreenshotStyleFiles::Services { .presets = other,
            .repository = otherRepository,
            .chooseArchive = [&](QWidget*, bool, std::function<void(fs::path)> chosen) { pending = chosen; },
            .window = [](const base::Uuid&) { return nullptr; } });
        files->importPresets(*receiving);
        ASSERT_TRUE(pending) << "the chooser was asked";
        if (c.editorCloses) {
            receiving.reset();
        }
        if (c.filesGo) {
            files.reset();
        }
        pending(archive);
        do {
            otherRepository.waitUntilIdle();
        } while (mainThread.runPending() > 0);
        EXPECT_EQ(other.ownPresets().size(), c.imported ? 1u : 0u);
    }
}

} // namespace
} // namespace quillarbor
