#include "tests/platform/x11/DropReceiver.h"

#include "tests/platform/x11/X11TestEnvironment.h"

#include <QProcessEnvironment>

#include <chrono>
#include <utility>

namespace quillarbor::platform::x11test {

DropReceiver::DropReceiver()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(dropReceiverVariable), QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    process_.start(QStringLiteral("/proc/self/exe"), {});
}

DropReceiver::~DropReceiver()
{
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool DropReceiver::start()
{
    return waitUntil(
        [&] {
            readLines();
            return !frame_.isEmpty();
        },
        std::chrono::seconds(20));
}

const std::deque<DropReceiver::Drop>& DropReceiver::drops()
{
    readLines();
    return drops_;
}

void DropReceiver::readLines()
{
    while (process_.canReadLine()) {
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        const QStringList parts = rest.split(QLatin1Char(' '));
        if (word == QStringLiteral("window") && parts.size() == 5) {
            frame_ = QRect(parts[1].toInt(), parts[2].toInt(), parts[3].toInt(), parts[4].toInt());
        } else if (word == QStringLiteral("drop")) {
            Drop drop;
            drop.formats = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
            drops_.push_back(std::move(drop));
        } else if (drops_.empty()) {
            continue;
        } else if (word == QStringLiteral("text")) {
            drops_.back().text = QString::fromUtf8(QByteArray::fromHex(rest.toLatin1()));
        } else if (word == QStringLiteral("urls")) {
            drops_.back().urls = rest;
        } else if (word == QStringLiteral("png") && parts.size() == 2) {
            drops_.back().pngSize = parts[0].toLongLong();
            drops_.back().pngDigest = parts[1].toLatin1();
        }
    }
}

} // namespace quillarbor::platform::x11test
