#include "app/ui/WindowPresentation.h"

#include "base/Log.h"
#include "base/Memory.h"
#include "platform/WindowList.h"
#include "platform/Workspace.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <vector>

namespace quillarbor {

namespace {

bool applicationIsActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void raise(QWidget* window)
{
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

WindowPresentation& WindowPresentation::instance()
{
    static WindowPresentation* presentation = new WindowPresentation();
    return *presentation;
}

WindowPresentation::WindowPresentation()
{
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
            &WindowPresentation::applicationStateChanged);
    }
}

void WindowPresentation::present(QWidget* window, Completion completion)
{
    finish(false);
    completion_ = std::move(completion);
    const std::int64_t generation = ++generation_;
    pending_ = window;
    pendingShown_ = false;
    if (window && !window->isVisible()) {
        prepareSurface(*window);
    }
    // After the current event, so a menu or a key press that asked for the window has ended.
    QTimer::singleShot(0, this, [this, generation] { bringToFront(generation); });
}

void WindowPresentation::prepareSurface(QWidget& window)
{
    // A window's first paint writes every pixel of a new shared image the display server
    // reads, whose pages the system hands over one fault at a time: for an editor window of
    // 2,300 x 2,100 points, 20 MB and some 20 ms of the main thread, three times that on a
    // busy machine. Made at the window's size now, the image's pages are taken by a
    // background thread while the window is raised and mapped; the paint that comes with
    // the window manager's answer finds them there. The paint keeps the same image as long
    // as the size holds.
    if (!background_ || !window.isWindow() || window.size().isEmpty()) {
        return;
    }
    window.winId();
    QBackingStore* store = window.backingStore();
    if (!store) {
        return;
    }
    store->resize(window.size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) {
        return;
    }
    const QImage& image = *static_cast<QImage*>(device);
    if (image.isNull()) {
        return;
    }
    // The pages' contents stay as they are: the paint may already be writing some of them.
    void* start = const_cast<uchar*>(image.constBits());
    const auto length = static_cast<std::size_t>(image.sizeInBytes());
    background_([start, length] { base::populateForWriting(start, length); });
}

void WindowPresentation::bringToFront(std::int64_t generation)
{
    if (generation != generation_ || !pending_) {
        return;
    }
    base::log::info(base::LogCategory::Lifecycle, "Presenting window active={}", applicationIsActive());
    pendingShown_ = true;
    raise(pending_);
    if (applicationIsActive()) {
        finishAfterDisplay();
        return;
    }
    checkActivation(generation, activationChecks);
}

void WindowPresentation::checkActivation(std::int64_t generation, int checksLeft)
{
    if (generation != generation_ || !pending_) {
        return;
    }
    if (applicationIsActive()) {
        raise(pending_);
        finishAfterDisplay();
        return;
    }
    if (checksLeft > 0) {
        QTimer::singleShot(activationCheckIntervalMs, this,
            [this, generation, checksLeft] { checkActivation(generation, checksLeft - 1); });
        return;
    }
    // Window managers that refuse focus stealing still show the window; it stays where it is.
    base::log::info(base::LogCategory::Lifecycle,
        "Activation refused over a fullscreen Space; keeping the window visible in place");
    finishAfterDisplay();
}

void WindowPresentation::finishAfterDisplay()
{
    if (pending_) {
        pending_->repaint();
    }
    finish(pending_ && pending_->isVisible());
}

void WindowPresentation::finish(bool visible)
{
    if (pending_) {
        const bool onActiveSpace = pending_->windowHandle() && pending_->windowHandle()->isExposed();
        base::log::info(base::LogCategory::Lifecycle,
            "Window presentation finished visible={} active={} onActiveSpace={}", visible,
            applicationIsActive(), onActiveSpace);
    }
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    pending_ = nullptr;
    if (completion) {
        completion(visible);
    }
}

void WindowPresentation::cancel(QWidget* window)
{
    if (window && pending_ == window) {
        ++generation_;
        finish(false);
    }
}

void WindowPresentation::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        if (pending_) {
            raise(pending_);
            finishAfterDisplay();
        }
        return;
    }
    if (pending_ && !pendingShown_) {
        // Another window of ours closing (a capture overlay, a menu) hands the focus away in
        // the moment between the request and its deferred step; the window still shows, and
        // takes the activation if the window manager allows it.
        return;
    }
    if (pending_) {
        base::log::info(base::LogCategory::Lifecycle, "App deactivated during window presentation");
    }
    ++generation_;
    finish(false);
}

void WindowPresentation::setDesktop(
    platform::WindowList* windows, platform::Workspace* workspace, std::int64_t ownProcess)
{
    windows_ = windows;
    workspace_ = workspace;
    ownProcess_ = ownProcess;
}

void WindowPresentation::yieldActivation(
    std::optional<QPoint> point, std::uint32_t serverTime, std::function<void()> completion)
{
    auto once = std::make_shared<std::function<void()>>(std::move(completion));
    auto complete = [once] {
        if (std::function<void()> run = std::exchange(*once, nullptr)) {
            run();
        }
    };
    if (!point || !windows_ || !workspace_ || !applicationIsActive()) {
        complete();
        return;
    }
    std::optional<std::vector<platform::WindowInfo>> shown = windows_->onScreenWindows();
    if (!shown) {
        complete();
        return;
    }
    // Front to back: the first window that holds the point and can be active takes it. Panels,
    // docks and the desktop never do; a window of ours means the drop stayed here.
    std::optional<std::uint32_t> target;
    for (const platform::WindowInfo& window : *shown) {
        if (!window.bounds || !window.number || window.isOnScreen == false
            || !window.bounds->contains(*point)) {
            continue;
        }
        const int layer = window.layer.value_or(platform::windowLayer::normal);
        if (layer < platform::windowLayer::normal || layer >= platform::windowLayer::dock) {
            continue;
        }
        if (window.ownerPID && *window.ownerPID == ownProcess_) {
            break;
        }
        target = window.number;
        break;
    }
    if (!target || !workspace_->yieldActivationTo(*target, serverTime)) {
        complete();
        return;
    }
    awaitDeactivation(once, activationChecks);
}

void WindowPresentation::awaitDeactivation(std::shared_ptr<std::function<void()>> completion, int checksLeft)
{
    if (!*completion) {
        return;
    }
    if (!applicationIsActive() || checksLeft <= 0) {
        std::exchange(*completion, nullptr)();
        return;
    }
    QTimer::singleShot(activationCheckIntervalMs, this,
        [this, completion, checksLeft] { awaitDeactivation(completion, checksLeft - 1); });
}

void WindowPresentation::activateApplicationThenPerform(std::function<void()> action)
{
    QTimer::singleShot(0, this, std::move(action));
}

void WindowPresentation::requestLibrary(std::function<void()> opening)
{
    libraryRequested_ = true;
    activateApplicationThenPerform([this, opening = std::move(opening)] {
        if (opening) {
            opening();
        }
        if (library_) {
            libraryRequested_ = false;
            present(library_);
        }
    });
}

void WindowPresentation::registerLibraryWindow(QWidget* window)
{
    library_ = window;
    if (window && libraryRequested_) {
        libraryRequested_ = false;
        present(window);
    }
}

bool closesWindow(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        return true;
    }
    return (event.key() == Qt::Key_W && modifiers == Qt::ControlModifier)
        || event.matches(QKeySequence::Close);
}

} // namespace quillarbor

#include "moc_WindowPresentation.cpp"
