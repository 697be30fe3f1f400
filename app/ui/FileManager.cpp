#include "app/ui/FileManager.h"

#include "app/entry/EntryPresentation.h"
#include "app/entry/RecordedText.h"
#include "base/Url.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFile>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include <filesystem>

namespace quillarbor {

namespace {

std::function<void(const std::string&)>& folderOpener()
{
    static std::function<void(const std::string&)> opener = [](const std::string& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    };
    return opener;
}

void openContainingFolder(const std::string& path)
{
    std::filesystem::path file(path);
    std::string folder = file.has_parent_path() ? file.parent_path().string() : path;
    folderOpener()(folder);
}

// Drag data read when a drop target asks for a format, not when the drag starts.
class EntryDragData final : public QMimeData {
public:
    EntryDragData(QString text, QString pngPath, QList<QUrl> urls)
        : text_(std::move(text)), pngPath_(std::move(pngPath))
    {
        if (!urls.isEmpty()) {
            setUrls(urls);
        }
    }

    QStringList formats() const override
    {
        QStringList list = QMimeData::formats();
        if (!pngPath_.isEmpty()) {
            list << QStringLiteral("image/png");
        }
        if (!text_.isNull()) {
            list << QStringLiteral("text/plain;charset=utf-8") << QStringLiteral("text/plain");
        }
        return list;
    }

    bool hasFormat(const QString& mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType == QStringLiteral("image/png") && !pngPath_.isEmpty()) {
            QFile file(pngPath_);
            return file.open(QIODevice::ReadOnly) ? QVariant(file.readAll()) : QVariant();
        }
        if (mimeType.startsWith(QStringLiteral("text/plain")) && !text_.isNull()) {
            return type.id() == QMetaType::QString ? QVariant(text_) : QVariant(text_.toUtf8());
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QString text_;
    QString pngPath_;
};

} // namespace

void setFolderOpenerForTesting(std::function<void(const std::string& folder)> opener)
{
    folderOpener() = std::move(opener);
}

void showItemsInFileManager(const std::vector<std::string>& paths)
{
    if (paths.empty()) {
        return;
    }
    QStringList uris;
    for (const std::string& path : paths) {
        uris << QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded);
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openContainingFolder(paths.front());
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    call << uris << QString();
    // A file manager that is not running is started by the bus; waiting for it must not
    // freeze the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    std::string first = paths.front();
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [first](QDBusPendingCallWatcher* done) {
        if (done->isError()) {
            openContainingFolder(first);
        }
        done->deleteLater();
    });
}

std::vector<std::string> localFilePaths(const ClipboardEntry& entry)
{
    std::vector<std::string> paths = entryFilePaths(entry);
    if (paths.empty()) {
        if (const ClipboardRepresentation* preferred = preferredRepresentation(entry);
            preferred && preferred->storagePath()) {
            paths.push_back(*preferred->storagePath());
        }
    }
    return paths;
}

void revealInFileManager(const ClipboardEntry& entry)
{
    showItemsInFileManager(localFilePaths(entry));
}

std::unique_ptr<QMimeData> pasteboardWriter(const ClipboardEntry& entry)
{
    QList<QUrl> urls;
    for (const std::string& path : entryFilePaths(entry)) {
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    }
    QString text;
    QString pngPath;
    for (const ClipboardRepresentation* representation : entry.representations()) {
        bool textual = representation->uti == "public.utf8-plain-text"
            || representation->uti == "public.plain-text" || representation->uti == "public.url";
        if (text.isNull() && textual && representation->inlineText) {
            // No drag at all rather than one carrying an empty text or the one a changed row
            // now holds.
            std::optional<std::string> recorded = recordedText(entry, *representation);
            if (!recorded) {
                return nullptr;
            }
            text = QString::fromStdString(*recorded);
        }
    }
    if (const ClipboardRepresentation* preferred = preferredRepresentation(entry)) {
        if (preferred->uti == "public.png" && preferred->storagePath()) {
            pngPath = QString::fromStdString(*preferred->storagePath());
        }
        // An image's original as a file too, so file managers and editors can take it.
        if (urls.isEmpty() && preferred->imageMetadata() && preferred->storagePath()) {
            urls << QUrl::fromLocalFile(QString::fromStdString(*preferred->storagePath()));
        }
    }
    if (urls.isEmpty() && text.isNull() && pngPath.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<EntryDragData>(text, pngPath, urls);
}

} // namespace quillarbor
