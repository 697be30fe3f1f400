#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <filesystem>
#include <optional>
#include <vector>
#endif

#include <QImage>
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
// shared image cache (never read on the main thread); a PDF or picture named in a file list
// that has no thumbnail is drawn by the bounded image worker off the main thread, and says
// why when it cannot be. A value that looks like a secret shows masked until the user asks
// to see it.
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
    // the preview text. Each first builds what a change made while the pane was hidden left
    // to build.
    std::vector<std::pair<QString, QString>> detailRows();
    std::vector<QString> actionTitles();
    QString previewText();
    // Why the entry's file could not be drawn ("" while it draws or when it shows).
    QString previewFailure();
    bool isDrawingPreview();
    bool isShowingEmptyState();
    bool isPreviewMasked();
    // Presses the action of that title; false when there is none.
    bool triggerAction(const QString& title);
    void revealMaskedValue();

protected:
    void showEvent(QShowEvent* event) override;
    // The symbols are pixmaps drawn in the palette's colours: a change of appearance draws
    // them again, or they stay in the old one's (black on a dark pane, white on a light one).
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    // Rebuilds now, or when the pane is shown again if it is hidden: a library window closed
    // by the user is kept for the run, and its pane need not lay out every entry recorded
    // meanwhile (for a long text or a list of thousands of files, tens of milliseconds each).
    void rebuildWhenShown();
    void buildIfPending();
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    bool repaintPending_ = false;
    QLabel* emptyDescription_ = nullptr;
    void updatePreviewImage();
    void showPreviewPicture(const QImage& image);
    void drawFile(const std::filesystem::path& file);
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
    bool everShown_ = false;
    bool rebuildPending_ = false;
    bool technicalExpanded_ = false;
    QStackedWidget* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* previewImage_ = nullptr;
    QLabel* previewText_ = nullptr;
    QLabel* previewFailure_ = nullptr;
    // The file drawn for the preview by the bounded worker, and what came of it; kept across
    // rebuilds of the same entry so a draw runs once.
    std::optional<std::filesystem::path> drawnFile_;
    bool drawing_ = false;
    QImage drawn_;
    QString drawFailure_;
    std::vector<std::pair<QString, QString>> rows_;
    std::vector<QPushButton*> actions_;
};

} // namespace quillarbor
