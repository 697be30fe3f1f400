#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <functional>
#include <string_view>
#endif

#include <QCache>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

namespace quillarbor {

class EntryImageCache;
struct QuickPanelCardPresentation;
class HistoryListModel;
class SourceApplicationIconCache;

// Paints one history row: the entry's picture (or its kind symbol) in a rounded square, the
// title on up to two lines with a star for favourites, and a line with the source
// application, the entry's format or size and its age. Texts come from the card
// presentation, so a row masks a secret exactly as a Quick Panel card does. Rows have fixed
// heights (73 points, 59 when compact) so the list can skip measuring them.
class EntryRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int regularHeight = 73;
    static constexpr int compactHeight = 59;

    EntryRowDelegate(const HistoryListModel& rows, EntryImageCache& images, SourceApplicationIconCache& icons,
        QObject* parent = nullptr);

    // Read once per paint of the list, not per row.
    void setCompact(bool compact) { compact_ = compact; }
    bool isCompact() const { return compact_; }
    void setShowSourceApplication(bool show) { showSourceApplication_ = show; }
    void setNow(std::function<Date()> now) { now_ = std::move(now); }

    // The row's title: a file's name for an entry with files (unless masked), else the
    // presentation's title or body.
    static std::string displayTitle(const ClipboardEntry& entry);
    static std::string displayTitle(
        const ClipboardEntry& entry, const QuickPanelCardPresentation& presentation);
    // The presentation's metadata, else the kind's title.
    static std::string metaText(const ClipboardEntry& entry);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // A row's texts laid out for one width: the title's lines and the elided meta line.
    struct RowText {
        QStringList lines;
        QString source;
        int sourceAdvance = 0;
        int ageWidth = 0;
        QString meta;
    };
    const RowText& rowText(
        const ClipboardEntry& entry, const QString& age, int titleWidth, int titleLines, int width) const;

    const HistoryListModel& rows_;
    EntryImageCache& images_;
    SourceApplicationIconCache& icons_;
    bool compact_ = false;
    bool showSourceApplication_ = true;
    std::function<Date()> now_;
    mutable QString fontsKey_;
    mutable QFont titleFont_;
    mutable QFont captionFont_;
    // Several screens of rows, so scrolling back and forth lays nothing out again.
    mutable QCache<QString, RowText> texts_ { 2000 };
};

// Shared by the row and the inspector: a picture scaled to fill a rounded square, or the
// kind symbol on a faint fill while there is none.
void paintEntryThumbnail(QPainter& painter, const QRect& square, const ClipboardEntry& entry,
    EntryImageCache& images, const QPalette& palette);

} // namespace quillarbor
