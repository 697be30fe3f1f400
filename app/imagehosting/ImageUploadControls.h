#pragma once

#include "app/imagehosting/ImageUploadCoordinator.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QTimer;

namespace quillarbor::imagehosting {

// Starts an upload of what the embedding view shows: to that host, or to the default host.
using ImageUploadAction = std::function<void(std::optional<base::Uuid> profileID)>;

// Follows the newest job of one key in the coordinator: told when it is replaced or changes.
class UploadJobWatch {
public:
    UploadJobWatch(ImageUploadCoordinator& coordinator, std::string key, std::function<void()> changed);
    ~UploadJobWatch();
    UploadJobWatch(const UploadJobWatch&) = delete;
    UploadJobWatch& operator=(const UploadJobWatch&) = delete;

    const std::shared_ptr<ImageUploadJob>& job() const { return job_; }

private:
    void refresh();

    ImageUploadCoordinator& coordinator_;
    const std::string key_;
    std::function<void()> changed_;
    ImageUploadCoordinator::ObserverToken coordinatorToken_ = 0;
    std::shared_ptr<ImageUploadJob> job_;
    ImageUploadJob::ObserverToken jobToken_ = 0;
};

// The icon button of one upload: the cloud to start it, a progress ring (with a stop square)
// while it runs, a check mark once its link was copied, a red cloud after a failure. A click
// starts, cancels or retries; the context menu (also from the keyboard's menu key) offers
// cancel, copy link, each host and the image-hosting settings.
class ImageUploadButton final : public QAbstractButton {
public:
    enum class Row { running, linkFailed, failed, copied, idle };

    ImageUploadButton(ImageUploadCoordinator& coordinator, ImageHostingStore& store, std::string jobKey,
        QSize size, bool editorToolbar, ImageUploadAction action, QWidget* parent = nullptr);
    ~ImageUploadButton() override;

    Row row() const;
    // The context menu as it is now; the caller owns it.
    QMenu* makeMenu(QWidget* parent);
    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void primaryClick();
    void update();
    void copyLink(const std::shared_ptr<ImageUploadJob>& job);

    ImageUploadCoordinator& coordinator_;
    ImageHostingStore& store_;
    const QSize size_;
    const bool editorToolbar_;
    ImageUploadAction action_;
    UploadJobWatch watch_;
    QTimer* spinner_;
    int spinnerAngle_ = 0;
    bool hovered_ = false;
};

// The status line of one upload ("Uploading…", "Link copied", a failure in red with its message
// as tooltip), one line shortened to its width; hidden while the job shows no feedback, unless
// it keeps the outcome: then a finished job's last step stays (the answer of a test that was
// asked for, rather than news in passing).
class ImageUploadFeedback final : public QWidget {
public:
    ImageUploadFeedback(ImageUploadCoordinator& coordinator, std::string jobKey, std::optional<int> maxWidth,
        QWidget* parent = nullptr, bool keepsOutcome = false);

    // The full text, before it is shortened to the width.
    const QString& fullText() const { return fullText_; }
    bool showsFailure() const { return failure_; }
    QColor textColor() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void update();

    UploadJobWatch watch_;
    const bool keepsOutcome_;
    QString fullText_;
    bool failure_ = false;
};

// The feedback and a 28 × 28 button side by side, for the Quick Panel's image preview.
class ImageUploadControl final : public QWidget {
public:
    ImageUploadControl(ImageUploadCoordinator& coordinator, ImageHostingStore& store, std::string jobKey,
        ImageUploadAction action, QWidget* parent = nullptr);

    ImageUploadFeedback* feedback() const { return feedback_; }
    ImageUploadButton* button() const { return button_; }

private:
    ImageUploadFeedback* feedback_;
    ImageUploadButton* button_;
};

} // namespace quillarbor::imagehosting
