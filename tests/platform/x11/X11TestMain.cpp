#include "tests/platform/x11/TestWindows.h"
#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace quillarbor::platform::x11test {

namespace {

std::optional<std::string>& skipReason()
{
    static std::optional<std::string> reason = std::string("the display is not set up");
    return reason;
}

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

// The child's side of keyReceiverVariable; "anonymous" leaves out _NET_WM_PID.
int runKeyReceiver(bool namesProcess)
{
    TestWindows windows;
    const XcbConnection& x = windows.connection();
    if (!x.isOpen()) {
        return 2;
    }
    const xcb_window_t window = windows.create(
        { "keyreceiver", "KeyReceiver" }, namesProcess ? static_cast<std::uint32_t>(getpid()) : 0, true);
    std::printf("window %u\n", window);
    std::fflush(stdout);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(x.get());
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x.get())) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
                auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
                std::printf("%s %u %u\n", type == XCB_KEY_PRESS ? "press" : "release",
                    xcb_key_symbols_get_keysym(symbols, key->detail, 0), static_cast<unsigned>(key->state));
                std::fflush(stdout);
            }
            std::free(event);
        }
        if (xcb_connection_has_error(x.get())) {
            break;
        }
        pollfd waits[2] { { xcb_get_file_descriptor(x.get()), POLLIN, 0 }, { STDIN_FILENO, POLLIN, 0 } };
        poll(waits, 2, 100);
        char byte = 0;
        if (waits[1].revents != 0 && read(STDIN_FILENO, &byte, 1) <= 0) {
            break;
        }
    }
    xcb_key_symbols_free(symbols);
    return 0;
}

// The child's side of dropReceiverVariable.
class DropReceiver final : public QWidget {
public:
    DropReceiver()
    {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("Drop Receiver"));
        resize(400, 300);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        std::printf("drop %s\n", data->formats().join(QLatin1Char(',')).toStdString().c_str());
        std::printf("text %s\n", data->text().toUtf8().toHex().toStdString().c_str());
        QStringList urls;
        for (const QUrl& url : data->urls()) {
            urls << url.toString(QUrl::FullyEncoded);
        }
        std::printf("urls %s\n", urls.join(QLatin1Char(' ')).toStdString().c_str());
        if (data->hasFormat(QStringLiteral("image/png"))) {
            const QByteArray png = data->data(QStringLiteral("image/png"));
            std::printf("png %lld %s\n", static_cast<long long>(png.size()),
                QCryptographicHash::hash(png, QCryptographicHash::Sha256).toHex().constData());
        }
        std::fflush(stdout);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
};

int runDropReceiver(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    DropReceiver window;
    window.move(60, 40);
    window.show();
    QTimer::singleShot(500, &window, [&window] {
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        std::printf("window %llu %d %d %d %d\n", static_cast<unsigned long long>(window.winId()), origin.x(),
            origin.y(), window.width(), window.height());
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0) {
            application.quit();
        }
    });
    return application.exec();
}

} // namespace

std::optional<std::string> displaySkipReason()
{
    return skipReason();
}

void setDisplaySkipReason(std::optional<std::string> reason)
{
    skipReason() = std::move(reason);
}

std::optional<ProcessResult> runProgram(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input, std::chrono::milliseconds limit)
{
    QProcess process;
    QStringList list;
    for (const std::string& argument : arguments) {
        list.append(toQString(argument));
    }
    process.start(toQString(program), list);
    if (!process.waitForStarted(5000)) {
        return std::nullopt;
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, limit)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    QByteArray output = process.readAllStandardOutput();
    return ProcessResult { process.exitCode(),
        std::string(output.constData(), static_cast<std::size_t>(output.size())) };
}

} // namespace quillarbor::platform::x11test

// One private X server and one application object for the whole run: Qt allows a single
// application object per process.
int main(int argc, char** argv)
{
    if (const char* receiver = std::getenv(quillarbor::platform::x11test::keyReceiverVariable);
        receiver && *receiver) {
        return quillarbor::platform::x11test::runKeyReceiver(std::string_view(receiver) != "anonymous");
    }
    if (const char* receiver = std::getenv(quillarbor::platform::x11test::dropReceiverVariable);
        receiver && *receiver) {
        return quillarbor::platform::x11test::runDropReceiver(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb;
    std::unique_ptr<QApplication> application;
    if (xvfb.available()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        quillarbor::testing::startApplicationsWithoutTrayWait();
        application = std::make_unique<QApplication>(argc, argv);
        quillarbor::platform::x11test::setDisplaySkipReason(std::nullopt);
    } else {
        quillarbor::platform::x11test::setDisplaySkipReason(xvfb.problem());
    }
    int result = RUN_ALL_TESTS();
    application.reset();
    return result;
}
