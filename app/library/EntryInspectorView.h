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

    // Shows this entry (none: the empty state), kept by the pane. Rebuilds only when it differs.
    void setEntry(std::optional<ClipboardEntry> entry);
    // The entry shown: the history's own (valid until its next change) or one setEntry() gave.
    const ClipboardEntry* entry() const { return entry_; }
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
    std::vector<const ClipboardEntry*> targetPointers() const;

    // What the pane shows of an entry, taken without its texts or more than the listed
    // representations: the history's entries change in place, and the pane rebuilds only when
    // this differs rather than keeping a copy of a selected entry of hundreds of megabytes.
    struct Shown {
        ClipboardEntry outline; // every field but the items
        std::vector<ClipboardRepresentation> listed; // the first representations, texts left out
        std::size_t representationCount = 0;
        std::string preview;
        std::string location;
        std::vector<Uuid> targets;

        bool operator==(const Shown&) const = default;
    };
    Shown shownOf(const ClipboardEntry& entry, std::vector<Uuid> targets) const;

    AppModel& model_;
    EntryImageCache& images_;
    SourceApplicationIconCache& icons_;
    // Points into the history, or at owned_ for an entry setEntry() gave.
    const ClipboardEntry* entry_ = nullptr;
    std::optional<ClipboardEntry> owned_;
    std::optional<Shown> shown_;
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
