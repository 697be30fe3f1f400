#include "app/shell/FileReveal.h"

#include "app/core/EntryPresentation.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace quillarbor {

void revealInFileManager(const ClipboardEntry& entry)
{
    std::vector<std::string> paths = entryFilePaths(entry);
    if (paths.empty()) {
        const ClipboardRepresentation* preferred = preferredRepresentation(entry);
        if (!preferred || !preferred->storagePath) {
            return;
        }
        paths.push_back(*preferred->storagePath);
    }
    QStringList urls;
    for (const std::string& path : paths) {
        urls << QUrl::fromLocalFile(QString::fromStdString(path)).toString();
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << urls << QString();
    // Asynchronous: a file manager that starts slowly must not hold up the interface.
    if (QDBusConnection::sessionBus().isConnected() && QDBusConnection::sessionBus().send(call)) {
        return;
    }
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFileInfo(QString::fromStdString(paths.front())).absolutePath()));
}

} // namespace quillarbor
