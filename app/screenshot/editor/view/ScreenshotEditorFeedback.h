#pragma once

#include "base/Scheduler.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace quillarbor {

class ScreenshotEditorState;
class ScreenshotImagePasteQueue;
class ShotBusyIndicator;

// What the toast reads of the editor state at one moment.
struct ShotFeedbackSnapshot {
    bool isExporting = false;
    bool hasExportTask = false;
    int pendingPastes = 0;
    QString status {};
    bool hasPreview = false;
    bool isRendering = false;
    bool hasError = false;
    std::optional<QString> notification {};
    bool isRecognizingText = false;
    // Why the last render made no image; empty when it made one.
    QString renderFailure {};

    // The work in progress: exporting, pasting, the state's status line, the first render,
    // a later render; none when idle.
    std::optional<QString> progressMessage() const;
    // What the toast shows: nothing while an error is set; a notification at once when no
    // other work is going on; else the progress, once it has lasted long enough.
    std::optional<QString> message(bool showsProgress) const;
    // A spinner beside the text, or a check mark beside a notification.
    bool isWorking() const;
    // The editor has no image to show because its render was refused: the toast says why,
    // for as long as that lasts, instead of a preparation that never ends.
    bool showsRenderFailure() const;
    // Exports with a task and text recognition can be stopped from the toast.
    bool canCancel() const;
};

// The editor's toast: what the editor is busy with, shown only after the work has lasted half a
// second without a break, and short notifications, shown at once. Exports and text recognition
// offer Cancel. It follows the state's signals by itself.
//
// Placement: the view puts it in the bottom column, centred above the footer, where the crop
// bar takes its place while a crop is drawn; it sizes itself to its text (hidden when there is
// nothing to show), so the view only needs to keep its row.
class ScreenshotEditorFeedback : public QWidget {
    Q_OBJECT
public:
    static constexpr base::Scheduler::Duration progressDelay { 500 };
    static constexpr int fadeMilliseconds = 160;

    ScreenshotEditorFeedback(
        ScreenshotEditorState& state, base::Scheduler& scheduler, QWidget* parent = nullptr);
    ~ScreenshotEditorFeedback() override;

    // Stops the export under way; the export's owner installs it (the task is theirs). Without
    // it, Cancel during an export does nothing.
    void setExportCanceller(std::function<void()> cancelExport);

    ShotFeedbackSnapshot snapshot() const;
    bool showsProgress() const { return showsProgress_; }
    std::optional<QString> message() const { return snapshot().message(showsProgress_); }
    bool isWorking() const { return snapshot().isWorking(); }
    bool canCancel() const { return snapshot().canCancel(); }
    // The Cancel button's action.
    void cancel();

    QLabel* textLabel() const { return text_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void watchPasteQueue();
    void setShown(bool shown);

    ScreenshotEditorState& state_;
    base::Scheduler& scheduler_;
    std::function<void()> cancelExport_;
    bool showsProgress_ = false;
    std::optional<bool> busyKey_;
    base::Scheduler::Token progressTimer_ = 0;
    ScreenshotImagePasteQueue* watchedQueue_ = nullptr;
    QMetaObject::Connection queueConnection_;

    ShotBusyIndicator* spinner_ = nullptr;
    QLabel* check_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QVariantAnimation* fadeAnimation_ = nullptr;
    bool shown_ = false;
};

// A small spinning arc, the mini progress indicator of the toast; still while motion is
// reduced.
class ShotBusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit ShotBusyIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* rotation_ = nullptr;
    double angle_ = 0;
};

} // namespace quillarbor
