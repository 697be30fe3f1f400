#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <deque>

namespace quillarbor::platform::x11test {

// Another application in a process of its own (this test program run with
// dropReceiverVariable), with one window that takes every drop as a copy and reports it.
class DropReceiver {
public:
    struct Drop {
        QStringList formats;
        QString text;
        QString urls;
        // -1 when the drop offered no PNG.
        qint64 pngSize = -1;
        QByteArray pngDigest;
    };

    DropReceiver();
    ~DropReceiver();
    DropReceiver(const DropReceiver&) = delete;
    DropReceiver& operator=(const DropReceiver&) = delete;

    // Waits for the child's window; false when it did not come up.
    bool start();
    QRect frame() const { return frame_; }
    // Every drop reported so far. A deque, so that a drop held by reference stays put while
    // later reports arrive.
    const std::deque<Drop>& drops();

private:
    void readLines();

    QProcess process_;
    QRect frame_;
    std::deque<Drop> drops_;
};

} // namespace quillarbor::platform::x11test
