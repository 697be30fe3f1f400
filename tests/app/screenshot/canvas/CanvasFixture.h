#pragma once

#include "app/screenshot/canvas/ScreenshotCanvas.h"
#include "app/screenshot/canvas/ShotCanvasView.h"
#include "app/screenshot/canvas/ShotImageDragSource.h"
#include "tests/app/screenshot/editor/EditorFixture.h"

#include <QApplication>
#include <QMouseEvent>

#include <deque>
#include <functional>
#include <memory>

namespace quillarbor::testing {

// Background jobs wait here until the test runs them.
struct GatedWorker {
    std::deque<std::function<void()>> jobs;
    void runAll()
    {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
};

// An editor state of three rectangles on a 400 × 300 canvas, shown by a 1000 × 800 canvas at
// zoom 1 (one document unit per view point on the offscreen platform).
class CanvasFixture : public EditorFixture {
protected:
    void SetUp() override { open(plainDocument()); }

    void open(ScreenshotDocument document)
    {
        host.reset();
        view.reset();
        state = makeState(std::move(document));
        view = std::make_unique<ShotCanvasView>(ShotCanvasServices {
            .scheduler = scheduler,
            .mainThread = mainThread,
            .background = [this](std::function<void()> job) { worker.jobs.push_back(std::move(job)); },
            .canPasteImages = [this] { return pasteable; },
            .exportDragSource = exportDragSource,
        });
        view->resize(1000, 800);
        host = std::make_unique<ScreenshotCanvas>(*state, *view);
        state->setFitCanvas(false);
        state->setZoom(1);
        view->syncViewport();
    }

    // Sends one mouse event at a document point.
    void mouse(QEvent::Type type, QPointF documentPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at = view->viewPoint(documentPoint);
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
            held, modifiers);
        QApplication::sendEvent(view.get(), &event);
    }

    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, from, modifiers);
        mouse(QEvent::MouseMove, (from + to) / 2, modifiers);
        mouse(QEvent::MouseMove, to, modifiers);
        mouse(QEvent::MouseButtonRelease, to, modifiers);
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(view.get(), &event);
    }

    const ShotObject& object(std::size_t index) const { return state->document().objects.at(index); }

    GatedWorker worker;
    bool pasteable = false;
    ShotImageDragSource* exportDragSource = nullptr;
    std::unique_ptr<ScreenshotEditorState> state;
    std::unique_ptr<ShotCanvasView> view;
    std::unique_ptr<ScreenshotCanvas> host;
};

} // namespace quillarbor::testing
