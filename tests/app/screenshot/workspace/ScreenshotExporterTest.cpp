#include "app/screenshot/workspace/ScreenshotExporter.h"

#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "tests/app/screenshot/editor/EditorFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfDocument>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace quillarbor {
namespace {

namespace fs = std::filesystem;

class ScreenshotExporterTest : public testing::EditorFixture {
protected:
    // Runs held image work (on this thread), the repository's worker and the replies until
    // all are quiet.
    void settleExports()
    {
        for (;;) {
            bool ran = false;
            while (!background.empty()) {
                std::function<void()> work = std::move(background.front());
                background.pop_front();
                work();
                ran = true;
            }
            repository.waitUntilIdle();
            if (mainThread.runPending() == 0 && !ran) {
                return;
            }
        }
    }

    // Holds the repository's worker until the returned function is called.
    std::function<void()> holdRepository()
    {
        auto gate = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
        auto open = std::make_shared<bool>(false);
        repository.perform(
            [gate, open](ScreenshotRepository&) {
                std::unique_lock lock(gate->first);
                gate->second.wait(lock, [&] { return *open; });
                return 0;
            },
            std::function<void(int)>());
        return [gate, open] {
            {
                std::lock_guard lock(gate->first);
                *open = true;
            }
            gate->second.notify_all();
        };
    }

