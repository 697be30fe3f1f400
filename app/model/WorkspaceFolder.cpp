#include "app/model/WorkspaceFolder.h"

#include "app/localization/Localization.h"
#include "base/Settings.h"

#include <QFileDialog>

namespace quillarbor {

namespace {
constexpr std::string_view defaultWorkspacePathKey = "defaultWorkspacePath";
}

WorkspaceFolder::WorkspaceFolder(base::Settings& settings, std::function<void(std::string)> say)
    : settings_(settings), say_(std::move(say)), self_(std::make_shared<WorkspaceFolder*>(this))
{ }

WorkspaceFolder::~WorkspaceFolder()
{
    *self_ = nullptr;
}

std::optional<std::string> WorkspaceFolder::stored() const
{
    std::optional<std::string> path = settings_.optionalText(defaultWorkspacePathKey);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    return path;
}

void WorkspaceFolder::choose(bool force, QWidget* parent, const FolderChooser& chooser,
    std::function<void(std::optional<std::filesystem::path>)> done)
{
    if (!force) {
        if (std::optional<std::string> folder = stored()) {
            std::error_code error;
            if (std::filesystem::is_directory(*folder, error)) {
                done(std::filesystem::path(*folder));
                return;
            }
        }
    }
    if (!chooser) {
        done(std::nullopt);
        return;
    }
    chooser(parent, localized("Choose Workspace"),
        [weakSelf = std::weak_ptr(self_), done = std::move(done)](
            std::optional<std::filesystem::path> chosen) {
            const std::shared_ptr<WorkspaceFolder*> self = weakSelf.lock();
            if (!self || !*self || !chosen) {
                done(std::nullopt);
                return;
            }
            const std::filesystem::path folder = chosen->lexically_normal();
            (void)(*self)->settings_.setText(defaultWorkspacePathKey, folder.string());
            (*self)->say_(localized("Workspace updated"));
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
