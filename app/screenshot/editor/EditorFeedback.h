#pragma once

#include <QObject>
#include <QString>

// moc cannot parse the standard library's C++23 headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "base/Scheduler.h"

#include <optional>
#endif

namespace quillarbor {

// What the editor tells the user besides the document: the status line, the error of the
// last refused or failed action, and a transient notice that clears itself.
class EditorFeedback final : public QObject {
    Q_OBJECT

public:
    explicit EditorFeedback(base::Scheduler& scheduler, QObject* parent = nullptr);
    ~EditorFeedback() override;

    const QString& status() const { return status_; }
    void setStatus(const QString& status);
    const std::optional<QString>& error() const { return error_; }
    void setError(const std::optional<QString>& error);
    const std::optional<QString>& notification() const { return notification_; }
    bool notificationIsFailure() const { return notificationIsFailure_; }
    // Shows a transient notice for 2 seconds; a newer one replaces it and restarts the time.
    // A failure (its reason) is marked as one and stays 4 seconds, long enough to be read.
    void showNotification(const QString& text, bool failure = false);
    // The shown notice stays until the next one.
    void keepNotification();

Q_SIGNALS:
    void statusChanged();
    void errorChanged();
    void notificationChanged();

private:
    base::Scheduler& scheduler_;
    QString status_;
    std::optional<QString> error_;
    std::optional<QString> notification_;
    bool notificationIsFailure_ = false;
    base::Scheduler::Token notificationTimer_ = 0;
};

} // namespace quillarbor