    testing::TemporaryDirectory folder;
    ScreenshotRepositoryActor repository { folder / "Screenshots", mainThread };
    std::deque<std::function<void()>> background;
    ScreenshotExporter exporter { { .repository = repository,
        .mainThread = mainThread,
        .scheduler = scheduler,
        .runInBackground = [this](std::function<void()> work) { background.push_back(std::move(work)); } } };
};

// One export per editor: while it runs, Save As shows nothing and a second confirmed dialog
// starts nothing; the editor is told "Saved" when the file is there.
TEST_F(ScreenshotExporterTest, OneExportPerEditorAtATime)
{
    std::unique_ptr<ScreenshotEditorState> state = makeState();
    const fs::path first = folder / "first.png";
    std::vector<ShotExportOutcome> outcomes;
    const auto record = [&outcomes](ShotExportOutcome outcome) { outcomes.push_back(outcome); };
    ASSERT_TRUE(exporter.exportDocument(*state, { .destination = first }, record));
    EXPECT_TRUE(state->isExporting());
    EXPECT_NE(state->exportTask, nullptr);

    EXPECT_FALSE(exporter.saveAs(*state, false, nullptr)) << "no dialog while the editor exports";
    EXPECT_FALSE(exporter.exportDocument(*state, { .destination = folder / "second.png" }, record));

    settleExports();
    EXPECT_EQ(outcomes, (std::vector<ShotExportOutcome> { ShotExportOutcome::saved }));
    EXPECT_FALSE(state->isExporting());
    EXPECT_EQ(state->exportTask, nullptr);
    EXPECT_EQ(state->notification(), QStringLiteral("Saved"));
    EXPECT_FALSE(fs::exists(folder / "second.png"));
    const QImage written(QString::fromStdString(first.string()));
    EXPECT_FALSE(written.isNull());

    // A later export of the same editor goes ahead.
    EXPECT_TRUE(exporter.exportDocument(*state, { .destination = folder / "third.png" }, record));
    settleExports();
    EXPECT_TRUE(fs::exists(folder / "third.png"));
}

// The ends of an export as the editor hears of them.
TEST_F(ScreenshotExporterTest, EndingsOfImagesAndProjects)
{
    enum class Cancel { never, beforeTheWork, afterTheWrite };
    struct Case {
        const char* name;
        ShotExportRequest request;
        Cancel cancel;
        ShotExportOutcome outcome;
        std::optional<QString> notification;
        bool written;
    };
    const Case cases[] = {
        { "an image", { .destination = folder / "a.png" }, Cancel::never, ShotExportOutcome::saved,
            QStringLiteral("Saved"), true },
        { "an image cancelled before it is drawn", { .destination = folder / "b.png" }, Cancel::beforeTheWork,
            ShotExportOutcome::cancelled, QStringLiteral("Export cancelled"), false },
        { "a project", { .destination = folder / "a.quillarborshot", .asProject = true }, Cancel::never,
            ShotExportOutcome::saved, QStringLiteral("Saved"), true },
        { "a project cancelled before its write",
            { .destination = folder / "b.quillarborshot", .asProject = true }, Cancel::beforeTheWork,
            ShotExportOutcome::cancelled, QStringLiteral("Export cancelled"), false },
        { "a project written before the cancel came",
            { .destination = folder / "c.quillarborshot", .asProject = true }, Cancel::afterTheWrite,
            ShotExportOutcome::saved, QStringLiteral("Saved"), true },
        { "a folder where the file goes", { .destination = folder / "taken.png" }, Cancel::never,
            ShotExportOutcome::failed, std::nullopt, false },
    };
    fs::create_directory(folder / "taken.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ScreenshotEditorState> state = makeState();
        std::optional<ShotExportOutcome> outcome;
        std::function<void()> release;
        if (c.cancel == Cancel::beforeTheWork && c.request.asProject) {
            release = holdRepository();
        }
        ASSERT_TRUE(exporter.exportDocument(
            *state, c.request, [&outcome](ShotExportOutcome result) { outcome = result; }));
        if (c.cancel == Cancel::beforeTheWork) {
            state->exportTask->cancel();
        }
        if (release) {
            release();
        }
        if (c.cancel == Cancel::afterTheWrite) {
            // Written, its reply not yet delivered: then the cancel.
            repository.waitUntilIdle();
            ASSERT_NE(state->exportTask, nullptr);
            state->exportTask->cancel();
        }
        settleExports();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(state->notification(), c.notification);
        EXPECT_EQ(state->error().has_value(), c.outcome == ShotExportOutcome::failed);
        EXPECT_FALSE(state->isExporting());
        // A package is a folder; an image a file.
        EXPECT_EQ(c.request.asProject ? fs::exists(c.request.destination)
                                      : fs::is_regular_file(c.request.destination),
            c.written);
    }
}

// The exported PDF is one page of the picture's size at the chosen width, the 500 x 324
// picture among them.
TEST_F(ScreenshotExporterTest, PdfPageIsThePictureAtTheChosenWidth)
{
    struct Case {
        QSizeF canvas;
        double width;
    };
    const Case cases[]
        = { { QSizeF(500, 324), 500 }, { QSizeF(800, 4000), 800 }, { QSizeF(2400, 3200), 1200 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ScreenshotDocument document = testing::plainDocument(1);
        document.canvasSize = c.canvas;
        std::unique_ptr<ScreenshotEditorState> state = makeState(document);
        const std::expected<QImage, ShotError> image = renderOutputImage(state->document(), c.width);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width(), static_cast<int>(c.width));

        const fs::path file = folder / ("export-" + std::to_string(static_cast<int>(c.width)) + ".pdf");
        ASSERT_TRUE(exporter.exportDocument(
            *state, { .destination = file, .format = ShotOutputFormat::pdf, .width = c.width }));
        settleExports();
        EXPECT_EQ(state->notification(), QStringLiteral("Saved"));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(QString::fromStdString(file.string())), QPdfDocument::Error::None);
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_NEAR(pdf.pagePointSize(0).width(), image->width(), 0.5);
        EXPECT_NEAR(pdf.pagePointSize(0).height(), image->height(), 0.5);
        // The picture reaches the page's bottom edge: no blank band below it.
        const QImage shown = pdf.render(0, (pdf.pagePointSize(0) / 4).toSize());
        ASSERT_FALSE(shown.isNull());
        const QColor bottom = shown.pixelColor(shown.width() / 2, shown.height() - 1);
        const QColor expected = image->pixelColor(image->width() / 2, image->height() - 1);
        EXPECT_NEAR(bottom.red(), expected.red(), 40);
        EXPECT_NEAR(bottom.green(), expected.green(), 40);
        EXPECT_NEAR(bottom.blue(), expected.blue(), 40);
    }
}

} // namespace
} // namespace quillarbor
