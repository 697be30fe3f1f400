#include "app/screenshot/workspace/ScreenshotStyleFiles.h"

#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

class ScreenshotStyleFilesTest : public testing::EditorFixture {
protected:
    void settleRepository()
    {
        do {
            repository.waitUntilIdle();
        } while (mainThread.runPending() > 0);
    }

    testing::TemporaryDirectory folder;
    ScreenshotRepositoryActor repository { folder / "Screenshots", mainThread };
    ScreenshotPresetStore store { repository, settings };
};

// A preset archive is read once it is chosen, into the store every editor shares; a choice
// that ends after its editor closed, or after the style files went, changes nothing. Asked
// to save, the chooser is told so, and the archive is written from the editor's list.
TEST_F(ScreenshotStyleFilesTest, AChoiceMadeAfterItsEditorOrItsOwnerWentDoesNothing)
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
