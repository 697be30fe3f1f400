#include "app/screenshot/workspace/ScreenshotStyleFiles.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/document/ShotError.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "app/screenshot/workspace/ScreenshotPresetStore.h"
#include "base/Files.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QPointer>

#include <expected>
#include <utility>

namespace quillarbor {

ScreenshotStyleFiles::ScreenshotStyleFiles(Services services) : services_(std::move(services))
{
    if (!services_.chooseArchive) {
        services_.chooseArchive = chooseWithDialog;
    }
}

ScreenshotStyleFiles::~ScreenshotStyleFiles()
{
    *alive_ = false;
}

void ScreenshotStyleFiles::chooseWithDialog(
    QWidget* window, bool saving, std::function<void(std::filesystem::path)> chosen)
{
    auto* dialog
        = new QFileDialog(window, saving ? localizedText("Export Presets") : localizedText("Import Presets"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setNameFilter(localizedText("Preset archive (*.json)"));
    if (saving) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(QStringLiteral("json"));
        dialog->selectFile(QString::fromLatin1(ScreenshotPresetStore::archiveFileName));
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
        [chosen = std::move(chosen)](const QString& file) { chosen(file.toStdString()); });
    dialog->open();
}

void ScreenshotStyleFiles::chooseArchiveFor(ScreenshotEditorState& state, bool saving)
{
    QPointer<ScreenshotEditorState> target(&state);
    std::weak_ptr<bool> alive = alive_;
    services_.chooseArchive(services_.window(state.document().id), saving,
        [this, alive, target, saving](std::filesystem::path file) {
            if (!alive.lock() || !target) {
                return;
            }
            if (saving) {
                services_.presets.exportPresets(std::move(file), *target);
            } else {
                services_.presets.importPresets(std::move(file), *target);
            }
        });
}

void ScreenshotStyleFiles::setBackgroundImage(const std::filesystem::path& file, ScreenshotEditorState& state)
{
    QPointer<ScreenshotEditorState> target(&state);
    using Stored = std::expected<std::filesystem::path, QString>;
    services_.repository.perform(
        [file](ScreenshotRepository& repository) -> Stored {
            base::Result<std::string> bytes
                = base::readFileBounded(file, ScreenshotRepository::maximumAssetBytes);
            if (!bytes) {
                return std::unexpected(QString::fromStdString(bytes.error().message));
            }
            // Only a picture becomes a backdrop: anything else would stay among the materials
            // and fail every rendering of the document.
            QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            if (!QImageReader(&buffer).canRead()) {
                return std::unexpected(QString::fromStdString(localizedDescription(ShotError::unsupported)));
            }
            auto asset = repository.storeAsset(*bytes);
            if (!asset) {
                return std::unexpected(QString::fromStdString(describe(asset.error())));
            }
            return asset->path;
        },
        std::function<void(Stored)>([target](Stored stored) {
            if (!target) {
                return;
            }
            if (!stored) {
                target->setError(stored.error());
                return;
            }
            target->setBackgroundImage(QString::fromStdString(stored->string()));
        }));
}

} // namespace quillarbor
