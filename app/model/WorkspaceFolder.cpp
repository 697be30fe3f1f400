#include "app/model/AppModel.h"

#include "app/localization/Localization.h"
#include "base/Settings.h"

#include <QFileDialog>
#include <QPointer>

namespace quillarbor {

namespace {
constexpr std::string_view defaultWorkspacePathKey = "defaultWorkspacePath";
}

std::optional<std::string> AppModel::defaultWorkspacePath() const
{
    std::optional<std::string> path = services_.settings.optionalText(defaultWorkspacePathKey);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    return path;
}

void AppModel::chooseWorkspace(
    bool force, QWidget* parent, std::function<void(std::optional<std::filesystem::path>)> done)
{
    if (!force) {
        if (std::optional<std::string> stored = defaultWorkspacePath()) {
            std::error_code error;
            if (std::filesystem::is_directory(*stored, error)) {
                done(std::filesystem::path(*stored));
                return;
            }
        }
    }
    if (!folderChooser) {
        done(std::nullopt);
        return;
    }
    QPointer<AppModel> self(this);
    folderChooser(parent, localized("Choose Workspace"),
        [self, done = std::move(done)](std::optional<std::filesystem::path> chosen) {
            if (!self || !chosen) {
                done(std::nullopt);
                return;
            }
            const std::filesystem::path folder = chosen->lexically_normal();
            (void)self->services_.settings.setText(defaultWorkspacePathKey, folder.string());
            self->setTransientMessage(localized("Workspace updated"));
            done(folder);
        });
}

void openFolderChooser(
    QWidget* parent, const std::string& title, std::function<void(std::optional<std::filesystem::path>)> done)
{
    // open(), never exec(): a nested loop would freeze whatever asked (the Quick Panel's frame
    // stopped mid-animation) and keep timers and X events waiting. Without a parent nothing
    // else is blocked at all.
    auto* dialog = new QFileDialog(parent, QString::fromStdString(title));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(localized("Use Workspace")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done)](int result) {
        const QStringList chosen = dialog->selectedFiles();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            done(std::nullopt);
            return;
        }
        done(std::filesystem::path(chosen.front().toStdString()));
    });
    dialog->open();
}

} // namespace quillarbor
