#pragma once

#include "app/imagehosting/ImageUploadCoordinator.h"

#include "base/Scheduler.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillarbor::imagehosting {

// One line of the upload history: an upload of this run (the coordinator's job) or a stored
// record, never both.
struct ImageUploadHistoryRow {
    std::shared_ptr<ImageUploadJob> job;
    std::optional<ImageUploadResult> record;

    base::Uuid id() const { return job ? job->id : record->id; }
    base::Date date() const { return job ? job->date : record->date; }
    // The job's result while it has one, else the record.
    std::optional<ImageUploadResult> result() const;
};

// The jobs, then the records that are no job's result, newest first; equal dates keep that
// order, so a job stands before a record of the same moment.
std::vector<ImageUploadHistoryRow> historyRows(
    const std::vector<std::shared_ptr<ImageUploadJob>>& jobs, const std::vector<ImageUploadResult>& records);

// How one history row reads: title and host, a progress bar while its upload runs, the date,
// size and status with one control (cancel, copy the link in a chosen format, or retry), and a
// failure's message in red. "Link copied" stays three seconds after the last copy.
class ImageUploadHistoryRowView final : public QWidget {
public:
    static constexpr base::Scheduler::Duration copiedFeedback { 3000 };

    ImageUploadHistoryRowView(ImageUploadHistoryRow row, ImageUploadCoordinator& coordinator,
        base::Scheduler& scheduler, QWidget* parent = nullptr);
    ~ImageUploadHistoryRowView() override;

    const ImageUploadHistoryRow& row() const { return row_; }
    // Untranslated, as the coordinator's phases are.
    std::string statusText() const;
    bool copied() const { return copied_; }
    int copyRevision() const { return copyRevision_; }

    void cancel();
    void copyLink(const ImageUploadResult& result, ImageLinkFormat format);
    void retry();

    QLabel* titleLabel() const { return title_; }
    QLabel* hostLabel() const { return host_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* errorLabel() const { return error_; }
    QProgressBar* progressBar() const { return progress_; }
    // Whichever control the row shows now, or none.
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* copyLinkButton() const { return copyLink_; }
    QPushButton* retryButton() const { return retry_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    ImageUploadHistoryRow row_;
    ImageUploadCoordinator& coordinator_;
    base::Scheduler& scheduler_;
    ImageUploadJob::ObserverToken jobToken_ = 0;
    bool copied_ = false;
    int copyRevision_ = 0;
    base::Scheduler::Token copiedReset_ = 0;

    QLabel* title_;
    QLabel* host_;
    QProgressBar* progress_;
    QLabel* date_;
    QLabel* size_;
    QLabel* status_;
    QPushButton* cancel_;
    QPushButton* copyLink_;
    QPushButton* retry_;
    QLabel* error_;
};

} // namespace quillarbor::imagehosting
