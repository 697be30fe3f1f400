#include "tests/platform/x11/KeyReceiver.h"

#include "tests/platform/x11/X11TestEnvironment.h"

#include <QProcessEnvironment>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

namespace quillarbor::platform::x11test {

KeyReceiver::KeyReceiver(bool namesProcess)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(keyReceiverVariable),
        namesProcess ? QStringLiteral("1") : QStringLiteral("anonymous"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("/proc/self/exe"), {});
}

KeyReceiver::~KeyReceiver()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

bool KeyReceiver::start()
{
    return waitUntil([&] {
        readLines();
        return window_ != XCB_NONE;
    });
}

void KeyReceiver::quit()
{
    process_.kill();
    process_.waitForFinished(3000);
}

std::vector<KeyEvent> KeyReceiver::events(std::size_t count)
{
    waitUntil([&] {
        readLines();
        return events_.size() >= count;
    });
    return events_;
}

std::vector<KeyEvent> KeyReceiver::presses(std::size_t count)
{
    std::vector<KeyEvent> presses;
    waitUntil([&] {
        readLines();
        presses.clear();
        std::ranges::copy_if(events_, std::back_inserter(presses), &KeyEvent::press);
        return presses.size() >= count;
    });
    return presses;
}

void KeyReceiver::readLines()
{
    while (process_.canReadLine()) {
        std::istringstream line(process_.readLine().toStdString());
        std::string word;
        line >> word;
        if (word == "window") {
            line >> window_;
        } else if (word == "press" || word == "release") {
            KeyEvent event;
            event.press = word == "press";
            line >> event.symbol >> event.state;
            events_.push_back(event);
        }
    }
}

} // namespace quillarbor::platform::x11test
