// A program for the termination test: its event loop runs, or its main thread is caught in
// work that never returns ("stuck"), with the application's handling of termination signals.
// With "editors" or "editors-never" the signal goes to an application delegate whose
// screenshot workspace saves its editors in a moment, or never.
#include "app/shell/AppDelegate.h"
#include "app/shell/QuitOnSignals.h"
#include "tests/app/model/ShellTestEnvironment.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

struct SavingWorkspace final : quillarbor::ScreenshotWorkspaceHandle {
    explicit SavingWorkspace(bool finishes) : finishes(finishes) { }
    void perform(quillarbor::ShortcutAction) override { }
    void open(const std::vector<std::filesystem::path>&) override { }
    void prepareForTermination(std::function<void(std::optional<std::string>)> completion) override
    {
        std::puts("saving editors");
        std::fflush(stdout);
        if (finishes) {
            QTimer::singleShot(std::chrono::milliseconds(200), [completion = std::move(completion)] {
                std::puts("editors saved");
                std::fflush(stdout);
                completion(std::nullopt);
            });
        }
    }
    bool finishes;
};

// Tells the test its signal may come: the handling is set up and, once this runs, the event
// loop too.
void announceReady()
{
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "editors" || mode == "editors-never") {
        quillarbor::testing::ShellTestEnvironment env;
        quillarbor::ShellComponents components;
        components.makeScreenshotWorkspace = [finishes = mode == "editors"](quillarbor::AppModel&) {
            return std::make_unique<SavingWorkspace>(finishes);
        };
        auto delegate
            = quillarbor::AppDelegate::create({ env.pasteboard, env.workspace, env.session, env.mainThread,
                                                  env.scheduler, env.hotKeys, env.settings },
                std::move(components), env.environment());
        if (!delegate) {
            std::fprintf(stderr, "%s\n", delegate.error().c_str());
            return 2;
        }
        quillarbor::AppDelegate& app = **delegate;
        app.applicationDidFinishLaunching();
        quillarbor::quitOnSignals(
            std::chrono::seconds(1), [&app] { app.requestQuit(quillarbor::QuitRequest::signal); });
        announceReady();
        QObject::connect(
            &application, &QCoreApplication::aboutToQuit, [&app] { app.applicationWillTerminate(); });
        const int status = application.exec();
        std::puts("quit");
        return status;
    }
    quillarbor::quitOnSignals(std::chrono::seconds(1));
    announceReady();
    if (mode == "stuck") {
        QTimer::singleShot(0, [] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    return application.exec();
}
