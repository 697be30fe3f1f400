// A program for the termination test: its event loop runs, or its main thread is caught in
// work that never returns ("stuck"), with the application's handling of termination signals.
#include "app/shell/QuitOnSignals.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quillarbor::quitOnSignals(std::chrono::seconds(1));
    if (argc > 1 && std::strcmp(argv[1], "stuck") == 0) {
        QTimer::singleShot(0, [] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    return application.exec();
}
