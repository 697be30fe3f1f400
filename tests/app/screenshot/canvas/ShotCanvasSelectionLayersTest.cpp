#include "app/screenshot/canvas/ShotCanvasSelectionLayers.h"
#include "tests/app/screenshot/canvas/CanvasFixture.h"

#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace quillarbor::testing {

// The layers live inside their owner, as they do in the canvas.
struct LayersOwner : QWidget {
    LayersOwner(ShotCanvasSelectionLayers::Services services, ShotCanvasSelectionLayers::Wanted wanted)
        : layers(*this, std::move(services), std::move(wanted))
    { }
    ShotCanvasSelectionLayers layers;
};

class SelectionLayersAlone : public EditorFixture {
protected:
    void SetUp() override
    {
        state = makeState();
        state->setSelectedIDs({ state->document().objects.at(0).id });
        owner = std::make_unique<LayersOwner>(
            ShotCanvasSelectionLayers::Services {
                .background = [this](std::function<void()> job) { worker.jobs.push_back(std::move(job)); },
                .mainThread = mainThread,
            },
            [this](const ShotSelection& selection) { return wanted && selection == state->selectedIDs(); });
    }

    ShotCanvasSelectionLayers& layers() { return owner->layers; }

    // Runs the oldest waiting render and what it hands back.
    void finishOldestJob()
    {
        auto job = std::move(worker.jobs.front());
        worker.jobs.pop_front();
        job();
        mainThread.runPending();
    }

    GatedWorker worker;
    bool wanted = true;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<LayersOwner> owner;
};

TEST_F(SelectionLayersAlone, OnlyTheNewestRenderIsTakenAndOnlyWhileItIsWanted)
{
    layers().prepare(*state, false);
    layers().prepare(*state, false);
    ASSERT_EQ(worker.jobs.size(), 2u);
    finishOldestJob();
    EXPECT_TRUE(layers().base().isNull()) << "the older render comes back under a stale token";
    EXPECT_TRUE(layers().rendering());
    finishOldestJob();
    ASSERT_FALSE(layers().base().isNull());
    EXPECT_FALSE(layers().rendering());
    EXPECT_EQ(layers().renderedRect(), QRectF(0, 0, 400, 300));

    struct Case {
        const char* name;
        std::function<void()> beforeTheRenderIsBack;
    };
    const Case cases[] = {
        { "reset", [this] { layers().reset(); } },
        { "no longer wanted", [this] { wanted = false; } },
        { "selection changed", [this] { state->setSelectedIDs({ state->document().objects.at(1).id }); } },
    };
    for (const Case& c : cases) {
        layers().reset();
        wanted = true;
        state->setSelectedIDs({ state->document().objects.at(0).id });
        layers().prepare(*state, false);
        c.beforeTheRenderIsBack();
        finishOldestJob();
        EXPECT_TRUE(layers().base().isNull()) << c.name;
        EXPECT_FALSE(layers().rendering()) << c.name;
        EXPECT_FALSE(layers().holdsAnything()) << c.name;
    }
}

TEST_F(SelectionLayersAlone, ALiveCanvasOrAnEmptySelectionNeedsNoRenderAndARenderOutlivingItsOwnerIsDropped)
{
    layers().prepare(*state, true);
    state->setSelectedIDs({});
    layers().prepare(*state, false);
    EXPECT_TRUE(worker.jobs.empty());
    EXPECT_FALSE(layers().holdsAnything());

    state->setSelectedIDs({ state->document().objects.at(0).id });
    layers().prepare(*state, false);
    ASSERT_EQ(worker.jobs.size(), 1u);
    owner.reset();
    // What comes back must not reach the layers that went with their owner.
    finishOldestJob();
    EXPECT_TRUE(worker.jobs.empty());
}

} // namespace quillarbor::testing
