#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <optional>
#include <vector>
#endif

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace quillarbor {

class AppModel;
class EntryImageCache;
class SourceApplicationIconCache;

// The library's right-hand pane: one entry's kind, preview, source, dates, size and uses,
// image details, stored formats and the actions that apply to it. The preview comes from the
// shared image cache (never read on the main thread); a value that looks like a secret shows
// masked until the user asks to see it.
class EntryInspectorView final : public QWidget {
    Q_OBJECT
public:
    EntryInspectorView(AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons,
        QWidget* parent = nullptr);

    // Shows this entry (none: the empty state). Rebuilds only when it differs.
    void setEntry(std::optional<ClipboardEntry> entry);
    const std::optional<ClipboardEntry>& entry() const { return entry_; }
    // Rebuilds from the model's selected entry.
    void reload();
    // Builds the texts again in the in-app language of the moment.
    void retranslate();

    // For tests: the texts of the detail rows as label/value pairs, the action titles, and
    // the preview text.
    std::vector<std::pair<QString, QString>> detailRows() const;
    std::vector<QString> actionTitles() const;
    QString previewText() const;
    bool isShowingEmptyState() const;
    bool isPreviewMasked() const { return masked_; }
    // Presses the action of that title; false when there is none.
    bool triggerAction(const QString& title);
    void revealMaskedValue();

private:
    void rebuild();
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyDescription_ = nullptr;
    void updatePreviewImage();
    std::vector<ClipboardEntry> targets() const;

    AppModel& model_;
    EntryImageCache& images_;
    SourceApplicationIconCache& icons_;
    std::optional<ClipboardEntry> entry_;
    std::vector<Uuid> targetIDs_;
    bool masked_ = false;
    bool revealed_ = false;
    bool technicalExpanded_ = false;
    QStackedWidget* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* previewImage_ = nullptr;
    QLabel* previewText_ = nullptr;
    std::vector<std::pair<QString, QString>> rows_;
    std::vector<QPushButton*> actions_;
};

} // namespace quillarbor
