#pragma once

#include "app/screenshot/editor/EditorRenderer.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "base/Settings.h"
#include "platform/fake/FakeMainThread.h"
#include "platform/fake/FakeTextRecognizer.h"
#include "tests/support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace quillarbor::testing {

// Holds render jobs until the test releases them, then renders them on the test's thread;
// `done` posts back through the fake main thread as a worker's result would.
class GatedRenderer final : public EditorRenderer {
public:
    void render(std::shared_ptr<const EditorRenderRequest> request, std::stop_token stop, Done done) override
    {
        jobs.push_back({ std::move(request), std::move(stop), std::move(done) });
        ++started;
    }

    void analyze(Analysis work) override { analyses.push_back(std::move(work)); }

    void releaseAll()
    {
        while (!analyses.empty()) {
            Analysis work = std::move(analyses.front());
            analyses.pop_front();
            work(nullptr);
        }
        while (!jobs.empty()) {
            Job job = std::move(jobs.front());
            jobs.pop_front();
            job.done(renderEditorDocument(*job.request, job.stop));
        }
    }

    struct Job {
        std::shared_ptr<const EditorRenderRequest> request;
        std::stop_token stop;
        Done done;
    };
    std::deque<Job> jobs;
    std::deque<Analysis> analyses;
    int started = 0;
};

inline ScreenshotDocument plainDocument(int annotations = 3)
{
    ScreenshotDocument document;
    document.canvasSize = QSizeF(400, 300);
    for (int index = 0; index < annotations; ++index) {
        ShotObject object;
        object.tool = ShotTool::rectangle;
        object.frame = QRectF(20 + index * 10, 20 + index * 10, 60, 40);
        document.objects.push_back(object);
    }
    return document;
}

class EditorFixture : public ::testing::Test {
protected:
    std::unique_ptr<ScreenshotEditorState> makeState(ScreenshotDocument document = plainDocument())
    {
        return std::make_unique<ScreenshotEditorState>(std::move(document),
            ScreenshotEditorState::Services { .scheduler = scheduler,
                .mainThread = mainThread,
                .renderer = renderer,
                .settings = &settings,
                .recognizer = &recognizer });
    }

    // Lets every posted step and released render run until nothing is left.
    void settle()
    {
        for (;;) {
            mainThread.runPending();
            if (renderer.jobs.empty() && renderer.analyses.empty()) {
                break;
            }
            renderer.releaseAll();
        }
    }

    ManualScheduler scheduler;
    platform::FakeMainThread mainThread;
    GatedRenderer renderer;
    base::Settings settings; // in memory
    platform::FakeTextRecognizer recognizer;
};

} // namespace quillarbor::testing
