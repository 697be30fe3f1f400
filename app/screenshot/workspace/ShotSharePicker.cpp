#include "app/screenshot/workspace/ShotSharePicker.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotRenderer.h"
#include "app/ui/FileManager.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace quillarbor {

ShotSharePicker::ShotSharePicker(std::filesystem::path file, Services services, QWidget* parent)
    : QMenu(parent), file_(std::move(file)), services_(std::move(services))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QAction* openWith = addAction(localizedText("Open With…"));
    QAction* email = addAction(localizedText("Send by Email…"));
    addSeparator();
    QAction* reveal = addAction(localizedText("Show in File Manager"));
    openWith->setEnabled(services_.sharing != nullptr);
    email->setEnabled(services_.sharing != nullptr);
    QPointer<ShotSharePicker> self(this);
    const auto answer = [self](bool handedOver, const std::string& problem) {
        if (self) {
            self->handOver(handedOver, problem);
        }
    };
    connect(
        openWith, &QAction::triggered, this, [this, answer] { services_.sharing->openWith(file_, answer); });
    connect(
        email, &QAction::triggered, this, [this, answer] { services_.sharing->composeEmail(file_, answer); });
    connect(reveal, &QAction::triggered, this, [this] {
        const std::vector<std::string> paths { file_.string() };
        if (services_.showInFileManager) {
            services_.showInFileManager(paths);
        } else {
            showItemsInFileManager(paths);
        }
    });
}

void ShotSharePicker::handOver(bool handedOver, const std::string& problem)
{
    if (!handedOver && services_.failed) {
        services_.failed(
            localizedText("The screenshot could not be shared: %1").arg(QString::fromStdString(problem)));
    }
}

QPoint ShotSharePicker::anchor(const QWidget& content)
{
    return QPoint(content.width() - 100, content.height() - 50);
}

ShotSharePicker* ShotSharePicker::popUp(std::filesystem::path file, Services services, QWidget& content)
{
    auto* picker = new ShotSharePicker(std::move(file), std::move(services), &content);
    picker->popup(content.mapToGlobal(anchor(content)));
    return picker;
}

void shareScreenshot(QImage bitmap, const QString& title, QWidget& content, ShotShareFolder folder,
    ShotSharePicker::Services services,
    std::function<void(std::expected<std::filesystem::path, QString>)> completion)
{
    QPointer<QWidget> target(&content);
    QThreadPool::globalInstance()->start([bitmap = std::move(bitmap), title, folder = std::move(folder),
                                             target, services = std::move(services),
                                             completion = std::move(completion)]() mutable {
        std::expected<std::filesystem::path, QString> written;
        std::expected<QByteArray, ShotError> png
            = encodeScreenshotImage(bitmap, QStringLiteral("image/png"), 1);
        if (!png) {
            written = std::unexpected(QString::fromStdString(localizedDescription(png.error())));
        } else if (base::Result<std::filesystem::path> file = folder.write(
                       std::string_view(png->constData(), static_cast<std::size_t>(png->size())), title)) {
            written = *file;
        } else {
            written = std::unexpected(QString::fromStdString(file.error().message));
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, services = std::move(services), completion = std::move(completion),
                written = std::move(written)]() mutable {
                if (written && target) {
                    ShotSharePicker::popUp(*written, std::move(services), *target);
                }
                if (completion) {
                    completion(std::move(written));
                }
            },
            Qt::QueuedConnection);
    });
}

} // namespace quillarbor

#include "moc_ShotSharePicker.cpp"
