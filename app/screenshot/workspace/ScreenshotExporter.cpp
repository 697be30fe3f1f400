#include "app/screenshot/workspace/ScreenshotExporter.h"

#include "app/localization/LocalizedText.h"
#include "app/screenshot/canvas/ShotExportDialog.h"
#include "app/screenshot/document/ScreenshotRepositoryActor.h"
#include "app/screenshot/editor/ScreenshotEditorState.h"
#include "base/Settings.h"
#include "platform/MainThread.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>

#include <optional>

namespace quillarbor {

ScreenshotExporter::ScreenshotExporter(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
    if (!services_.runInBackground) {
        services_.runInBackground
            = [](std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); };
    }
}

bool ScreenshotExporter::saveAs(ScreenshotEditorState& state, bool asProject, QWidget* window)
{
    if (state.isExporting()) {
        return false;
    }
    const QString folder = dialogFolder();
    QPointer<ScreenshotEditorState> target(&state);
    QPointer<ScreenshotExporter> self(this);
    if (asProject) {
        auto* dialog = new QFileDialog(window, localizedText("Save Project"), folder);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(localizedText("Screenshot project (*.quillarborshot)"));
        dialog->setDefaultSuffix(QString::fromLatin1(projectExtension));
        dialog->selectFile(ShotExportDialog::suggestedName(state.document(), ShotOutputFormat::png)
                               .section(QLatin1Char('.'), 0, -2)
            + QStringLiteral(".quillarborshot"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
        connect(dialog, &QFileDialog::fileSelected, this, [self, target](const QString& file) {
            if (self) {
                self->rememberFolder(file.toStdString());
            }
            if (self && target) {
                self->exportDocument(*target, { .destination = file.toStdString(), .asProject = true });
            }
        });
        dialog->open();
        return true;
    }
    auto* options = new ShotOutputOptions(state.document());
    auto* dialog = new ShotExportDialog(*options, folder, window);
    options->setParent(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    connect(dialog, &ShotExportDialog::exportChosen, this,
        [self, target, options](const std::filesystem::path& destination) {
            if (self) {
                self->rememberFolder(destination);
            }
            if (self && target) {
                self->exportDocument(*target,
                    { .destination = destination,
                        .asProject = false,
                        .format = options->format(),
                        .quality = options->quality(),
                        .width = options->width(),
                        .lossless = options->lossless() });
            }
        });
    dialog->startEstimates(services_.scheduler, services_.mainThread,
        [materials = &services_.repository.materials(), webp = services_.webpEncoder](
            const ShotOutputEstimateRequest& request, std::stop_token stop) {
            return estimateOutputFileSize(request, materials, std::move(stop), webp);
        });
    dialog->open();
    return true;
}

QString ScreenshotExporter::dialogFolder() const
{
    QString folder = lastFolder_;
    if (folder.isEmpty() && services_.settings) {
        folder = QString::fromStdString(services_.settings->text(folderKey, ""));
    }
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void ScreenshotExporter::rememberFolder(const std::filesystem::path& destination)
{
    const QString folder = QFileInfo(QString::fromStdString(destination.string())).absolutePath();
    if (folder.isEmpty() || folder == lastFolder_) {
        return;
    }
    lastFolder_ = folder;
    if (services_.settings) {
        (void)services_.settings->setText(folderKey, folder.toStdString());
    }
}

bool ScreenshotExporter::exportDocument(ScreenshotEditorState& state, const ShotExportRequest& request,
    std::function<void(ShotExportOutcome)> finished)
{
    if (state.isExporting()) {
        return false;
    }
    auto task = std::make_shared<ScreenshotExportTask>();
    state.exportTask = task;
    state.setIsExporting(true);
    const ScreenshotDocument document = state.document();
    QPointer<ScreenshotEditorState> target(&state);
    auto alive = std::weak_ptr(alive_);

    if (request.asProject) {
        // The cancellation is looked at on the repository's worker, right before the write.
        services_.repository.perform(
            [task, document, destination = request.destination](
                ScreenshotRepository& repository) -> std::optional<ScreenshotRepository::Result<void>> {
                if (task->isCancelled()) {
                    return std::nullopt;
                }
                return repository.exportProject(document, destination);
            },
            std::function<void(std::optional<ScreenshotRepository::Result<void>>)>(
                [this, alive, target, task, finished](
                    std::optional<ScreenshotRepository::Result<void>> written) {
                    if (!alive.lock()) {
                        return;
                    }
                    if (!written) {
                        finish(target, task, ShotExportOutcome::cancelled, {}, finished);
                    } else if (!*written) {
                        finish(target, task, ShotExportOutcome::failed,
                            QString::fromStdString(describe(written->error())), finished);
                    } else {
                        finish(target, task, ShotExportOutcome::saved, {}, finished);
                    }
                }));
        return true;
    }

    const double width = request.width > 0 ? request.width : nativeOutputWidth(document);
    services_.runInBackground([this, alive, target, task, finished, document, request, width,
                                  materials = &services_.repository.materials(), webp = services_.webpEncoder,
                                  limit = services_.encoderTimeLimit, mainThread = &services_.mainThread] {
        ShotExportOutcome outcome = ShotExportOutcome::saved;
        QString error;
        std::expected<QImage, ShotError> image = renderOutputImage(document, width, materials, task->token());
        if (!image) {
            outcome = image.error() == ShotError::interrupted || task->isCancelled()
                ? ShotExportOutcome::cancelled
                : ShotExportOutcome::failed;
            error = QString::fromStdString(localizedDescription(image.error()));
        } else if (ShotOutputResult<void> written = writeOutputFile(*image, request.format, request.lossless,
                       request.destination, request.quality, limit, task->token(), webp);
                   !written) {
            outcome = task->isCancelled() ? ShotExportOutcome::cancelled : ShotExportOutcome::failed;
            error = QString::fromStdString(written.error().localizedDescription());
        }
        mainThread->post([this, alive, target, task, finished, outcome, error] {
            if (alive.lock()) {
                finish(target, task, outcome, error, finished);
            }
        });
    });
    return true;
}

void ScreenshotExporter::finish(const QPointer<ScreenshotEditorState>& state,
    const std::shared_ptr<ScreenshotExportTask>& task, ShotExportOutcome outcome, const QString& error,
    const std::function<void(ShotExportOutcome)>& finished)
{
    // Gone, or no longer this export's editor: nothing of it is changed.
    if (state && state->exportTask == task) {
        state->exportTask.reset();
        state->setIsExporting(false);
        switch (outcome) {
        case ShotExportOutcome::saved:
            state->showNotification(localizedText("Saved"));
            break;
        case ShotExportOutcome::cancelled:
            state->showNotification(localizedText("Export cancelled"));
            break;
        case ShotExportOutcome::failed:
            state->setError(error);
            break;
        }
    }
    if (finished) {
        finished(outcome);
    }
}

} // namespace quillarbor

#include "moc_ScreenshotExporter.cpp"
