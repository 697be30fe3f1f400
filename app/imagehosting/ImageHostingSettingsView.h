#pragma once

#include "app/imagehosting/ImageHostEditor.h"
#include "app/imagehosting/ImageHostList.h"
#include "app/imagehosting/ImageUploadHistoryRow.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QLabel;

class QPushButton;
class QVBoxLayout;

namespace quillarbor {
class SettingsSection;
}

namespace quillarbor::imagehosting {

// The Image Hosting page: the hosts with the default marked (make default, edit in the host
// editor sheet, remove after a question, add), and the upload history of this run's jobs and
// the stored records, newest first, thirty rows at a time, with "Clear" after a question. It
// keeps no data of its own; a failure of its last action shows in red at the bottom.
class ImageHostingSettingsView final : public QWidget {
public:
    static constexpr int historyPageSize = 30;

    ImageHostingSettingsView(ImageHostingStore& store, ImageUploadCoordinator& coordinator,
        base::Scheduler& scheduler, QWidget* parent = nullptr);
    ~ImageHostingSettingsView() override;

    void addHost();
    void makeDefault(const ImageHostProfile& profile);
    // Reads the host's credentials (later, from the keyring), then opens the editor.
    void edit(const ImageHostProfile& profile);
    void requestRemoval(const ImageHostProfile& profile);
    void confirmRemoval();
    void requestClearHistory();
    // Removes every stored record but the results of running uploads, and every finished job.
    void clearLocalHistory();
    void showMoreUploads();

    const std::optional<std::string>& error() const { return error_; }
    int visibleRecords() const { return visibleRecords_; }
    ImageHostEditor* editor() const { return editor_; }
    QMessageBox* alert() const { return alert_; }
    ImageHostListView* hostList() const { return hostList_; }
    // The real controls of the host's row while it is the list's current row, else none.
    QWidget* hostRow(const base::Uuid& id) const;
    const std::vector<ImageUploadHistoryRowView*>& historyViews() const { return historyViews_; }
    QLabel* noUploadsLabel() const { return noUploads_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* showMoreButton() const { return showMore_; }
    QPushButton* clearButton() const { return clear_; }
    QLabel* errorLabel() const { return errorLabel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showHosts();
    void showHistory();
    void showError();
    void observeJobs();
    void openEditor(const ImageHostProfile& profile, const ImageHostCredentials& credentials);
    void openAlert(std::string title, std::string message, std::string action,
        std::function<void()> confirmed, std::function<void()> dismissed);
    // Job changes arrive one field at a time: the history is shown again once they settle.
    void historyChanged();

    ImageHostingStore& store_;
    ImageUploadCoordinator& coordinator_;
    base::Scheduler& scheduler_;
    std::optional<std::string> error_;
    std::optional<ImageHostProfile> removal_;
    int visibleRecords_ = historyPageSize;
    bool historyPending_ = false;
    std::shared_ptr<ImageHostingSettingsView*> self_;

    ImageHostingStore::ObserverToken storeToken_ = 0;
    ImageUploadCoordinator::ObserverToken coordinatorToken_ = 0;
    std::vector<std::pair<std::shared_ptr<ImageUploadJob>, ImageUploadJob::ObserverToken>> jobTokens_;

    SettingsSection* hostsSection_ = nullptr;
    ImageHostListView* hostList_ = nullptr;
    QPushButton* add_ = nullptr;
    QVBoxLayout* historyRows_ = nullptr;
    std::vector<ImageUploadHistoryRowView*> historyViews_;
    std::vector<QWidget*> historySeparators_;
    QLabel* noUploads_ = nullptr;
    QPushButton* showMore_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QPointer<ImageHostEditor> editor_;
    QPointer<QMessageBox> alert_;
};

} // namespace quillarbor::imagehosting
