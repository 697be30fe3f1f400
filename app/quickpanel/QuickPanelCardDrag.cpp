#include "app/quickpanel/QuickPanelCardDrag.h"

#include "app/quickpanel/QuickPanelWindow.h"
#include "app/ui/FileManager.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace quillarbor {

std::unique_ptr<QMimeData> quickPanelDragData(const std::vector<ClipboardEntry>& entries)
{
    if (entries.size() == 1) {
        return pasteboardWriter(entries.front());
    }
    QList<QUrl> urls;
    QStringList texts;
    for (const ClipboardEntry& entry : entries) {
        const std::unique_ptr<QMimeData> item = pasteboardWriter(entry);
        if (!item) {
            continue;
        }
        urls << item->urls();
        // Only the entries' own texts: a bare file list offers its URIs as text too.
        if (item->formats().contains(QStringLiteral("text/plain"))) {
            texts << item->text();
        }
    }
    if (urls.isEmpty() && texts.isEmpty()) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    if (!urls.isEmpty()) {
        data->setUrls(urls);
    }
    if (!texts.isEmpty()) {
        data->setText(texts.join(QLatin1Char('\n')));
    }
    return data;
}

void QuickPanelCardDrag::press(int index, QPoint position)
{
    pressIndex_ = index;
    pressPosition_ = position;
}

std::optional<int> QuickPanelCardDrag::takeStart(QPoint position, bool leftHeld)
{
    if (pressIndex_ < 0 || !leftHeld
        || (position - pressPosition_).manhattanLength() < QApplication::startDragDistance()) {
        return std::nullopt;
    }
    return std::exchange(pressIndex_, -1);
}

void QuickPanelCardDrag::run(QWidget& source, const std::vector<ClipboardEntry>& entries,
    std::unique_ptr<QMimeData> data, const QPixmap& picture, QPoint hotSpot)
{
    for (const ClipboardEntry& entry : entries) {
        draggedIDs_.insert(entry.id);
    }
    auto* drag = new QDrag(&source);
    drag->setMimeData(data.release());
    drag->setPixmap(picture);
    drag->setHotSpot(hotSpot);
    QPointer<QuickPanelWindow> panel = qobject_cast<QuickPanelWindow*>(source.window());
    if (panel && panel->onContentDragBegan) {
        panel->onContentDragBegan();
    }
    QPointer<QWidget> alive(&source);
    const Qt::DropAction action = drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (!alive) {
        return;
    }
    if (action != Qt::IgnoreAction) {
        completedIDs_.insert(draggedIDs_.begin(), draggedIDs_.end());
        // Their slots are drawn empty from now on.
        source.update();
    }
    draggedIDs_.clear();
    if (panel && panel->onContentDragEnded) {
        panel->onContentDragEnded(action);
    }
}

bool QuickPanelCardDrag::reset()
{
    draggedIDs_.clear();
    if (completedIDs_.empty()) {
        return false;
    }
    completedIDs_.clear();
    return true;
}

} // namespace quillarbor
