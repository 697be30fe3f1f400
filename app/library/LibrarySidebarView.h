#pragma once

#ifndef Q_MOC_RUN
#include "app/entry/ClipboardEntry.h"
#include "app/entry/LibraryFilter.h"
#include "app/history/HistoryStore.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>
#endif

#include <QTreeWidget>

namespace quillarbor {

class AppModel;

// The library's left-hand column: the categories with the number of entries in each, which
// set the model's category filter. The counts cover the whole history (not the search or
// the source filter); the history store takes them once per change of the history, and the
// rows are updated at most once per turn of the event loop, never at a selection change.
class LibrarySidebarView final : public QTreeWidget {
    Q_OBJECT
public:
    explicit LibrarySidebarView(AppModel& model, QWidget* parent = nullptr);

    static std::string_view systemImage(LibraryFilter filter);
    // Every filter's count over these entries, in one walk.
    static std::map<LibraryFilter, std::int64_t> counts(const std::vector<ClipboardEntry>& entries);

    std::int64_t count(LibraryFilter filter) const;
    // The filters of the rows, in order.
    std::vector<LibraryFilter> rowFilters() const;
    LibraryFilter selectedFilter() const;
    // Selects the row of that filter as the user would.
    void choose(LibraryFilter filter);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    using Tally = std::array<std::int64_t, std::size(allLibraryFilters)>;
    static std::map<LibraryFilter, std::int64_t> fromTally(const Tally& tally);
    static void countEntry(Tally& tally, const ClipboardEntry& entry, ClipboardKind kind);
    void recount();
    void applyFilter();
    QTreeWidgetItem* itemOf(LibraryFilter filter) const;

    AppModel& model_;
    std::map<LibraryFilter, QTreeWidgetItem*> items_;
    // The counts the rows show.
    std::optional<HistoryStore::FilterCounts> shown_;
    bool recountPending_ = false;
    bool applying_ = false;
};

} // namespace quillarbor
