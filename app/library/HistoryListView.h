#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"

#include <memory>
#include <set>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>
#endif

#include <QWidget>

class QLabel;
class QLineEdit;
class QMessageBox;
class QStackedWidget;
class QToolButton;

namespace quillarbor {

class AppModel;
class EntryImageCache;
class HistoryListModel;
class HistoryTable;
class SourceApplicationIconCache;

// The library's middle column: the list of entries the filters and the search leave, cut to
// the result limit, with its toolbar (search field, source-application menu, Copy, Restore
// or Favorite, Delete), its empty states and a status line. Commands act on the model's
// selection; permanent deletion asks first.
class HistoryListView final : public QWidget {
    Q_OBJECT
public:
    HistoryListView(AppModel& model, EntryImageCache& images, SourceApplicationIconCache& icons,
        QWidget* parent = nullptr);
    ~HistoryListView() override;

    // The toolbar's controls, which the window places in its own toolbar.
    QWidget* toolbar() const { return toolbar_; }
    HistoryTable& table() { return *table_; }
    HistoryListModel& rows() { return *rows_; }
    QLineEdit& searchField() { return *search_; }

    // The entries of the list whose identifiers are selected, in list order.
    std::vector<ClipboardEntry> selectedEntries() const;

    // Commands, as the toolbar, the table and its menu call them.
    void copy(std::vector<ClipboardEntry> entries, bool asPlainText);
    void togglePinned(const std::vector<ClipboardEntry>& entries);
    void remove(const std::vector<ClipboardEntry>& entries);
    void restore(const std::vector<ClipboardEntry>& entries);
    void deletePendingPermanently();
    void cancelPendingDeletion();

    const std::set<Uuid>& pendingPermanentDeletion() const { return pendingPermanentDeletion_; }
    QMessageBox* confirmation() const { return confirmation_; }
    bool isCopying() const { return copyInFlight_; }
    // Waits for a copy being prepared and hands its result over (tests).
    void finishCopyForTesting();

    // Texts shown now (tests).
    QString emptyTitle() const;
    QString emptyDescription() const;
    QString statusText() const;
    QString sourceFilterTitle() const;
    bool isShowingEmptyState() const;
    QToolButton& favoriteButton() { return *favorite_; }
    QToolButton& restoreButton() { return *restoreButton_; }
    QToolButton& copyButton() { return *copyButton_; }
    QToolButton& deleteButton() { return *deleteButton_; }
    QToolButton& sourceButton() { return *sourceButton_; }
    // Sets the toolbar's and the status texts again in the in-app language of the moment.
    void retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void refresh();
    void visibleEntryIDsChanged();
    void updateChrome();
    void rebuildSourceMenu();
    void resetResultLimit();
    void askForPermanentDeletion();

    AppModel& model_;
    HistoryListModel* rows_;
    HistoryTable* table_;
    QWidget* toolbar_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* sourceButton_ = nullptr;
    QToolButton* copyButton_ = nullptr;
    QToolButton* restoreButton_ = nullptr;
    QToolButton* favorite_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QLabel* emptySymbol_ = nullptr;
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptyDescription_ = nullptr;
    QLabel* statusFilter_ = nullptr;
    QLabel* statusCount_ = nullptr;
    QMessageBox* confirmation_ = nullptr;
    std::set<Uuid> pendingPermanentDeletion_;
    std::vector<Uuid> visibleIDs_;
    bool copyInFlight_ = false;
    // Declared last: joined before anything it reports to goes.
    std::jthread copyTask_;
};

} // namespace quillarbor
