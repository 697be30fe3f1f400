#pragma once

#include "app/pasteboard/PasteboardWatcher.h"
#include "base/SerialQueue.h"

#include <functional>
#include <memory>

namespace quillarbor::base {
class Scheduler;
class Settings;
} // namespace quillarbor::base
namespace quillarbor::platform {
class MainThread;
class Pasteboard;
class SessionState;
class Workspace;
} // namespace quillarbor::platform

namespace quillarbor {

class AssetStore;
class CaptureRecorder;

// What the person copies, as the model takes it in: the pasteboard watcher with the queue it
// builds entries on and, where the image worker is installed, the queue that reads copied
// files after their entries are stored. Every capture, failure and image fact goes to the
// recorder. Stopped until start(). Bound to the main thread; the services, the asset store
// and the recorder must outlive it.
class PasteboardCapture {
public:
    struct Dependencies {
        platform::Pasteboard& pasteboard;
        platform::Workspace& workspace;
        platform::SessionState& session;
        platform::MainThread& mainThread;
        base::Scheduler& scheduler;
        // Given the image worker when it is installed beside the program.
        AssetStore& assets;
        const base::Settings& settings;
        CaptureRecorder& recorder;
        std::function<Date()> now;
    };
    explicit PasteboardCapture(Dependencies dependencies);
    ~PasteboardCapture();
    PasteboardCapture(const PasteboardCapture&) = delete;
    PasteboardCapture& operator=(const PasteboardCapture&) = delete;

    PasteboardWatcher& watcher() { return *watcher_; }
    void start() { watcher_->start(); }
    void stop() { watcher_->stop(); }
    // Records a write of ours, so that the watcher does not take it as a copy.
    void acknowledge(const PasteboardWriteResult& result);

private:
    std::function<Date()> now_;
    // Declared before the watcher, which hands it work until it is destroyed.
    std::unique_ptr<base::SerialQueue> processingQueue_;
    // Reads the files copies name, after their entries are stored; only with the worker.
    std::unique_ptr<base::SerialQueue> analysisQueue_;
    std::unique_ptr<PasteboardWatcher> watcher_;
    // The watcher's callbacks hold this weakly: they find it empty once the capture is gone.
    std::shared_ptr<CaptureRecorder*> recorder_;
};

} // namespace quillarbor
