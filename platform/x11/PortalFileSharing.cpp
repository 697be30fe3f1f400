#include "platform/x11/PortalFileSharing.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

namespace quillarbor::platform {

namespace {

// Starts the utility detached (it may outlive us, as the program it opens does).
void runFallback(QStringList command, const FileSharing::Done& done)
{
    const QString program = QStandardPaths::findExecutable(command.takeFirst());
    if (program.isEmpty()) {
        done(false, "neither the desktop portal nor the freedesktop.org utilities are available");
        return;
    }
    if (!QProcess::startDetached(program, command)) {
        done(false, "the freedesktop.org utility " + program.toStdString() + " could not be started");
        return;
    }
    done(true, {});
}

} // namespace

PortalFileSharing::PortalFileSharing(QDBusConnection bus) : bus_(std::move(bus))
{ }

void PortalFileSharing::openWith(const std::filesystem::path& file, Done done)
{
    callPortal(QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"), file,
        { QStringLiteral("xdg-open"), QString::fromStdString(file.string()) }, std::move(done));
}

void PortalFileSharing::composeEmail(const std::filesystem::path& attachment, Done done)
{
    callPortal(QStringLiteral("org.freedesktop.portal.Email"), QStringLiteral("ComposeEmail"), attachment,
        { QStringLiteral("xdg-email"), QStringLiteral("--attach"),
            QString::fromStdString(attachment.string()) },
        std::move(done));
}

void PortalFileSharing::callPortal(const QString& interface, const QString& method,
    const std::filesystem::path& file, QStringList fallback, Done done)
{
    // Read-only, and never following a link swapped in for the file.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        done(false, "the file to share could not be opened");
        return;
    }
    QDBusUnixFileDescriptor shared(descriptor);
    ::close(descriptor);
    if (!bus_.isConnected()) {
        runFallback(std::move(fallback), done);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(portalService), QString::fromLatin1(portalPath), interface, method);
    QVariantMap options;
    if (method == QStringLiteral("OpenFile")) {
        options.insert(QStringLiteral("ask"), true);
        call << QString() << QVariant::fromValue(shared) << options;
    } else {
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        options.insert(
            QStringLiteral("attachment_fds"), QVariant::fromValue(QList<QDBusUnixFileDescriptor> { shared }));
        call << QString() << options;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [watcher, fallback = std::move(fallback), done = std::move(done)]() mutable {
            watcher->deleteLater();
            const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
            if (!reply.isError()) {
                done(true, {});
                return;
            }
            // No portal, or one without this interface: the utilities instead.
            runFallback(std::move(fallback), done);
        });
}

} // namespace quillarbor::platform
