#pragma once

#include "app/screenshot/editor/view/ScreenshotEditorView.h"
#include "app/screenshot/editor/view/ScreenshotEditorWindow.h"
#include "app/screenshot/editor/view/ShotScreenColorPick.h"
#include "platform/fake/FakeScreenColorPicker.h"
#include "tests/app/screenshot/canvas/CanvasFixture.h"
#include "tests/app/screenshot/editor/view/RecordingWorkspace.h"

#include <memory>

namespace quillarbor::testing {

// An editor window of 1200 × 800 over the three-rectangle document, its workspace a
// recorder; background jobs wait in `worker` until the test runs them.
class EditorViewFixture : public EditorFixture {
protected:
    void SetUp() override { open(plainDocument()); }
    // Before the host store of a derived fixture goes: the toolbar stops observing it.
    void TearDown() override { window.reset(); }

    void open(ScreenshotDocument document, ImageHostingStore* hosting = nullptr)
    {
        window.reset();
        state = makeState(std::move(document));
        ScreenshotEditorViewServices services {
            .canvas = ShotCanvasServices {
                .scheduler = scheduler,
                .mainThread = mainThread,
                .background = [this](std::function<void()> job) { worker.jobs.push_back(std::move(job)); },
            },
            .imageHosting = hosting,
        };
        services.chooseImages
            = [this](QWidget*, std::function<void(std::vector<std::filesystem::path>)> chosen) {
                  ++choosers;
                  chooser = std::move(chosen);
              };
        services.preferences = preferences;
        if (screenColorPicker) {
            services.pickScreenColor = shotScreenColorPick(*screenColorPicker);
        }
        window = std::make_unique<ScreenshotEditorWindow>();
        view = new ScreenshotEditorView(*state, workspace, std::move(services));
        window->setEditorView(view);
        window->resize(1200, 800);
    }

    GatedWorker worker;
    RecordingWorkspace workspace;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ScreenshotEditorWindow> window;
    ScreenshotEditorView* view = nullptr;
    int choosers = 0;
    // The eyedropper's picker, for views opened while it is set; none: no eyedropper.
    platform::FakeScreenColorPicker* screenColorPicker = nullptr;
    // The desktop's preferences (Reduce Motion) for views opened while it is set.
    const platform::DesktopPreferences* preferences = nullptr;
    std::function<void(std::vector<std::filesystem::path>)> chooser;
};

} // namespace quillarbor::testing
