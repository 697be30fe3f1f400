#include "app/screenshot/editor/EditorFeedback.h"

#include "app/screenshot/editor/ChangeNotifying.h"

#include <QPointer>

#include <chrono>

namespace quillarbor {

EditorFeedback::EditorFeedback(base::Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler)
{ }

EditorFeedback::~EditorFeedback()
{
    scheduler_.cancel(notificationTimer_);
}

void EditorFeedback::setStatus(const QString& status)
{
    storeNotifying(*this, status_, status, &EditorFeedback::statusChanged);
}

void EditorFeedback::setError(const std::optional<QString>& error)
{
    storeNotifying(*this, error_, error, &EditorFeedback::errorChanged);
}

void EditorFeedback::showNotification(const QString& text, bool failure)
{
    scheduler_.cancel(notificationTimer_);
    if (notification_ != text || notificationIsFailure_ != failure) {
        notification_ = text;
        notificationIsFailure_ = failure;
        Q_EMIT notificationChanged();
    }
    const auto shownFor = failure ? std::chrono::seconds(4) : std::chrono::seconds(2);
    notificationTimer_ = scheduler_.schedule(shownFor, [self = QPointer(this)] {
        if (self && self->notification_) {
            self->notificationTimer_ = 0;
            self->notification_.reset();
            Q_EMIT self->notificationChanged();
        }
    });
}

void EditorFeedback::keepNotification()
{
    scheduler_.cancel(notificationTimer_);
}

} // namespace quillarbor

#include "moc_EditorFeedback.cpp"
