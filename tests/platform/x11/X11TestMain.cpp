#include "tests/platform/x11/X11TestEnvironment.h"
#include "tests/support/XvfbFixture.h"

#include <QApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

} // namespace

std::optional<std::string> displaySkipReason()
{
    return skipReason();
}

void setDisplaySkipReason(std::optional<std::string> reason)
{
    skipReason() = std::move(reason);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QThread::msleep(2);
    }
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
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    quillarbor::testing::XvfbFixture xvfb;
    std::unique_ptr<QApplication> application;
    if (xvfb.available()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        application = std::make_unique<QApplication>(argc, argv);
        quillarbor::platform::x11test::setDisplaySkipReason(std::nullopt);
    } else {
        quillarbor::platform::x11test::setDisplaySkipReason(xvfb.problem());
    }
    int result = RUN_ALL_TESTS();
    application.reset();
    return result;
}
